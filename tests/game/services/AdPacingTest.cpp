/*
 * Steps a simulated clock and checks how the pop-up ads and the video button are held back over
 * time. AdOrganizer's timer feeds the canShowAds gate, PopupAdManager asks that gate and counts
 * the requests it lets through, and VideoTimer runs a separate countdown of its own. All of this
 * state is static, so the tests read it directly from the classes. The flags are recomputed only
 * while the runner steps, which is why a changed timer shows in its flag one step later.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.hpp"
#include "engine/scene/World.hpp"
#include "game/services/AdOrganizer.hpp"
#include "game/services/PopupAdManager.hpp"
#include "game/services/VideoTimer.hpp"
#include "tests/game/services/ScriptedSdk.hpp"
#include "tests/game/services/ServicesFixture.hpp"

namespace game::testing {
namespace {

class AdPacing : public ServicesTest {
  protected:
    void SetUp() override {
        ServicesTest::SetUp();
        network = &ScriptedAdNetwork::install();
    }
    void loadPacing() { load(objects(object("AdOrganizer", R"({"type": "AdOrganizer"})"))); }
    // Set in SetUp before each test body, which scripts the network's flags and reads its counters
    // through this pointer.
    ScriptedAdNetwork* network = nullptr;
};

TEST_F(AdPacing, RefusedUntilAnAdOrganizerStartsThenGatedByTheClock) {
    PopupAdManager::ShowPopupAd();
    EXPECT_EQ(PopupAdManager::adCounter, 0) << "no AdOrganizer: refused, not counted";

    loadPacing();
    runner.step(3);  // start and the first physics steps
    EXPECT_FALSE(AdOrganizer::canShowAds) << "the clock starts at 10, the gate opens above 40";
    network->interstitialLoaded = true;
    PopupAdManager::ShowPopupAd();
    EXPECT_EQ(PopupAdManager::adCounter, 0);

    // The clock starts at 10, so 29 s bring it to about 39, still shut; the next 1.5 s bring it to
    // about 40.5, just past the limit of 40.
    runner.stepSeconds(29.0f);
    EXPECT_FALSE(AdOrganizer::canShowAds);
    runner.stepSeconds(1.5f);
    EXPECT_TRUE(AdOrganizer::canShowAds) << "a little over 30 s after start";
    PopupAdManager::ShowPopupAd();
    EXPECT_EQ(network->interstitialShows, 1);
    // A shown ad puts the clock back to 0 and not to the starting 10, so the next wait is about 40
    // s instead of 30.
    EXPECT_EQ(AdOrganizer::adTimer, 0.0f);
    EXPECT_TRUE(AdOrganizer::canShowAds) << "recomputed only at the next physics step";
    PopupAdManager::ShowPopupAd();
    EXPECT_EQ(network->interstitialShows, 2) << "a second request before that step passes too";
    runner.step();
    EXPECT_FALSE(AdOrganizer::canShowAds);
}

TEST_F(AdPacing, EveryFourthCountedRequestAfterTheFirstFourShowsNothing) {
    loadPacing();
    network->interstitialLoaded = true;
    std::vector<int> shownAt;
    for (int request = 1; request <= 9; ++request) {
        // The clock needs more than 40 s from 0, so after 41 s the gate is open for each request.
        // A request that shows nothing can then only be the counter's doing.
        runner.stepSeconds(41.0f);
        int before = network->interstitialShows;
        PopupAdManager::ShowPopupAd();
        if (network->interstitialShows > before) shownAt.push_back(request);
        EXPECT_EQ(PopupAdManager::nextAdType, 0) << "always 0 between requests";
    }
    // Requests 1 to 4 show an ad, 5 shows none, 6 to 8 show again and 9 shows none. The counter
    // stands at 1 after nine requests, so it starts over along the way instead of growing.
    EXPECT_EQ(shownAt, (std::vector<int>{1, 2, 3, 4, 6, 7, 8}));
    EXPECT_EQ(PopupAdManager::adCounter, 1);
}

TEST_F(AdPacing, RequestsAskForOneCacheOneAndAHalfSecondsAfterTheNextPhysicsStep) {
    loadPacing();
    runner.step();
    // Just longer than the 1.5 s delay, so the request made at the start has gone out.
    runner.stepSeconds(1.6f);
    EXPECT_EQ(network->interstitialRequests, 1) << "the start asks for the first one";
    runner.stepSeconds(30.0f);
    ASSERT_TRUE(AdOrganizer::canShowAds);
    PopupAdManager::ShowPopupAd();  // nothing cached: counted, clock unchanged
    PopupAdManager::ShowPopupAd();
    EXPECT_EQ(PopupAdManager::adCounter, 2);
    EXPECT_EQ(network->interstitialShows, 0);
    // 1.4 s stays short of the 1.5 s delay, and the 0.2 s that follow pass it. A routine for each
    // of the two requests would bring the total to 3 instead of 2.
    runner.stepSeconds(1.4f);
    EXPECT_EQ(network->interstitialRequests, 1);
    runner.stepSeconds(0.2f);
    EXPECT_EQ(network->interstitialRequests, 2) << "two requests, one caching routine";
}

TEST_F(AdPacing, TheClockStandsStillWhileTheGameIsFrozen) {
    loadPacing();
    runner.step(3);
    // At this scale 60 s of frames add only about 0.00006 s of game time, so the clock stays near
    // 10 instead of reaching 70.
    engine::Time::setTimeScale(1e-6f);
    runner.stepSeconds(60.0f);
    EXPECT_FALSE(AdOrganizer::canShowAds);
    EXPECT_LT(AdOrganizer::adTimer, 10.1f);
}

TEST_F(AdPacing, ASecondAdOrganizerAndASecondVideoTimerRemoveThemselves) {
    const std::string scene = objects(object("AdOrganizer", R"({"type": "AdOrganizer"})") + "," +
                                      object("VideoTimer", R"({"type": "VideoTimer"})"));
    load(scene, "first");
    runner.stepSeconds(5.0f);
    // The cooldown is started before the second load, so a second VideoTimer that began afresh
    // would be seen in timeLeft or in an open flag.
    VideoTimer::TimeUp();
    runner.stepSeconds(1.0f);
    const float clock = AdOrganizer::adTimer;
    const float cooldown = VideoTimer::timeLeft;

    load(scene, "again");
    runner.stepSeconds(1.0f);
    auto& world = engine::World::current();
    EXPECT_EQ(world.findAllOfType<AdOrganizer>().size(), 1u);
    EXPECT_EQ(world.findAllOfType<VideoTimer>().size(), 1u);
    // One second passes after the second load: a single live organizer adds 1 to the clock, while
    // two working on the same static timer would add 2.
    EXPECT_NEAR(AdOrganizer::adTimer, clock + 1.0f, 0.05f) << "neither reset nor advanced twice";
    EXPECT_NEAR(VideoTimer::timeLeft, cooldown - 1.0f, 0.05f);
    EXPECT_FALSE(VideoTimer::canShowVideo);
}

TEST_F(AdPacing, VideoCooldownRunsThirtyPointNineSecondsFromTheNextFrame) {
    load(objects(object("VideoTimer", R"({"type": "VideoTimer"})")));
    EXPECT_FALSE(VideoTimer::canShowVideo) << "false until a VideoTimer starts";
    runner.step();
    EXPECT_TRUE(VideoTimer::canShowVideo);
    VideoTimer::TimeUp();
    EXPECT_EQ(VideoTimer::timeLeft, 30.9f);
    EXPECT_TRUE(VideoTimer::canShowVideo) << "until the next frame step";
    runner.step();
    EXPECT_FALSE(VideoTimer::canShowVideo);
    runner.stepSeconds(20.0f);
    VideoTimer::TimeUp();  // restarts a running cooldown
    // Without the restart the first cooldown would have ended after 30.9 s, well before this
    // point. With it, 30 s leave about 0.9 s, and one more second takes timeLeft below 0.
    runner.stepSeconds(30.0f);
    EXPECT_FALSE(VideoTimer::canShowVideo);
    runner.stepSeconds(1.0f);
    EXPECT_TRUE(VideoTimer::canShowVideo);
    EXPECT_LT(VideoTimer::timeLeft, 0.0f);
}

}  // namespace
}  // namespace game::testing
