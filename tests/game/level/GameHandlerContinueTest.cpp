/*
 * Plays a level until the fuel runs out and checks the offer to continue by watching a video, then
 * the count of ends that leads to a pop-up ad. The fixture installs an ad network whose video is
 * always loaded; showing a video only counts it, and a test raises the completion event itself.
 * Accepting, watching and being refuelled are thus separate steps, and the state between them can
 * be checked.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Time.hpp"
#include "game/boot/Globals.hpp"
#include "game/services/AdOrganizer.hpp"
#include "game/services/PopupAdManager.hpp"
#include "game/services/QVAdmobManager.hpp"
#include "game/services/QVVideoManager.hpp"
#include "sdk/AdNetwork.hpp"
#include "sdk/DesktopAdNetwork.hpp"
#include "tests/game/level/LevelFixture.hpp"

using game::GameHandler;
using game::Globals;

namespace {

// The desktop network, but with a rewarded video always loaded; the test says when a shown video was
// watched.
class ScriptedVideoNetwork : public sdk::DesktopAdNetwork {
  public:
    bool isRewardedVideoLoaded() const override { return true; }
    void showRewardedVideo() override { ++shown; }
    // Number of videos the game has asked for; a request alone never completes one.
    int shown = 0;
};

class LevelContinue : public level_test::LevelFixture {
  protected:
    void SetUp() override {
        LevelFixture::SetUp();
        auto made = std::make_unique<ScriptedVideoNetwork>();
        // The raw pointer is taken before ownership moves to the SDK and is valid only while this
        // network stays installed.
        network = made.get();
        sdk::AdNetwork::install(std::move(made));
        // The managers are initialised after the install, so the scripted network is already in
        // place for them.
        game::QVAdmobManager::Init(nullptr);
        game::QVVideoManager::Init();
    }
    void TearDown() override {
        // Takes the scripted network out, so that it does not reach the next test.
        sdk::AdNetwork::install(nullptr);
        LevelFixture::TearDown();
    }
    void untilState(GameHandler::GameState state, float seconds) {
        ASSERT_TRUE(stepUntil([state] { return GameHandler::gameState == state; }, seconds));
    }
    static void videoWatched() { sdk::AdNetwork::rewardedVideoCompleted.raise(); }
    ScriptedVideoNetwork* network = nullptr;
};

TEST_F(LevelContinue, AWatchedVideoRefuelsOnceAndTheSecondFuelOutEnds) {
    loadLevel(0);
    untilPlaying();
    // A video finished outside the offer changes nothing.
    videoWatched();
    EXPECT_EQ(handler->FuelLeft(), 100);

    // The full tank of 100 runs dry within this limit of level time, and the state changes once
    // the fuel has dropped below zero.
    untilState(GameHandler::CONTINUE, 80);
    EXPECT_EQ(handler->FuelLeft(), -1);
    EXPECT_TRUE(shown("ContinuePanel"));
    EXPECT_FALSE(shown("Mobile_OSD"));
    EXPECT_FALSE(shown("FinishMenu"));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.00000001f);
    handler->continueYesPressed();
    EXPECT_EQ(network->shown, 1);
    // Accepting only starts the video; without the completion event the game stays in the offer
    // however long it waits.
    runner.stepSeconds(2.0f);
    EXPECT_EQ(GameHandler::gameState, GameHandler::CONTINUE);

    // The event itself resumes the run: the checks below follow without a frame in between.
    videoWatched();
    EXPECT_EQ(GameHandler::gameState, GameHandler::PLAYING);
    // The refill is half a tank, which is why the next fuel-out is awaited for 40 s and not 80.
    EXPECT_EQ(handler->FuelLeft(), 50);
    EXPECT_FALSE(handler->CanContinue());
    EXPECT_FALSE(shown("ContinuePanel"));
    EXPECT_TRUE(shown("Mobile_OSD"));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);

    // The video is still there, but the offer was used: the next fuel-out ends the run.
    untilState(GameHandler::GAME_OVER, 40);
    EXPECT_FALSE(shown("ContinuePanel"));
    EXPECT_EQ(text("FinishMenu/Panel/Finish_type_text"), "Failed!");
    // Passes the half second after which the end screen freezes time, so a late video is tested
    // against the frozen state.
    runner.stepSeconds(0.6f);
    videoWatched();
    EXPECT_EQ(GameHandler::gameState, GameHandler::GAME_OVER);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0000001f);
}

TEST_F(LevelContinue, DecliningTheOfferEndsTheRun) {
    loadLevel(0);
    untilState(GameHandler::CONTINUE, 80);
    handler->continueNoPressed();
    EXPECT_EQ(GameHandler::gameState, GameHandler::GAME_OVER);
    EXPECT_FALSE(shown("ContinuePanel"));
    EXPECT_TRUE(shown("FinishMenu"));
    EXPECT_EQ(text("FinishMenu/Panel/CurrentTimeText"), "Time: ----");
    // Declining first brings time back to normal speed from the near standstill of the offer; the
    // freeze of the end screen follows later.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    runner.stepSeconds(0.6f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0000001f);
}

TEST_F(LevelContinue, EveryThirdEndAsksForThePopUpAd) {
    game::AdOrganizer::canShowAds = true;
    std::vector<int> requests;
    for (int run = 0; run < 6; ++run) {
        loadLevel(0);
        untilPlaying();
        handler->DoGameOverThings();
        // The counter outlives the scene loads, so it is read after each of the six ends. It rises
        // at the third and the sixth.
        requests.push_back(game::PopupAdManager::adCounter);
    }
    EXPECT_EQ(requests, (std::vector<int>{0, 0, 1, 1, 1, 2}));
    // No SDK bridge in the test ground: each request to it is skipped with a line, the run's results stay.
    EXPECT_TRUE(logged(engine::Log::Level::Info, "no TamriSdk"));
}

}  // namespace
