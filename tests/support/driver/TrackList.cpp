#include "tests/support/driver/TrackList.hpp"

#include "engine/input/Input.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/scene/World.hpp"
#include "game/level/GameHandler.hpp"
#include "game/boot/Globals.hpp"
#include "game/menu/LevelManager.hpp"
#include "game/menu/ToggleEventTrigger.hpp"

namespace testsupport {

std::vector<game::Globals::LevelRecord> TrackList::load(engine::HeadlessRunner& runner, std::string& error) {
    if (!runner.loadScene("menu")) {
        error = "the menu scene does not load";
        return {};
    }
    // The track list's panel is closed when the menu opens, so its LevelManager has not started: read
    // its entries as it would publish them.
    const game::LevelManager* list = nullptr;
    for (engine::SceneObject* root : engine::World::current().sceneRoots())
        if (!list) list = root->getComponentInChildren<game::LevelManager>(true);
    if (!list) {
        error = "the menu scene has no track list (LevelManager)";
        return {};
    }
    std::vector<game::Globals::LevelRecord> out;
    for (const auto& entry : list->levelList) {
        const game::ToggleEventTrigger* trigger =
            entry ? entry->getComponent<game::ToggleEventTrigger>() : nullptr;
        if (!trigger) {
            error = "entry " + std::to_string(out.size()) + " of the track list has no ToggleEventTrigger";
            return {};
        }
        out.push_back(trigger->record());
    }
    if (out.empty()) error = "the menu's track list has no entries";
    // Closing the menu puts back the saved truck; close it now, before a level chooses another.
    runner.loadSceneFromText(R"({"objects": []})", "empty");
    return out;
}

bool TrackList::startLevel(engine::HeadlessRunner& runner,
                           const std::vector<game::Globals::LevelRecord>& levels, int index, int car,
                           std::string& error) {
    if (index < 0 || index >= static_cast<int>(levels.size())) {
        error = "the track list has no level " + std::to_string(index);
        return false;
    }
    // The records stay published, as after the menu: the track scene's own records are not used.
    game::Globals::levelToggleTriggers = levels;
    game::Globals::selectLevel(index, levels[static_cast<std::size_t>(index)]);
    game::Globals::selectedCar = car;
    // The run state is static: the end of the previous run would end this one before it starts.
    game::GameHandler::gameState = game::GameHandler::WAITING;
    game::GameHandler::isPaused = false;
    // Keys and smoothed axes of an earlier run would still drive the new truck.
    engine::Input::reset();
    const std::string scene = sceneOf(levels[static_cast<std::size_t>(index)]);
    if (!runner.loadScene(scene)) {
        error = "the track scene \"" + scene + "\" does not load";
        return false;
    }
    return true;
}

}  // namespace testsupport
