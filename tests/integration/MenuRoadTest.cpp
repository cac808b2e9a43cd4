/*
 * Follows one player from the first menu to the exit panel by clicking through the real screens.
 * The steps depend on each other: the starting balance makes the first purchase fail, a video
 * reward makes the second succeed, and the truck bought then drives the level. Finishing that
 * level changes the balance and opens the next one, which the menu must show after it has been
 * loaded again. Panels, globals and stored values are compared along the way, so a step out of
 * order breaks those after it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Application.hpp"
#include "engine/input/KeyCode.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Toggle.hpp"
#include "game/level/GameHandler.hpp"
#include "game/save/SaveConstants.hpp"
#include "game/save/SaveHelper.hpp"
#include "tests/game/menu/MenuFixture.hpp"
#include "tests/support/driver/LevelAutopilot.hpp"

using game::Globals;

namespace {

class MenuRoad : public game::testing::MenuFixture {
  protected:
    // Looks for the scene's JSON file on disk without loading it, so the test can decide whether
    // the driving part is possible.
    static bool sceneExists(const std::string& name) {
        return std::filesystem::exists(std::filesystem::path(OFFROAD_ASSET_DIR) / "scenes" /
                                       (name + ".json"));
    }
    // Reads the lock icon's own active flag, which does not depend on whether the panels above it
    // are shown.
    bool levelLocked(int i) const {
        return object("LevelSelectPanel/Scroll/Viewport/Content/Level" + std::to_string(i) + "/Locked")
            ->activeSelf();
    }
};

// Start-up, the menu, the garage (a purchase refused, then made), the track list, a level driven to its
// finish, the menu again with the new balance and the next level open, and the exit panel.
TEST_F(MenuRoad, FromStartUpThroughTheGarageAndALevelBackToTheMenuAndOut) {
    // 400 coins short of the second truck; one rewarded video closes the gap.
    const int start = 2600;
    // Stored before the menu opens, because the menu takes its balance from the saved value.
    game::SaveHelper::SaveInt(game::SaveConstants::totalCoins, start);
    ads->videoLoaded = true;
    openMenu();
    EXPECT_EQ(text("TopBar/Coins"), std::to_string(start));

    click("MainMenu/Play");
    ASSERT_TRUE(isOpen("GaragePanel"));
    click("GaragePanel/Trucks/Truck1");
    const int price = garage().carProperties[1]->price;
    const int income = garage().carProperties[1]->coinIncome;
    // The rest of the test relies on this price of 3000: the purchase must fail at 2600 and
    // succeed at 3100.
    ASSERT_EQ(price, start + 400);
    click("GaragePanel/CarLocked/Buy");
    EXPECT_TRUE(isOpen("NotEnoughCoinsPanel"));
    EXPECT_FALSE(Globals::availableCars[1]);
    // The first press closes the message about missing coins, the second leaves the garage.
    press(engine::KeyCode::Escape);
    press(engine::KeyCode::Escape);
    ASSERT_TRUE(isOpen("MainMenu"));

    // A rewarded video tops the balance up.
    click("MainMenu/VideoButton");
    EXPECT_EQ(Globals::totalCoins, start + 500);
    click("VideoRewardPanel/Box/Ok");
    click("MainMenu/Play");
    click("GaragePanel/Trucks/Truck1");
    click("GaragePanel/CarLocked/Buy");
    ASSERT_TRUE(Globals::availableCars[1]);
    // 2600 + 500 from the video - 3000 for the truck leaves 100.
    EXPECT_EQ(Globals::totalCoins, 100);
    EXPECT_EQ(text("TopBar/Coins"), "100");

    click("GaragePanel/Next");
    ASSERT_TRUE(isOpen("LevelSelectPanel"));
    EXPECT_FALSE(levelLocked(0));
    EXPECT_TRUE(levelLocked(1));
    EXPECT_EQ(Globals::selectedLevelIndex, 0);
    click("LevelSelectPanel/Play", 0.0f);
    EXPECT_EQ(Globals::sceneToLoad, "track1");
    untilScene("loader", 1.0f);
    EXPECT_EQ(Globals::selectedCar, 1);
    // The coins earned in a level depend on the truck chosen, so its income must have been handed
    // over before the level starts.
    EXPECT_EQ(Globals::coinMultiplier, income);
    // Without the scene file the test ends here as skipped; the menu and garage checks above have
    // already run.
    if (!sceneExists("track1")) {
        GTEST_SKIP() << "no track1 scene yet: the road ends at the scene change";
    }
    untilScene("track1", 3.0f);
    ASSERT_EQ(scene(), "track1");

    std::string error;
    const auto route = testsupport::LevelAutopilot::currentRoute(error);
    ASSERT_TRUE(error.empty()) << error;
    const testsupport::LevelRunResult run = testsupport::LevelAutopilot::run(runner, route, 400.0f);
    ASSERT_TRUE(run.finished) << testsupport::LevelAutopilot::describe(run);
    ASSERT_GT(run.stars, 0);
    // Taken after the finish, when the level's coins have been added. It is the value the menu and
    // the save must both show later.
    const int balance = Globals::totalCoins;
    EXPECT_GT(balance, 100);
    runner.stepSeconds(3.0f);

    // Leaves through the level's own home button, so the way back passes through the loader as it
    // does for a player.
    engine::SceneObject::find("Canvas")->getComponent<game::GameHandler>()->homePressed();
    untilScene("loader", 1.0f);
    untilScene("menu", 3.0f);
    ASSERT_EQ(scene(), "menu");
    runner.step();
    EXPECT_EQ(text("TopBar/Coins"), std::to_string(balance));
    // The default of -1 makes a missing entry differ from any real balance.
    EXPECT_EQ(game::SaveHelper::LoadInt(game::SaveConstants::totalCoins, -1), balance);
    click("MainMenu/Play");
    // The menu was built anew, so the bought truck is selected here because the choice was kept,
    // not because the old toggle is still on.
    EXPECT_TRUE(object("GaragePanel/Trucks/Truck1")->getComponent<engine::Toggle>()->isOn());
    click("GaragePanel/Next");
    EXPECT_FALSE(levelLocked(1)) << "the next level opened";
    EXPECT_EQ(Globals::selectedLevelIndex, 1) << "the track list opens on the frontier";

    // Three presses lead back from the track list to the garage, to the main menu, and from there
    // to the exit panel.
    press(engine::KeyCode::Escape);
    press(engine::KeyCode::Escape);
    press(engine::KeyCode::Escape);
    ASSERT_TRUE(isOpen("ExitPanel"));
    click("ExitPanel/Box/Yes");
    // Quitting is recorded as a request, so the test can check it while the program goes on
    // running.
    EXPECT_TRUE(engine::Application::quitRequested());
}

}  // namespace
