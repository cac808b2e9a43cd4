/*
 * Registers two warmers with the scene manager, which add jobs for a scene read ahead. The first
 * adds text layout jobs, leaving out objects that the menu would hide at creation. The second adds
 * one job that builds temporary copies of the garage's truck, draws them together with the scene's
 * surviving roots, and then discards the copies. Scenes without a menu or garage component pass
 * through the same steps with nothing extra hidden or built.
 */
#include "game/boot/MenuPrewarm.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/RenderSystem.hpp"
#include "engine/scene/Handle.hpp"
#include "engine/scene/SceneError.hpp"
#include "engine/scene/SceneLoader.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/UiPrewarm.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/menu/CarDisplayModel.hpp"
#include "game/menu/GarageManager.hpp"
#include "game/menu/MenuManager.hpp"
#include "game/menu/panels/UiPanel.hpp"

namespace game {

namespace {
// What the menu's creation hooks hide before its first frame: panels not opened at creation, the video
// button and the cloud-save panel.
engine::UiPrewarm::HiddenAtStart menuHiddenAtStart(const std::vector<engine::SceneObject*>& roots) {
    // Collected once per scene, so the predicate below only compares addresses instead of
    // searching the tree for each object it is asked about.
    std::vector<const engine::SceneObject*> hidden;
    for (engine::SceneObject* root : roots)
        for (const MenuManager* menu : root->getComponentsInChildren<MenuManager>(true)) {
            if (menu->videoButton) hidden.push_back(&menu->videoButton->object());
            if (menu->gameDataCloudPanelForIOS) hidden.push_back(menu->gameDataCloudPanelForIOS.get());
        }
    // The list is captured by value because the predicate is used after this function has
    // returned.
    return [hidden](const engine::SceneObject& o) {
        if (std::find(hidden.begin(), hidden.end(), &o) != hidden.end()) return true;
        const auto* panel = o.getComponent<UiPanel>();
        // A disabled panel does not count as hidden here, whatever its openOnAwake says.
        return panel && panel->enabled() && !panel->openOnAwake;
    };
}

// The garage's truck is built by the menu's creation hooks, which have not run on a scene read ahead: a
// copy of it is built (no hooks run) for the warm-up draw.
std::vector<engine::SceneObject*> buildTruckShownAtStart(const std::vector<engine::SceneObject*>& roots) {
    std::vector<engine::SceneObject*> built;
    for (engine::SceneObject* root : roots)
        for (const GarageManager* garage : root->getComponentsInChildren<GarageManager>(true)) {
            const engine::SceneObject* model = garage->modelShownAtStart();
            if (!model) continue;
            for (const CarDisplayModel* display : model->getComponents<CarDisplayModel>()) {
                // No display object for this prefab means there is nothing to build, so the other
                // displays go on.
                std::optional<engine::Json> object = CarDisplayModel::displayObject(display->prefab);
                if (!object) continue;
                try {
                    // buildScene takes a whole scene, so the single object is wrapped as the only
                    // entry of an "objects" array.
                    const auto made = engine::SceneLoader::buildScene(
                        engine::Json{{"objects", engine::Json::array({*object})}}, display->prefab);
                    built.insert(built.end(), made.begin(), made.end());
                } catch (const engine::SceneError&) {
                    // The menu's own build of it will report the fault.
                }
            }
        }
    return built;
}

// Walks each tree with an explicit stack and discards roots and descendants in one call. A root
// with children A and B is gathered as root, B, A, so a parent comes before its children.
void freeUnadopted(const std::vector<engine::SceneObject*>& roots) {
    std::vector<engine::SceneObject*> all;
    std::vector<engine::SceneObject*> open(roots.begin(), roots.end());
    while (!open.empty()) {
        engine::SceneObject* o = open.back();
        open.pop_back();
        all.push_back(o);
        open.insert(open.end(), o->children().begin(), o->children().end());
    }
    engine::World::current().discard(all);
}
}  // namespace

void MenuPrewarm::install(std::function<engine::RenderSystem*()> renderer) {
    engine::SceneManager::addPreloadWarmer(
        [](const std::vector<engine::SceneObject*>& roots, const engine::Json&, auto& jobs) {
            const engine::UiSystem& ui = engine::UiSystem::instance();
            engine::UiPrewarm::addTextJobs(roots, ui.screenWidth(), ui.screenHeight(),
                                           menuHiddenAtStart(roots), jobs);
        });
    // After the texts: one draw of everything, when a renderer is there by then.
    engine::SceneManager::addPreloadWarmer(
        [renderer](const std::vector<engine::SceneObject*>& roots, const engine::Json& settings, auto& jobs) {
            // The job runs later, when some roots may have been destroyed. Handles let it leave
            // those out, where raw pointers would dangle.
            std::vector<engine::Handle<engine::SceneObject>> kept(roots.begin(), roots.end());
            jobs.push_back([renderer, kept, settings] {
                // The renderer is asked for when the job runs, not at install, so one created in
                // between is still found.
                engine::RenderSystem* system = renderer ? renderer() : nullptr;
                if (!system) return;
                std::vector<engine::SceneObject*> alive;
                for (const auto& h : kept)
                    if (engine::SceneObject* o = h.get()) alive.push_back(o);
                // Built only after the renderer check, so a run without one creates no temporary
                // objects.
                const std::vector<engine::SceneObject*> trucks = buildTruckShownAtStart(alive);
                alive.insert(alive.end(), trucks.begin(), trucks.end());
                system->warmUp(alive, settings);
                // Only the copies are freed, and only after the draw has used them; the menu's own
                // roots stay for the real scene.
                freeUnadopted(trucks);
            });
        });
}

}  // namespace game
