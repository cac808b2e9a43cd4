/*
 * Plays the "panel_demo" scene from start to end in a single test, clicking at fixed screen points
 * and pressing Escape. Each step relies on the panels the step before left open, so the order of
 * the clicks matters. After each one the test compares the manager's stack with the panels that
 * are visible.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Preferences.hpp"
#include "engine/input/KeyCode.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/ui/Toggle.hpp"
#include "game/menu/panels/PopUp.hpp"
#include "tests/game/menu/panels/PanelFixture.hpp"

namespace panels_test {
namespace {

using engine::Vector2;
using Names = std::vector<std::string>;

// The example scene of the panel system, played with the pointer and Escape on a 1280 x 720 screen.
class PanelDemo : public PanelTest {
  protected:
    void SetUp() override {
        PanelTest::SetUp();
        ASSERT_TRUE(runner.loadScene("panel_demo"));
        runner.stepSeconds(1);
        // This scene is loaded without loadPanels(), so the manager that stackNames() and
        // visibleNames() read has to be set here.
        manager = game::PanelManager::Inst();
    }
    void click(Vector2 at) {
        runner.click(at);
        runner.stepSeconds(0.5f);
    }
};

TEST_F(PanelDemo, ThePointerAndEscapeWalkThroughThePanels) {
    EXPECT_EQ(visibleNames(), Names{"MainMenu"});
    click({640, 430});  // Settings
    EXPECT_EQ(stackNames(), Names{"Settings"});
    EXPECT_EQ(visibleNames(), Names{"Settings"});

    click({820, 455});  // the "Hard" tab
    // The default of -1 tells a tab that was never stored from the stored index 2.
    EXPECT_EQ(engine::Preferences::getInt("panelDemoTab", -1), 2);
    auto* music = find("Canvas/Settings/Box/MusicSwitch")->getComponent<engine::Toggle>();
    click({540, 300});
    EXPECT_FALSE(music->isOn());
    EXPECT_EQ(find("Canvas/Settings/Box/MusicSwitch/Knob")->rectTransform()->anchoredPosition(),
              Vector2(-26, 0));

    // Clearing the save first proves that closing the panel is what writes the settings.
    forgetSavedSettings();
    click({640, 195});  // Close: the back step
    EXPECT_TRUE(settingsSaved());
    EXPECT_TRUE(manager->panelStack.empty());
    EXPECT_EQ(visibleNames(), Names{"MainMenu"});

    runner.pressKey(engine::KeyCode::Escape);
    runner.stepSeconds(0.5f);
    EXPECT_EQ(stackNames(), Names{"ExitPanel"});
    // ExitPanel leaves MainMenu visible beneath it, whereas Settings hid it; the names come back
    // sorted.
    EXPECT_EQ(visibleNames(), (Names{"ExitPanel", "MainMenu"}));
    click({770, 310});  // No
    EXPECT_TRUE(manager->panelStack.empty());
    EXPECT_EQ(visibleNames(), Names{"MainMenu"});

    click({640, 270});  // About: the pop-up on its own root
    game::PopUp* popUp = game::PopUp::Inst();
    ASSERT_TRUE(popUp);
    EXPECT_EQ(popUp->group()->alpha(), 1.0f);
    click({640, 280});  // its OK
    EXPECT_EQ(popUp->group()->alpha(), 0.0f);
    EXPECT_FALSE(find("Canvas")->persistent());
}

}  // namespace
}  // namespace panels_test
