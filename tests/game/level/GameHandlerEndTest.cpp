/*
 * Ends runs at chosen times and checks what follows: stars, coins, best time, saved values,
 * achievements, the finish panel and the way to the next scene. The usual path is publishTwenty,
 * loadLevel and finishAfter; the level records must be set before the level loads, because the
 * load takes its star limits from them. Results are read from Globals, from the panel's objects
 * and from the recorded requests to the games service. Some tests load a scene directly, to check
 * the handler without the menu's preparation.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Time.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/ui/Button.hpp"
#include "game/boot/Globals.hpp"
#include "game/level/TrackLevels.hpp"
#include "game/save/SaveConstants.hpp"
#include "game/save/SaveHelper.hpp"
#include "game/save/SaveManager.hpp"
#include "tests/game/level/LevelFixture.hpp"

using game::GameHandler;
using game::Globals;
using game::SaveManager;

namespace {

class LevelEnd : public level_test::LevelFixture {
  protected:
    void SetUp() override {
        LevelFixture::SetUp();
        // 9999 stands for a level without a time yet, so any real finish is better.
        Globals::levelBestTimes.fill(9999.0f);
    }
    // Twenty records on the test ground's first start, with the star limits 4, 6 and 8 s.
    static void publishTwenty() {
        // The fields are track number, spawn point, then the limits for one, two and three stars,
        // so the times run from the longest to the shortest.
        Globals::levelToggleTriggers.assign(Globals::levelCount, {1, 0, 8.0f, 6.0f, 4.0f});
    }
    // Each call credits a fresh coin object worth 25 to the run.
    void collectCoins(int n) {
        for (int i = 0; i < n; ++i)
            handler->CoinCollected(*engine::SceneObject::create("Coin"));
    }
    // Plays `seconds` of level time from "GO!" and ends the run as the finish line does.
    void finishAfter(float seconds) {
        untilPlaying();
        const float go = engine::Time::time();
        // Level time is measured from the first playing frame; the extra second is only the limit
        // for giving up.
        stepUntil([&] { return engine::Time::time() - go >= seconds; }, seconds + 1);
        handler->DoGameOverThings();
    }
    bool has(const std::string& achievement) const {
        return std::count(games->achievements.begin(), games->achievements.end(), achievement) > 0;
    }
    bool interactable(const std::string& path) const {
        return ui(path)->getComponent<engine::Button>()->interactable();
    }
};

TEST_F(LevelEnd, StarsFollowTheLimitsStrictly) {
    struct Case {
        float finish;
        int stars;
        const char* word;
    };
    const Case cases[] = {
        {2.0f, 3, "Completed!"}, {5.0f, 2, "Completed!"}, {7.0f, 1, "Completed!"}, {9.0f, 0, "Failed!"}};
    for (const Case& c : cases) {
        // Stars of -1 mean a locked level and 0 an open one without stars. Only the first level
        // starts open, so an unlocked second level must come from this run.
        Globals::levelStars.fill(-1);
        Globals::levelStars[0] = 0;
        Globals::levelBestTimes.fill(9999.0f);
        publishTwenty();
        loadLevel(0);
        finishAfter(c.finish);
        EXPECT_EQ(handler->StarsWon(), c.stars) << c.finish;
        EXPECT_EQ(text("FinishMenu/Panel/Finish_type_text"), c.word) << c.finish;
        EXPECT_EQ(Globals::levelStars[0], c.stars) << c.finish;
        // The next level opens with a star; a slow finish still stores its better time.
        EXPECT_EQ(Globals::levelStars[1], c.stars >= 1 ? 0 : -1) << c.finish;
        EXPECT_EQ(interactable("FinishMenu/Panel/NextButton"), c.stars >= 1) << c.finish;
        EXPECT_NEAR(Globals::levelBestTimes[0], c.finish, 0.05f);
        for (int i = 0; i < 3; ++i) {
            const std::string place = "FinishMenu/Panel/Stars/Star" + std::to_string(i + 1);
            // A star place shows either its full or its empty picture: with two stars, places 0
            // and 1 are full and place 2 is empty.
            EXPECT_EQ(shown(place + "/Full"), i < c.stars) << c.finish << " star " << i;
            EXPECT_EQ(shown(place + "/Empty"), i >= c.stars) << c.finish << " star " << i;
        }
    }
}

TEST_F(LevelEnd, AFinishOnALimitEarnsTheLowerCount) {
    publishTwenty();
    loadLevel(0);
    untilPlaying();
    runner.stepSeconds(3.0f);
    // The limit is set to the time on the clock, and no frame passes before the end, so both are
    // equal. A time must be below the limit to earn the star.
    Globals::timeTo3Stars = handler->GuiTime();
    handler->DoGameOverThings();
    EXPECT_EQ(handler->StarsWon(), 2);
}

TEST_F(LevelEnd, TheEndCreditsAndSavesCoinsBonusBestTimeAndStarsBeforeThePanelCounts) {
    // The lifetime count and the spendable balance start at different values, so a mix-up between
    // them would show.
    SaveManager::AddAndSaveCoinsCollected(1000);
    Globals::totalCoins = 400;
    publishTwenty();
    loadLevel(0);
    collectCoins(2);
    finishAfter(2.0f);
    // Credited at once: the run's coins and the star bonus go to the balance, the coins to the lifetime
    // count.
    EXPECT_EQ(handler->StarBonus(), 300);
    // Two coins give 50 and three stars give 300, so the balance becomes 750. The bonus does not
    // go into the lifetime count, which rises only from 1000 to 1050.
    EXPECT_EQ(Globals::totalCoins, 400 + 50 + 300);
    EXPECT_EQ(SaveManager::LoadCoinsCollected(), 1050);
    const float best = Globals::levelBestTimes[0];
    EXPECT_NEAR(best, 2.0f, 0.05f);
    char bestText[32];
    std::snprintf(bestText, sizeof bestText, "Best: %.2f", best);
    EXPECT_EQ(text("FinishMenu/Panel/BestTimeText"), bestText);
    // The values in memory are wiped first, so what the checks below see can only come from the
    // save.
    Globals::totalCoins = 0;
    Globals::levelBestTimes.fill(0);
    Globals::levelStars.fill(-1);
    SaveManager::LoadCoins();
    SaveManager::LoadLevelStars();
    EXPECT_EQ(Globals::totalCoins, 750);
    EXPECT_FLOAT_EQ(Globals::levelBestTimes[0], best);
    EXPECT_EQ(Globals::levelStars[0], 3);
    EXPECT_EQ(Globals::levelStars[1], 0);

    ASSERT_FALSE(games->scores.empty());
    EXPECT_EQ(games->scores.back().first, Globals::leaderBoardID_Android);
    // The score sent is the lifetime coin count, not the balance of 750.
    EXPECT_EQ(games->scores.back().second, 1050);
    EXPECT_TRUE(has(GameHandler::ACHIEVEMENT_THREE_STARS));

    // Half a second on, time freezes and the panel counts on the real clock: the run's coins, then 100 per
    // star.
    runner.stepSeconds(0.6f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0000001f);
    // Enough real time for the counters to finish; level time hardly moves at this scale.
    runner.stepSeconds(4.0f);
    EXPECT_EQ(text("FinishMenu/Panel/CoinsRow/CoinsCollectedTextValue"), "50");
    EXPECT_EQ(text("FinishMenu/Panel/BonusRow/FuelBonusTextValue"), "300");
    // The total row ends on what this run earned, 50 + 300, not on the balance.
    EXPECT_EQ(text("FinishMenu/Panel/TotalRow/TotalCoinsTextValue"), "350");
}

TEST_F(LevelEnd, AReplayKeepsTheEarlierStarsAndBestTimeAndARunEndsOnce) {
    Globals::levelStars[0] = 3;
    Globals::levelStars[1] = 1;
    Globals::levelBestTimes[0] = 1.5f;
    publishTwenty();
    loadLevel(0);
    // Nine seconds are over the 8 s limit, so this run earns no star and is slower than the stored
    // 1.5 s.
    finishAfter(9.0f);
    EXPECT_EQ(Globals::levelStars[0], 3);
    EXPECT_EQ(Globals::levelStars[1], 1);
    EXPECT_FLOAT_EQ(Globals::levelBestTimes[0], 1.5f);
    EXPECT_EQ(text("FinishMenu/Panel/BestTimeText"), "Best: 1.50");
    // An open next level stays reachable after a failed replay.
    EXPECT_TRUE(interactable("FinishMenu/Panel/NextButton"));
    const int coins = Globals::totalCoins;
    // A second end of the same run must neither credit coins nor send a score again.
    handler->DoGameOverThings();
    EXPECT_EQ(Globals::totalCoins, coins);
    EXPECT_EQ(games->scores.size(), 1u);
}

TEST_F(LevelEnd, NextLoadsTheNextRecordThroughTheLoader) {
    publishTwenty();
    // The second record differs from the others in spawn point and limits, so the checks show that
    // these were taken over from it.
    Globals::levelToggleTriggers[1] = {1, 1, 90, 60, 45};
    loadLevel(0);
    finishAfter(2.0f);
    handler->nextPressed();
    EXPECT_EQ(Globals::selectedLevelIndex, 1);
    EXPECT_EQ(Globals::selectedLevel, 1);
    EXPECT_EQ(Globals::selectedSpawnPoint, 1);
    EXPECT_FLOAT_EQ(Globals::timeTo1Stars, 90);
    EXPECT_FLOAT_EQ(Globals::timeTo3Stars, 45);
    EXPECT_EQ(Globals::sceneToLoad, "track1");
    // Leaving the level restores normal speed, or the next scene would start almost frozen.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    // The load is only queued at this point; the scene changes in a later frame.
    EXPECT_TRUE(engine::SceneManager::loadPending());
}

TEST_F(LevelEnd, NextDoesNothingWithoutAnOpenLevelWithARecord) {
    struct Case {
        const char* what;
        int records;
        int level;
        float finish;
    };
    // The last level, a level whose successor has no record, and a failed first run.
    const Case cases[] = {{"last level", Globals::levelCount, Globals::levelCount - 1, 2.0f},
                          {"no record", 1, 0, 2.0f},
                          {"next locked", Globals::levelCount, 0, 9.0f}};
    // The first two cases finish in 2 s and earn stars, so only the missing next level or record
    // can block the button. In the third, 9 s earns no star and the second level stays locked.
    for (const Case& c : cases) {
        Globals::levelStars.fill(0);
        Globals::levelStars[1] = -1;
        publishTwenty();
        Globals::levelToggleTriggers.resize(static_cast<std::size_t>(c.records));
        loadLevel(c.level);
        finishAfter(c.finish);
        EXPECT_FALSE(interactable("FinishMenu/Panel/NextButton")) << c.what;
        // Called directly, past the disabled button: the handler has to refuse by itself.
        handler->nextPressed();
        EXPECT_EQ(Globals::selectedLevelIndex, c.level) << c.what;
        EXPECT_FALSE(engine::SceneManager::loadPending()) << c.what;
    }
}

TEST_F(LevelEnd, HomeAndRestartLeaveThroughTheLoader) {
    publishTwenty();
    loadLevel(0);
    finishAfter(1.0f);
    // Waits until the end screen has frozen time, so the restart has a standstill to undo.
    runner.stepSeconds(0.6f);
    handler->restartPressed();
    EXPECT_EQ(Globals::sceneToLoad, "track1");
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    handler->homePressed();
    EXPECT_EQ(Globals::sceneToLoad, "menu");
    EXPECT_TRUE(engine::SceneManager::loadPending());
}

TEST_F(LevelEnd, EveryAchievementThresholdReachedIsRequested) {
    SaveManager::AddAndSaveCoinsCollected(30000);
    publishTwenty();
    // Index 9 is the tenth level, so both the fifth and the tenth level achievements are due, but
    // not the twentieth. The 30000 lifetime coins exceed all three coin thresholds.
    loadLevel(9);
    finishAfter(2.0f);
    for (const char* id : {GameHandler::ACHIEVEMENT_COINS_5000, GameHandler::ACHIEVEMENT_COINS_10000,
                           GameHandler::ACHIEVEMENT_COINS_25000, GameHandler::ACHIEVEMENT_LEVEL_5,
                           GameHandler::ACHIEVEMENT_LEVEL_10, GameHandler::ACHIEVEMENT_THREE_STARS})
        EXPECT_TRUE(has(id)) << id;
    EXPECT_FALSE(has(GameHandler::ACHIEVEMENT_LEVEL_20));
}

TEST_F(LevelEnd, TheLastLevelWithAStarUnlocksTheTwentiethLevelAchievement) {
    // With the one-star limit at 8 s, the first run fails and must unlock nothing, although it is
    // on the last level; the second earns one star.
    for (float finish : {9.0f, 7.0f}) {
        // Requests pile up in the recorder, so they are cleared before each run.
        games->achievements.clear();
        publishTwenty();
        loadLevel(Globals::levelCount - 1);
        finishAfter(finish);
        EXPECT_EQ(has(GameHandler::ACHIEVEMENT_LEVEL_20), finish < 8.0f) << finish;
        EXPECT_EQ(has(GameHandler::ACHIEVEMENT_LEVEL_10), finish < 8.0f) << finish;
    }
}

TEST_F(LevelEnd, ADirectRunTakesTheSceneRecordAndTheSavedBalance) {
    // The balance goes into the save and not into Globals: the scene itself has to load it.
    game::SaveHelper::SaveInt(game::SaveConstants::totalCoins, 500);
    Globals::selectedLevelIndex = 1;
    // Loaded without the fixture's loadLevel, so the handler has to take the records from the
    // scene.
    ASSERT_TRUE(runner.loadScene("level_test"));
    handler = engine::World::current().findFirstOfType<GameHandler>();
    runner.step();
    EXPECT_EQ(Globals::selectedSpawnPoint, 1);
    EXPECT_FLOAT_EQ(Globals::timeTo1Stars, 90);
    EXPECT_FLOAT_EQ(Globals::timeTo2Stars, 60);
    EXPECT_FLOAT_EQ(Globals::timeTo3Stars, 45);
    // The scene's own two records are in use, and index 1 selects the second.
    EXPECT_EQ(Globals::levelToggleTriggers.size(), 2u);
    EXPECT_NEAR(handler->OurCar()->transform().position().z, 100.0f, 0.5f);
    EXPECT_EQ(Globals::totalCoins, 500);
    // Before the end of a run the total row shows the loaded balance.
    EXPECT_EQ(text("FinishMenu/Panel/TotalRow/TotalCoinsTextValue"), "500");
    EXPECT_FLOAT_EQ(Globals::levelBestTimes[1], 9999.0f);
}

TEST_F(LevelEnd, ATrackSceneOpenedOnItsOwnPlaysAndRecordsItsOwnFirstLevel) {
    // Every track scene carries the whole list; track3 opened straight away must not run as level 1.
    Globals::levelToggleTriggers.clear();
    Globals::selectedLevelIndex = 0;
    ASSERT_TRUE(runner.loadScene("track3"));
    runner.step();
    const auto& records = Globals::levelToggleTriggers;
    ASSERT_GT(records.size(), static_cast<std::size_t>(Globals::selectedLevelIndex));
    EXPECT_EQ(Globals::selectedLevel, 3);
    EXPECT_EQ(records[static_cast<std::size_t>(Globals::selectedLevelIndex)].trackNo, 3);
    // The record before belongs to track 2, so the selected one is the first of track 3 and not
    // just any of them.
    EXPECT_EQ(records[static_cast<std::size_t>(Globals::selectedLevelIndex - 1)].trackNo, 2);
    EXPECT_EQ(Globals::selectedSpawnPoint, 0);
}

TEST(TrackNumber, ComesFromTheSceneName) {
    const std::pair<const char*, int> cases[] = {{"track1", 1},  {"track20", 20},   {"track", 0},
                                                 {"track3b", 0}, {"level_test", 0}, {"menu", 0},
                                                 {"Track2", 0}};
    // The name must be "track" in lower case followed by digits to its end; anything else, a bare
    // "track" included, gives 0.
    for (const auto& [name, number] : cases)
        EXPECT_EQ(game::TrackLevels::trackNumberOf(name), number) << name;
}

}  // namespace

namespace {

// A track scene without the display: each missing object is named, and the run still plays and ends.
TEST_F(LevelEnd, AMissingDisplayIsNamedAndTheRunStillEndsAndSaves) {
    publishTwenty();
    Globals::totalCoins = 10;
    // The limits are set by hand because this test does not go through loadLevel.
    Globals::timeTo1Stars = 8.0f;
    Globals::timeTo2Stars = 6.0f;
    Globals::timeTo3Stars = 4.0f;
    load(R"({"objects": [
        {"name": "Spawn", "position": [0, 0.3, 0]},
        {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [50, 1, 50]}]},
        {"name": "Canvas", "components": [{"type": "GameHandler", "spawnPoints": ["Spawn"]}]}]})");
    handler = engine::World::current().findFirstOfType<GameHandler>();
    ASSERT_NE(handler, nullptr);
    // These four names are samples of what the handler looks up; the error line must quote the
    // name it did not find.
    for (const char* name : {"FuelUI", "FinishMenu", "PlusCoinsText3", "Mobile_OSD"})
        EXPECT_TRUE(logged(engine::Log::Level::Error, std::string("no active object \"") + name + "\""))
            << name;
    untilPlaying();
    collectCoins(1);
    runner.stepSeconds(2.0f);
    handler->DoGameOverThings();
    runner.stepSeconds(3.0f);
    // One coin and three stars on top of the 10 already owned: 10 + 25 + 300 = 335.
    EXPECT_EQ(Globals::totalCoins, 10 + 25 + 300);
    // Cleared so that the amount can only come back from the save.
    Globals::totalCoins = 0;
    SaveManager::LoadCoins();
    EXPECT_EQ(Globals::totalCoins, 335);
}

}  // namespace
