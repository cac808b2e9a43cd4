/*
 * Plays scripted ad results through QVAdmobManager and QVVideoManager and counts what reaches the
 * subscribers of the video events. The callbacks raise three file-level counters, which SetUp
 * zeroes along with the game state, so no test inherits counts from the one before. One test
 * installs a scripted network before the Init calls and decides how each video ends; the other
 * keeps the desktop network and expects no event at all.
 */
#include <gtest/gtest.h>

#include "game/services/QVAdmobManager.hpp"
#include "game/services/QVVideoManager.hpp"
#include "tests/game/services/ScriptedSdk.hpp"
#include "tests/support/GameState.hpp"

namespace game::testing {
namespace {

int completed = 0, closed = 0, failed = 0;
void onCompleted() {
    ++completed;
}
void onClosed() {
    ++closed;
}
void onFailed() {
    ++failed;
}

// The facades unconnected, without subscribers, on the desktop network; the counts at zero.
class AdFacade : public ::testing::Test {
  protected:
    void SetUp() override {
        testsupport::resetGameState();
        completed = closed = failed = 0;
    }
};

TEST_F(AdFacade, AProvidersVideoResultReachesTheVideoManagersSubscribersOnce) {
    auto& network = ScriptedAdNetwork::install();
    QVAdmobManager::Init(nullptr);
    QVAdmobManager::Init(nullptr);  // a second Init connects the provider once all the same
    QVVideoManager::Init();
    QVVideoManager::videoCompleted.subscribe(&onCompleted);
    QVVideoManager::videoClosed.subscribe(&onClosed);
    QVVideoManager::videoFailed.subscribe(&onFailed);

    EXPECT_FALSE(QVVideoManager::IsVideoAvailable());
    QVVideoManager::RequestVideo();
    EXPECT_EQ(network.videoRequests, 1);
    // A show uses the loaded video up, so this flag has to be set again before each later show
    // that should do something.
    network.videoLoaded = true;
    EXPECT_TRUE(QVVideoManager::IsVideoAvailable());
    QVVideoManager::DisplayAd();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(closed, 1);
    QVVideoManager::DisplayAd();  // nothing loaded any more
    EXPECT_EQ(completed, 1);

    network.videoLoaded = true;
    // The counts add up over the whole test: ClosedEarly takes closed from 1 to 2, then Failed
    // raises failed to 1 and leaves the other two alone.
    network.videoEnd = ScriptedAdNetwork::End::ClosedEarly;
    QVVideoManager::DisplayAd();
    network.videoLoaded = true;
    network.videoEnd = ScriptedAdNetwork::End::Failed;
    QVVideoManager::DisplayAd();
    EXPECT_EQ(completed, 1) << "closed early or failed pays nothing";
    EXPECT_EQ(closed, 2);
    EXPECT_EQ(failed, 1);

    network.interstitialLoaded = true;
    EXPECT_TRUE(QVAdmobManager::HasCachedInsterstitial());
    QVAdmobManager::ShowTopBanner();
    QVAdmobManager::HideBanner();
    EXPECT_EQ(network.banners, 1);
    EXPECT_EQ(network.bannerHides, 1);
}

TEST_F(AdFacade, TheDesktopNetworkHasNothingReadyAndRaisesNothing) {
    QVAdmobManager::Init(nullptr);
    QVVideoManager::Init();
    QVVideoManager::videoCompleted.subscribe(&onCompleted);
    QVVideoManager::RequestVideo();
    QVVideoManager::DisplayAd();
    QVAdmobManager::RequestInterstitial();
    EXPECT_FALSE(QVVideoManager::IsVideoAvailable());
    EXPECT_FALSE(QVAdmobManager::HasCachedInsterstitial());
    EXPECT_EQ(completed, 0);
}

}  // namespace
}  // namespace game::testing
