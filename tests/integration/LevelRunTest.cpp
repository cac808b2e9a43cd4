/*
 * Plays whole levels of track1 with an autopilot at the controls and checks the result, the end
 * panel and what was saved. A run picks the level and truck through globals, loads the scene,
 * takes the route from the loaded scene and drives it within a time limit. One set of tests covers
 * each level with two trucks. The others follow a single run on into the next level, and one that
 * runs out of fuel after an earlier success. Saved values are checked by loading them back.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Time.hpp"
#include "engine/input/KeyCode.hpp"
#include "engine/scene/Handle.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Text.hpp"
#include "game/boot/Globals.hpp"
#include "game/level/GameHandler.hpp"
#include "game/save/SaveManager.hpp"
#include "tests/support/GameTest.hpp"
#include "tests/support/driver/LevelAutopilot.hpp"

using game::GameHandler;
using game::Globals;
using testsupport::LevelAutopilot;

namespace {

// track1 started straight from its scene (as --scene or the tools do), frames of 1/60 s.
class Track1Run : public testsupport::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        runner.setFrameTime(1.0f / 60.0f);
    }
    void start(int level, int car) {
        // The selection has to be made before the scene loads, since the scene is built for the
        // chosen level and truck.
        Globals::selectedLevelIndex = level;
        Globals::selectedCar = car;
        ASSERT_TRUE(runner.loadScene("track1"));
        runner.step();
        handler = engine::World::current().findFirstOfType<GameHandler>();
        ASSERT_NE(handler, nullptr);
    }
    // Reads the route of the scene that is active now, so it must be called after start(). When
    // there is none, the reason is reported and the empty route returned.
    std::vector<engine::Vector3> route() {
        std::string error;
        auto r = LevelAutopilot::currentRoute(error);
        EXPECT_FALSE(r.empty()) << error;
        return r;
    }
    std::string text(const std::string& name) const {
        engine::SceneObject* o = engine::SceneObject::find(name);
        auto* t = o ? o->getComponent<engine::Text>() : nullptr;
        // A missing object or text gives a marker that contains its name, so a failed comparison
        // shows which one was not found.
        return t ? t->text() : "<no " + name + ">";
    }
    GameHandler* handler = nullptr;
};

// Each of the four levels, by car0 (the first truck, which sets the reference pace) and car2.
class Track1Level : public Track1Run, public ::testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(Track1Level, IsFinishedWithFuelToSpare) {
    const auto [level, car] = GetParam();
    start(level, car);
    // The limit of 300 s is well above the 150 s allowed to the reference truck, so a slower truck
    // still has time to finish.
    const auto r = LevelAutopilot::run(runner, route(), 300.0f);
    const std::string what = LevelAutopilot::describe(r);
    EXPECT_TRUE(r.finished) << what;
    EXPECT_GE(r.fuelLeft, 10) << what;
    EXPECT_GT(r.coins, 0) << what;
    // At the reference pace every level takes 60 to 150 s, and its star limits come from it.
    if (car == 0) {
        EXPECT_GE(r.time, 60.0f) << what;
        EXPECT_LE(r.time, 150.0f) << what;
        EXPECT_EQ(r.stars, 3) << what;
    }
}

INSTANTIATE_TEST_SUITE_P(Track1, Track1Level,
                         ::testing::Combine(::testing::Range(0, 4), ::testing::Values(0, 2)),
                         [](const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
                             // Builds names such as Level3Car2, with both numbers counted from 0,
                             // while the text on screen counts levels from 1.
                             return "Level" + std::to_string(std::get<0>(info.param)) + "Car" +
                                    std::to_string(std::get<1>(info.param));
                         });

TEST_F(Track1Run, AWholeRunGoesFromTheCountdownToTheEndPanelAndOnToTheNextLevel) {
    start(0, 0);
    EXPECT_EQ(GameHandler::gameState, GameHandler::WAITING);
    EXPECT_EQ(text("Level_no_text"), "Level 1");
    // Taken before the run, because the amount earned is added to whatever was there already.
    const int balance = Globals::totalCoins;
    runner.stepSeconds(3.0f);
    EXPECT_EQ(GameHandler::gameState, GameHandler::PLAYING);

    const auto r = LevelAutopilot::run(runner, route(), 300.0f);
    ASSERT_TRUE(r.finished) << LevelAutopilot::describe(r);
    EXPECT_TRUE(engine::SceneObject::find("FinishMenu"));
    EXPECT_FALSE(engine::SceneObject::find("Mobile_OSD"));
    EXPECT_EQ(text("Finish_type_text"), "Completed!");
    // The end panel's figures are read after six seconds, when they must have reached their final
    // values.
    runner.stepSeconds(6.0f);
    EXPECT_EQ(text("CoinsCollectedTextValue"), std::to_string(r.coins));
    // Each star is worth 100 coins: 40 coins collected with 3 stars show a total of 340.
    EXPECT_EQ(text("TotalCoinsTextValue"), std::to_string(r.coins + 100 * r.stars));

    // Saved: coins with the star bonus, the best time, the stars, the next level opened.
    Globals::totalCoins = -1;
    // Values of -1 cannot come from a good save, so the checks below pass with what was loaded and
    // not with what the run left in memory.
    Globals::levelStars.fill(-1);
    Globals::levelBestTimes.fill(-1);
    game::SaveManager::LoadCoins();
    game::SaveManager::LoadLevelStars();
    EXPECT_EQ(Globals::totalCoins, balance + r.coins + 100 * r.stars);
    EXPECT_EQ(game::SaveManager::LoadCoinsCollected(), r.coins);
    EXPECT_NEAR(Globals::levelBestTimes[0], r.time, 0.01f);
    EXPECT_EQ(Globals::levelStars[0], r.stars);
    // Zero stars mark the next level as open but not yet finished.
    EXPECT_EQ(Globals::levelStars[1], 0);

    // The handle turns false once this run's handler is destroyed. The next run uses the same
    // scene with a handler of its own, so neither the scene name nor the type could tell the two
    // apart.
    const engine::Handle<GameHandler> first(handler);
    handler->nextPressed();
    auto nextRunStarted = [&] {
        auto* h = engine::World::current().findFirstOfType<GameHandler>();
        return !first && h && h->started();
    };
    bool throughLoader = false;
    // Waits at most 600 frames, which is 10 s. The loader is watched for on each frame because it
    // is gone again by the time the new run has started.
    for (int i = 0; i < 600 && !nextRunStarted(); ++i) {
        runner.step();
        throughLoader = throughLoader || engine::SceneManager::activeSceneName() == "loader";
    }
    ASSERT_TRUE(nextRunStarted());
    EXPECT_TRUE(throughLoader);
    ASSERT_EQ(engine::SceneManager::activeSceneName(), "track1");
    EXPECT_EQ(Globals::selectedLevelIndex, 1);
    EXPECT_EQ(Globals::selectedSpawnPoint, Globals::levelToggleTriggers[1].spawnPoint);
    EXPECT_EQ(text("Level_no_text"), "Level 2");
    EXPECT_EQ(GameHandler::gameState, GameHandler::WAITING);
    // The new run must start at normal speed, whatever the end panel did to the time scale.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(Track1Run, AFuelOutRunFailsCreditsItsCoinsAndKeepsTheStoredResults) {
    // A first finish stores a best time and stars; then a run that stops halfway runs dry.
    start(0, 0);
    const auto first = LevelAutopilot::run(runner, route(), 300.0f);
    ASSERT_TRUE(first.finished) << LevelAutopilot::describe(first);
    // Kept from the successful run, to be compared after the failed one.
    const float best = Globals::levelBestTimes[0];
    const int stars = Globals::levelStars[0];

    start(0, 0);
    const int balance = Globals::totalCoins;
    LevelAutopilot pilot(route());
    // The body is empty because pilot.step drives a frame itself. The loop ends at the first coin,
    // after 60 s, or when the pilot has nothing more to do.
    while (handler->CoinsCollected() == 0 && handler->GuiTime() < 60.0f && pilot.step(runner)) {
    }
    // The pilot lets go before the brake is held, so that its keys and the test's do not work
    // against each other.
    pilot.stop(runner);
    ASSERT_GT(handler->CoinsCollected(), 0);
    runner.holdKey(engine::KeyCode::Space);
    // 120 * 60 frames are two minutes, time for the fuel to run out while the truck stands braked.
    for (int i = 0; i < 120 * 60 && GameHandler::gameState != GameHandler::GAME_OVER; ++i)
        runner.step();
    runner.releaseKey(engine::KeyCode::Space);
    ASSERT_EQ(GameHandler::gameState, GameHandler::GAME_OVER);
    EXPECT_EQ(handler->FuelLeft(), -1);
    EXPECT_EQ(text("Finish_type_text"), "Failed!");
    EXPECT_EQ(text("CurrentTimeText"), "Time: ----");
    char bestText[32];
    // Two decimals, as on the panel: a best time of 83.456 is written as Best: 83.46.
    std::snprintf(bestText, sizeof bestText, "Best: %.2f", best);
    EXPECT_EQ(text("BestTimeText"), bestText);
    // Collected coins are credited after a failure too, but without the star bonus that a finished
    // run gets.
    EXPECT_EQ(Globals::totalCoins, balance + handler->CoinsCollected());
    // Loading again checks the stored results themselves, which a failed run must not replace.
    game::SaveManager::LoadLevelStars();
    EXPECT_FLOAT_EQ(Globals::levelBestTimes[0], best);
    EXPECT_EQ(Globals::levelStars[0], stars);
}

}  // namespace
