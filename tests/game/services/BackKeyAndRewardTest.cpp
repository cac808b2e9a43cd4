/*
 * Goes through start-up into the game's real scenes and checks two things that no single component
 * decides: who answers the back key, and how often a watched video pays. The helpers change scene,
 * count the live back-key handlers and look at the promotion's quit panel. Coins and game state
 * are static and some objects outlive their scene, so each test is one continuous run in which the
 * order of the scene loads matters.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/input/KeyCode.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/World.hpp"
#include "game/boot/Globals.hpp"
#include "game/level/GameHandler.hpp"
#include "game/menu/MenuManager.hpp"
#include "game/menu/panels/PanelManager.hpp"
#include "game/menu/panels/UiPanel.hpp"
#include "game/save/SaveManager.hpp"
#include "game/services/MoreGames.hpp"
#include "game/services/RateMoreGame.hpp"
#include "tests/game/services/ScriptedSdk.hpp"
#include "tests/game/services/ServicesFixture.hpp"

namespace game::testing {
namespace {

// The game's real scenes, entered the way a player enters them: start-up, then the menu.
class GameScenes : public StartupRun {
  protected:
    void loadScene(const std::string& name) {
        engine::SceneManager::loadScene(name);
        runner.step(3);
        // A failed ASSERT leaves only this helper. The test is marked as failed, but its body
        // still goes on to the next statement.
        ASSERT_EQ(engine::SceneManager::activeSceneName(), name);
    }
    // The back-key handlers that listen now (active and enabled), kept objects included.
    static int listening() {
        auto& world = engine::World::current();
        int n = 0;
        // The sum runs over three unrelated types, so a result of 1 also proves that no handler of
        // another type is awake beside the expected one.
        for (auto* c : world.findAllOfType<PanelManager>())
            n += c->isActiveAndEnabled();
        for (auto* c : world.findAllOfType<GameHandler>())
            n += c->isActiveAndEnabled();
        for (auto* c : world.findAllOfType<RateMoreGame>())
            n += c->isActiveAndEnabled();
        return n;
    }
    static bool quitDialogShown() {
        // No MoreGames holder counts as no dialog. A holder is expected to have a child named
        // QuitPanel.
        MoreGames* games = MoreGames::Instance();
        return games && games->object().findChild("QuitPanel")->activeSelf();
    }
};

TEST_F(GameScenes, OneBackKeyHandlerListensInEachSceneSoOnePressDoesOneThing) {
    runToMenu(2);
    EXPECT_TRUE(find("Canvas/MainMenu/GamesSignIn/SignIn")) << "not signed in: the sign-in button shows";
    EXPECT_FALSE(find("Canvas/MainMenu/GamesSignIn/SignOut"));
    EXPECT_EQ(listening(), 1) << "menu: the panel back step only";
    auto* exitPanel = PanelManager::Inst()->GetByName("ExitPanel");
    ASSERT_NE(exitPanel, nullptr);
    runner.pressKey(engine::KeyCode::Escape);
    runner.step();
    EXPECT_TRUE(exitPanel->isOpen()) << "back at the root opens the exit panel";
    EXPECT_FALSE(quitDialogShown()) << "and nothing else";
    runner.pressKey(engine::KeyCode::Escape);
    // Opening is checked after one frame, but closing is given 30 frames to finish.
    runner.step(30);
    EXPECT_FALSE(exitPanel->isOpen());
    EXPECT_FALSE(quitDialogShown());

    Globals::levelToggleTriggers = {{1, 0, 60, 40, 30}};
    loadScene("level_test");
    EXPECT_EQ(listening(), 1) << "track: the pause only";
    // The track does not start in PLAYING, so the test waits for it. The limit of 400 frames ends
    // the loop if play never begins, and the assertion after it then reports that.
    for (int i = 0; i < 400 && GameHandler::gameState != GameHandler::PLAYING; ++i)
        runner.step();
    ASSERT_EQ(GameHandler::gameState, GameHandler::PLAYING);
    runner.pressKey(engine::KeyCode::Escape);
    runner.step();
    EXPECT_TRUE(GameHandler::isPaused);
    EXPECT_FALSE(quitDialogShown());
}

TEST_F(GameScenes, AVideoWatchedToItsEndPaysTheMenusFiveHundredCoinsOnce) {
    // Installed before start-up, so that the menu finds a loaded video when it first appears.
    auto& network = ScriptedAdNetwork::install();
    network.videoLoaded = true;
    runToMenu(2);
    auto* menu = engine::World::current().findFirstOfType<MenuManager>();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->videoButton);
    runner.stepSeconds(0.5f);
    EXPECT_TRUE(menu->videoButton->object().activeSelf()) << "a loaded video shows the button";
    const int before = Globals::totalCoins;
    menu->WatchVideoPressed();
    runner.step();
    EXPECT_EQ(Globals::totalCoins, before + 500);
    EXPECT_EQ(network.videoShows, 1);

    // Back to the menu later in the run: its old subscription went with it.
    loadScene("loader");
    loadScene("menu");
    menu = engine::World::current().findFirstOfType<MenuManager>();
    network.videoLoaded = true;
    runner.stepSeconds(31.0f);  // the cooldown
    menu->WatchVideoPressed();
    runner.step();
    // A subscription left over from the first menu would pay as well and give before + 1500.
    EXPECT_EQ(Globals::totalCoins, before + 1000) << "one payment per watched video";
    // Clearing the total in memory first proves that the checked value comes from the save and not
    // from the static that was already right.
    Globals::totalCoins = 0;
    SaveManager::LoadCoins();
    EXPECT_EQ(Globals::totalCoins, before + 1000) << "saved";

    network.videoLoaded = true;
    // The video is loaded and the cooldown has run out as in the paid case, so the missing payment
    // is due to the early close alone.
    network.videoEnd = ScriptedAdNetwork::End::ClosedEarly;
    runner.stepSeconds(31.0f);
    menu->WatchVideoPressed();
    runner.step();
    EXPECT_EQ(Globals::totalCoins, before + 1000) << "closed early: nothing";
}

}  // namespace
}  // namespace game::testing
