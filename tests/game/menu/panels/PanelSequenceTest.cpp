/*
 * Drives one panel manager through scripted openings, closings and back steps and compares its
 * stack, its open panels and its visible panels after each step. A sequence is a table of Step
 * rows whose actions come from small factories, and PanelSequence::run plays the rows in order on
 * one loaded scene. State carries over from row to row, so adding, moving or dropping a row
 * changes what the later rows must expect. Names are turned into panels when a step runs, not when
 * the table is built.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/KeyCode.hpp"
#include "engine/ui/Button.hpp"
#include "tests/game/menu/panels/PanelFixture.hpp"

namespace panels_test {
namespace {

using Names = std::vector<std::string>;

// One step of a sequence and what must hold once its clips have played: the stack from bottom to
// top, the open panels (which are also the visible ones) and whether the step saved the settings.
struct Step {
    // Attached to failures through SCOPED_TRACE, so it tells which row of the table went wrong.
    const char* what;
    std::function<void(PanelTest&)> act;
    // Compared in order and with duplicates: {"Toast", "MainMenu", "Toast"} is a stack that can
    // occur.
    Names stack;
    // Can be listed in any order, since run sorts a copy. The main menu can be open here while the
    // stack is empty.
    Names open;
    // A row that leaves this out still asserts something: that its step saved nothing.
    bool saved = false;
};

class PanelSequence : public PanelTest {
  protected:
    void run(const std::vector<Step>& steps) {
        for (const Step& s : steps) {
            SCOPED_TRACE(s.what);
            // Cleared before each action, so a save counts for the row that caused it and not for
            // a later one.
            forgetSavedSettings();
            s.act(*this);
            // Gives the clips time to end. A closing panel's object stays active while it fades,
            // so an earlier check could still find it visible.
            runner.step(30);
            Names open = s.open;
            // Panel sets are compared in sorted order; the stack is left as written because its
            // order is under test.
            std::sort(open.begin(), open.end());
            EXPECT_EQ(stackNames(), s.stack);
            EXPECT_EQ(openNames(), open);
            EXPECT_EQ(visibleNames(), open);
            EXPECT_EQ(settingsSaved(), s.saved);
        }
    }
};

auto open(const std::string& name) {
    return [name](PanelTest& t) { t.manager->JustOpenPanel(t.panelNamed(name)); };
}
// The forced flag is left on the panel, so it affects later openings as well as this one.
auto openForcedAdditive(const std::string& name) {
    return [name](PanelTest& t) { t.manager->OpenPanel(t.panelNamed(name), true, false, nullptr); };
}
auto openClosingOld(const std::string& name, const std::string& old) {
    return [name, old](PanelTest& t) {
        t.manager->OpenPanel(t.panelNamed(name), false, true, t.panelNamed(old));
    };
}
auto close(const std::string& name) {
    return [name](PanelTest& t) { t.manager->ClosePanel(t.panelNamed(name)); };
}
auto back() {
    return [](PanelTest& t) { t.manager->ExitOrCloseLastOpenedPanel(); };
}
// Goes through the key input instead of calling the manager, so it needs a frame of its own in
// which the key is seen.
auto escape() {
    return [](PanelTest& t) {
        t.frames().pressKey(engine::KeyCode::Escape);
        t.frames().step();
    };
}

TEST_F(PanelSequence, OpeningStacksAndBackStepsUnwindToTheMainMenuThenTheExitPanel) {
    loadPanels(menuPanels());
    // The main menu is open from loading on, without a stack entry. That is the root state which
    // the rows come back to as an empty stack.
    EXPECT_EQ(openNames(), Names{"MainMenu"});
    run({
        {"open settings", open("Settings"), {"Settings"}, {"Settings"}},
        {"open the level list over it", open("LevelSelect"), {"Settings", "LevelSelect"}, {"LevelSelect"}},
        {"back to settings", back(), {"Settings"}, {"Settings"}, true},
        {"back to the main menu, not stacked", back(), {}, {"MainMenu"}, true},
        {"back at the root opens the exit panel", back(), {"ExitPanel"}, {"MainMenu", "ExitPanel"}},
        {"escape closes it; the main menu is open already", escape(), {}, {"MainMenu"}, true},
        // The back step's target was open already: the next opening is still stacked...
        {"open settings again", open("Settings"), {"Settings"}, {"Settings"}},
        // ...so the next back step closes it instead of going to the exit panel.
        {"back closes settings", escape(), {}, {"MainMenu"}, true},
        {"opening an open panel changes nothing", openClosingOld("MainMenu", "MainMenu"), {}, {"MainMenu"}},
    });
}

// In these rows a save is expected from the back steps alone; closing a panel by name or in
// exchange for another saves nothing.
TEST_F(PanelSequence, AdditivePanelsCloseOldBeforeOpenAndClosingPanelsBelowTheTop) {
    loadPanels(menuPanels());
    run({
        {"open settings", open("Settings"), {"Settings"}, {"Settings"}},
        {"an additive panel leaves it open", open("Toast"), {"Settings", "Toast"}, {"Settings", "Toast"}},
        // Closing a panel below the top takes its own entry, not the top one.
        {"close settings under the toast", close("Settings"), {"Toast"}, {"Toast"}},
        {"closing an unstacked panel removes nothing", close("Garage"), {"Toast"}, {"Toast"}},
        {"the level list takes the toast's place",
         openClosingOld("LevelSelect", "Toast"),
         {"LevelSelect"},
         {"LevelSelect"}},
        {"an open panel is not reopened, the old one not closed",
         openClosingOld("LevelSelect", "LevelSelect"),
         {"LevelSelect"},
         {"LevelSelect"}},
        {"forced additive garage",
         openForcedAdditive("Garage"),
         {"LevelSelect", "Garage"},
         {"LevelSelect", "Garage"}},
        // The forced flag stays: settings close the level list but not the garage.
        {"settings over both",
         open("Settings"),
         {"LevelSelect", "Garage", "Settings"},
         {"Garage", "Settings"}},
        {"back", back(), {"LevelSelect", "Garage"}, {"Garage"}, true},
        {"back reopens the level list", back(), {"LevelSelect"}, {"LevelSelect"}, true},
    });
    // The garage has been closed again by now, yet it keeps the flag that the forced opening gave
    // it.
    EXPECT_TRUE(panelNamed("Garage")->openAdditive);
}

// Shows that one panel can hold two stack entries. Closing the shop turns {Toast, Shop} into
// {Toast, MainMenu, Toast}, and each back step after that takes one entry: {Toast, MainMenu}, then
// {Toast}, then none.
TEST_F(PanelSequence, APanelThatClosesOthersReopensThemWhenItCloses) {
    loadPanels(menuPanels());
    run({
        {"toast over the main menu", open("Toast"), {"Toast"}, {"MainMenu", "Toast"}},
        {"the shop closes both, additive included", open("Shop"), {"Toast", "Shop"}, {"Shop"}},
        // The reopened panels go through the manager and are stacked; the shop's own entry goes.
        {"back from the shop", back(), {"Toast", "MainMenu", "Toast"}, {"MainMenu", "Toast"}, true},
        {"back closes the toast", back(), {"Toast", "MainMenu"}, {"MainMenu"}, true},
        {"back closes the main menu and reopens the toast", back(), {"Toast"}, {"Toast"}, true},
        {"back to the main menu", back(), {}, {"MainMenu"}, true},
    });
}

// The toast is in both lists to make the order visible. Opening first stacks Toast and Garage,
// then the closing takes Toast off and leaves {Garage}. Closing first would find no toast, and its
// entry would remain.
TEST_F(PanelSequence, AButtonOpensItsPanelsBeforeClosingItsOthers) {
    loadPanels(menuPanels() + R"(, {"name": "Button", "rect": {}, "components": [{"type": "Image"},
        {"type": "Button"}, {"type": "UIButtonEvent", "panelsToOpen": ["Canvas/Toast", "Canvas/Garage"],
         "panelsToClose": ["Canvas/Toast"]}]})");
    auto click = [](PanelTest&) {
        engine::SceneObject::find("Canvas/Button")->getComponent<engine::Button>()->press();
    };
    run({
        {"click", click, {"Garage"}, {"Garage"}},
        {"back", back(), {}, {"MainMenu"}, true},
    });
}

TEST_F(PanelSequence, WithoutAnExitPanelTheRootBackStepOpensNothing) {
    loadPanels(panel("MainMenu", R"("openOnAwake": true)") + "," + panel("Settings"));
    run({
        {"back at the root", back(), {}, {"MainMenu"}},
        {"open settings", open("Settings"), {"Settings"}, {"Settings"}},
    });
    // The failed lookup is logged as information, not as an error: a menu without this panel is
    // allowed.
    EXPECT_TRUE(logged(engine::Log::Level::Info, "No panel found by name : ExitPanel"));
}

}  // namespace
}  // namespace panels_test
