#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Application.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/menu/panels/PanelManager.hpp"
#include "game/menu/panels/UiPanel.hpp"
#include "game/save/SaveConstants.hpp"
#include "game/save/SaveHelper.hpp"
#include "tests/support/GameTest.hpp"

namespace panels_test {

// A canvas with a PanelManager and panels built by the test. Panels with clips open in 0.2 s and close
// in 0.15 s (fade and scale), as the menu's do.
class PanelTest : public testsupport::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::UiSystem::instance().reset();
        engine::UiSystem::instance().setScreenSize(1280, 720);
    }

    static constexpr const char* kClips = R"({"type": "UiPanelAnimator",
        "onOpenClip": {"name": "open", "curves": [{"property": "groupAlpha", "keys": [[0, 0], [0.2, 1]]},
                                                  {"property": "scale", "keys": [[0, 0.9], [0.2, 1]]}]},
        "onCloseClip": {"name": "close", "curves": [{"property": "groupAlpha", "keys": [[0, 1], [0.15, 0]]}]}})";

    // One panel object; `fields` are extra UiPanel fields, e.g. R"("openAdditive": true)". Active in the
    // file, so that it registers and closes itself at creation (unless it opens on awake).
    static std::string panel(const std::string& name, const std::string& fields = "", bool clips = true,
                             bool active = true, const std::string& children = "") {
        std::string uiPanel = R"({"type": "UiPanel")" + (fields.empty() ? "" : ", " + fields) + "}";
        return R"({"name": ")" + name + R"(", "active": )" + (active ? "true" : "false") +
               R"(, "rect": {"sizeDelta": [400, 300]}, "components": [{"type": "Image", "color": "#334455"},
               {"type": "CanvasGroup"}, )" +
               uiPanel + (clips ? std::string(", ") + kClips : "") + "], \"children\": [" + children + "]}";
    }

    // The usual menu: "MainMenu" open at start, "ExitPanel" additive over it, three plain panels, an
    // additive "Toast" and a "Shop" that closes everything while it is open.
    static std::string menuPanels() {
        return panel("MainMenu", R"("openOnAwake": true)") + "," +
               panel("ExitPanel", R"("openAdditive": true)") + "," + panel("Settings") + "," +
               panel("LevelSelect", "", false) + "," + panel("Garage") + "," +
               panel("Toast", R"("openAdditive": true)", false) + "," +
               panel("Shop", R"("openOthersOnClose": true)");
    }

    void loadPanels(const std::string& children, const std::string& extra = "") {
        load(R"({"objects": [{"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"},
               {"type": "PanelManager"}], "children": [)" +
             children + "]}" + (extra.empty() ? "" : "," + extra) + "]}");
        runner.step();
        manager = game::PanelManager::Inst();
    }

  public:
    engine::HeadlessRunner& frames() { return runner; }
    game::UiPanel* panelNamed(const std::string& name) const {
        engine::SceneObject* o = engine::SceneObject::find("Canvas");
        engine::SceneObject* p = o ? o->findChild(name) : nullptr;
        return p ? p->getComponent<game::UiPanel>() : nullptr;
    }
    std::vector<std::string> stackNames() const {
        std::vector<std::string> out;
        for (auto& p : manager->panelStack)
            out.push_back(p ? p->object().name() : "<destroyed>");
        return out;
    }
    std::vector<std::string> openNames() const {
        std::vector<std::string> out;
        for (auto* p : manager->openedPanels())
            out.push_back(p->object().name());
        std::sort(out.begin(), out.end());
        return out;
    }
    // Panels a player sees: active, with their group not faded out.
    std::vector<std::string> visibleNames() const {
        std::vector<std::string> out;
        for (auto& p : manager->panels)
            if (p && p->object().activeInHierarchy() && p->canvasGroup && p->canvasGroup->alpha() > 0.01f)
                out.push_back(p->object().name());
        std::sort(out.begin(), out.end());
        return out;
    }

  protected:
    static bool settingsSaved() { return game::SaveHelper::HasKey(game::SaveConstants::sfxVolume); }
    static void forgetSavedSettings() { game::SaveHelper::DeleteAllKeys(); }

  public:
    game::PanelManager* manager = nullptr;
};

}  // namespace panels_test
