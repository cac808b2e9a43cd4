/*
 * Checks the two ad facades and the games service client as they behave on a desktop, with no ad
 * provider behind them. Ad events travel in one direction: they are raised on QVAdmobManager,
 * passed on by QVVideoManager once its Init has run, and end in the plain functions here that note
 * their names in a shared list. The games service is reached through one accessor, whose client
 * can be swapped for a scripted one and back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/services/QVAdmobManager.hpp"
#include "game/services/QVVideoManager.hpp"
#include "sdk/DesktopGamesService.hpp"
#include "sdk/GamesService.hpp"
#include "tests/game/boot/ScriptedGamesService.hpp"
#include "tests/support/GameState.hpp"

using game::QVAdmobManager;
using game::QVVideoManager;

namespace {

// At file scope because the handlers are plain functions with no object to carry state. The order
// of entries is the order of the calls, and SetUp empties the list for each test.
std::vector<std::string> calls;
void completed() {
    calls.push_back("completed");
}
void closed() {
    calls.push_back("closed");
}
void failed() {
    calls.push_back("failed");
}

// The facades and the games client as a fresh process has them: no ids, no subscribers, the desktop
// stand-ins.
class AdFacades : public ::testing::Test {
  protected:
    void SetUp() override {
        testsupport::resetGameState();
        calls.clear();
    }
};
using GamesServiceClient = AdFacades;

TEST_F(AdFacades, NothingIsReadyAndIdsAreEmptyUntilInit) {
    EXPECT_TRUE(QVAdmobManager::APP_ID.empty());
    EXPECT_TRUE(QVAdmobManager::BANNER_ID.empty());
    EXPECT_TRUE(QVAdmobManager::INTERSTITIAL_ID.empty());
    EXPECT_TRUE(QVAdmobManager::REWARDED_ID.empty());
    // No host object is needed for the ids to be filled in.
    QVAdmobManager::Init(nullptr);
    EXPECT_NE(QVAdmobManager::APP_ID.find('~'), std::string::npos) << "application id: publisher~number";
    EXPECT_NE(QVAdmobManager::REWARDED_ID.find('/'), std::string::npos) << "ad-unit id: publisher/number";
    EXPECT_FALSE(QVAdmobManager::HasCachedInsterstitial());
    EXPECT_FALSE(QVAdmobManager::IsVideoAvailable());
    EXPECT_FALSE(QVVideoManager::IsVideoAvailable());
}

TEST_F(AdFacades, VideoEventsAreForwardedOncePerInitAndOnlyToSubscribers) {
    QVVideoManager::videoCompleted.subscribe(&completed);
    QVVideoManager::videoClosed.subscribe(&closed);
    QVVideoManager::RequestVideo();
    QVVideoManager::DisplayAd();
    EXPECT_TRUE(calls.empty()) << "without a provider a shown video never completes";

    // Raised on the source facade while a handler waits on the other one, so an entry would mean
    // that the two were already linked.
    QVAdmobManager::videoCompleted.raise();
    EXPECT_TRUE(calls.empty()) << "before Init nothing forwards";
    QVVideoManager::Init();
    QVAdmobManager::videoCompleted.raise();
    QVAdmobManager::videoClosed.raise();
    QVAdmobManager::videoFailed.raise();  // no subscriber: nothing happens
    EXPECT_EQ(calls, (std::vector<std::string>{"completed", "closed"}));

    calls.clear();
    // Each Init adds one more link between the facades, so from here on a single raise arrives
    // twice. Code that counts rewards must keep to one Init.
    QVVideoManager::Init();
    QVAdmobManager::videoCompleted.raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"completed", "completed"})) << "a second Init forwards twice";

    calls.clear();
    QVVideoManager::videoFailed.subscribe(&failed);
    QVVideoManager::videoCompleted.unsubscribe(&failed);  // never subscribed there: unchanged
    QVVideoManager::videoCompleted.unsubscribe(&completed);
    QVAdmobManager::videoCompleted.raise();
    QVAdmobManager::videoFailed.raise();
    // The completed event has lost its handler and leaves no entry. The failed event arrives twice
    // because the links of both Init calls are still in place.
    EXPECT_EQ(calls, (std::vector<std::string>{"failed", "failed"}));
}

TEST_F(GamesServiceClient, DesktopIsNeverSignedInAndTestsCanScriptIt) {
    sdk::GamesService& desktop = sdk::GamesService::instance();
    EXPECT_NE(dynamic_cast<sdk::DesktopGamesService*>(&desktop), nullptr);
    int results = 0;
    // One counter listens to both outcomes, so a total of zero rules out a success as well as a
    // failure.
    struct Counter {
        int* n;
        void on(std::string) { ++*n; }
    } counter{&results};
    sdk::GamesService::signInSucceeded.subscribe(&counter, &Counter::on);
    sdk::GamesService::signInFailed.subscribe(&counter, &Counter::on);
    desktop.signIn();
    desktop.submitScore("board", 10, "");
    desktop.unlockAchievement("a", true);
    desktop.showLeaderboard("board");
    desktop.showAchievements();
    EXPECT_FALSE(desktop.isSignedIn());
    EXPECT_EQ(results, 0) << "the desktop client never reports a sign-in result";

    auto& scripted = game::testing::ScriptedGamesService::install();
    EXPECT_EQ(&sdk::GamesService::instance(), &scripted);
    // Set on the double but read back through the accessor, which shows that callers really reach
    // the installed client.
    scripted.signedIn = true;
    EXPECT_TRUE(sdk::GamesService::instance().isSignedIn());
    // Installing null takes the double out of use, so its signedIn value of true is no longer
    // seen. The accessor owned the double, so the reference to it must not be used after this.
    sdk::GamesService::install(nullptr);
    EXPECT_FALSE(sdk::GamesService::instance().isSignedIn());
}

}  // namespace
