/*
 * Tests the TamriSdk bridge against scripted SDKs: its single instance, interstitials, toasts,
 * store page, rewarded videos and the cooldown between them. Doubles have to be installed before
 * loadBridge, because the bridge creates its ad clients and initializes the video service as it
 * starts. After that a test calls the bridge, plays the platform's part by setting flags, raising
 * events or running posted work, and reads the recorded requests. Exact call lists and counters
 * are compared, so an additional request fails a test too.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/Preferences.hpp"
#include "engine/scene/World.hpp"
#include "game/services/QuitGameNormal.hpp"
#include "game/services/ServiceSettings.hpp"
#include "game/services/TamriSdk.hpp"
#include "tests/game/services/ScriptedSdk.hpp"
#include "tests/game/services/ServicesFixture.hpp"

namespace game::testing {
namespace {

using Clock = std::chrono::system_clock;

class Bridge : public ServicesTest {
  protected:
    // The step after loading lets the bridge start. The object is called "Sdk" in the scene on
    // purpose, so that a test can see the bridge rename it.
    void loadBridge(const std::string& name = "scene") {
        load(objects(object("Sdk", R"({"type": "TamriSdk"})")), name);
        runner.step();
    }
};

TEST_F(Bridge, OneBridgePerRunNamedTamriSdkAndInstanceNeverCreatesOne) {
    EXPECT_EQ(TamriSdk::Instance(), nullptr);
    EXPECT_EQ(engine::World::current().objectCount(), 0u) << "Instance made nothing";
    loadBridge("first");
    TamriSdk* first = TamriSdk::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->object().name(), "TamriSdk");
    EXPECT_TRUE(TamriSdk::IsAdInitDone);

    // The first bridge survives this load, so for a moment there are two; after the step only the
    // first may remain.
    loadBridge("second");
    EXPECT_EQ(TamriSdk::Instance(), first);
    EXPECT_EQ(engine::World::current().findAllOfType<TamriSdk>().size(), 1u)
        << "the later bridge removed itself";
}

TEST_F(Bridge, DesktopHasNoInterstitialClientAndNoToast) {
    auto& ads = ScriptedMobileAds::install();
    loadBridge();
    // No Android double is installed here, so this call and the toast must return quietly without
    // a client to work with.
    TamriSdk::Instance()->ShowInterstitial();
    TamriSdk::showToast("hello");
    EXPECT_EQ(ads.interstitialsMade, 0) << "not Android: no interstitial client";
    ASSERT_TRUE(ads.video) << "the rewarded-video client is made on every platform";
    // This load comes from the start itself, as nothing in the test asks for a video.
    EXPECT_EQ(ads.video->loads, 1);
    EXPECT_EQ(ads.video->lastId, ServiceSettings::kSdkRewardedVideoId);
}

TEST_F(Bridge, AndroidInterstitialLoadsOnFirstAskShowsOnceLoadedAndReloadsWhenClosed) {
    ScriptedAndroidBridge::install();
    auto& ads = ScriptedMobileAds::install();
    loadBridge();
    TamriSdk* sdk = TamriSdk::Instance();
    ASSERT_TRUE(ads.interstitial);
    EXPECT_EQ(ads.interstitial->adUnitId, ServiceSettings::kSdkInterstitialId);
    EXPECT_EQ(ads.interstitial->loads, 0) << "nothing is loaded at start";

    sdk->ShowInterstitial();
    EXPECT_EQ(ads.interstitial->loads, 1);
    EXPECT_TRUE(ads.interstitial->lastRequestEmpty);
    // loaded is still false, so the bridge sends another request and does not wait for the first:
    // the count goes from 1 to 2.
    sdk->ShowInterstitial();
    EXPECT_EQ(ads.interstitial->loads, 2) << "asked again while the load is under way";
    ads.interstitial->loaded = true;
    // The double clears loaded as it shows, so the close below finds no ad in stock and has to
    // bring load number 3.
    sdk->ShowInterstitial();
    EXPECT_EQ(ads.interstitial->shows, 1);
    ads.interstitial->close();
    EXPECT_EQ(ads.interstitial->loads, 3) << "the next one loads at once";

    sdk->OnInit();  // a second start step does not start the ad services again
    EXPECT_EQ(ads.interstitialsMade, 1);
    // With the handler subscribed twice, this one close would bring the count from 3 to 5.
    ads.interstitial->close();
    EXPECT_EQ(ads.interstitial->loads, 4) << "the closed handler is subscribed once";
}

TEST_F(Bridge, ToastIsPostedToTheInterfaceThreadAndReleasesItsReferences) {
    auto& android = ScriptedAndroidBridge::install();
    TamriSdk::showToast("");
    ASSERT_EQ(android.posted.size(), 1u) << "posted, also for an empty text";
    // Must finish before the list is compared: the runnable keeps activity #2 alive, and its
    // release is listed only once the runnable has gone.
    android.runUiThread();
    // References #1 and #2 are made by showToast itself, #3 and #4 by the runnable. The class #1
    // is released as soon as the work is posted, while the rest go in reverse order of creation.
    EXPECT_EQ(android.calls, (std::vector<std::string>{
                                 "findClass(org.offroadhaul.engine.PlayerActivity)",
                                 "getStatic(#1,currentActivity)",
                                 "runOnUiThread(#2)",
                                 "release #1",
                                 "findClass(android.widget.Toast)",
                                 "makeText(#3,#2,'',1)",
                                 "show(#4)",
                                 "release #4",
                                 "release #3",
                                 "release #2",
                             }));

    android.calls.clear();
    // Numbering goes on after the clear: class #5, activity #6, then the Toast class #7 and the
    // toast #8, whose show throws. That is why release #7 is looked for below.
    android.failOn = "show";
    TamriSdk::showToast("x");
    EXPECT_THROW(android.runUiThread(), std::runtime_error) << "passed on to whoever runs the runnable";
    EXPECT_NE(std::find(android.calls.begin(), android.calls.end(), "release #7"), android.calls.end())
        << "the Toast class is released also when a call failed";
}

TEST_F(Bridge, TheStudioPageOpensThroughTheEnginesAddressOpening) {
    OpenedUrls urls;
    loadBridge();
    TamriSdk::Instance()->OpenMoreGame();
    // Stops the test here if nothing was opened, since the next check reads the first command.
    ASSERT_EQ(urls.commands.size(), 1u);
    EXPECT_EQ(urls.commands[0],
              (std::vector<std::string>{"xdg-open", std::string(ServiceSettings::kStoreDeveloperUrl) +
                                                        ServiceSettings::kDeveloperName}));
}

TEST_F(Bridge, OnQuitGameWithoutAQuitDialogLogsAndGoesOn) {
    loadBridge();
    TamriSdk::Instance()->OnQuitGame();
    EXPECT_TRUE(logged(engine::Log::Level::Warning, "there is no QuitGameNormal"));
}

TEST_F(Bridge, ShowVideoAdPrefersTheVideoAdsServiceThenTheMobileAdsClientThenToasts) {
    auto& android = ScriptedAndroidBridge::install();
    auto& ads = ScriptedMobileAds::install();
    auto& videoAds = ScriptedVideoAds::install();
    loadBridge();
    EXPECT_EQ(videoAds.gameId, ServiceSettings::kVideoAdsGameId);
    EXPECT_FALSE(videoAds.testMode);
    int finished = 0, other = 0;

    // Both sources are ready at this point, so the zero shows of the mobile-ads client prove a
    // preference and not a lack of choice.
    videoAds.readyZone = "rewardedVideo";
    ads.video->loaded = true;
    TamriSdk::ShowVideoAd([&] { ++finished; });
    EXPECT_EQ(videoAds.shownZones, (std::vector<std::string>{"rewardedVideo"}));
    EXPECT_EQ(ads.video->shows, 0) << "the mobile-ads client is not asked";
    videoAds.deliver(sdk::VideoAds::ShowResult::Finished);
    EXPECT_EQ(finished, 1);

    // The service is no longer ready, but the mobile-ads video still is, since it has not been
    // shown yet. Showing it clears its flag, which sets up the third case.
    videoAds.readyZone.clear();
    TamriSdk::ShowVideoAd([&] { ++other; });
    EXPECT_EQ(ads.video->shows, 1);
    ads.video->rewarded.raise(sdk::Reward{"coins", 1});
    EXPECT_EQ(other, 1) << "the reward runs the last mobile-ads callback";

    // Read just before the call, so that loads requested earlier do not count.
    const int loads = ads.video->loads;
    TamriSdk::ShowVideoAd([&] { ++other; });
    EXPECT_EQ(ads.video->loads, loads + 1) << "none loaded: a load request";
    android.runUiThread();
    // #3 and #2 fit only because this is the first toast of the test; references made earlier
    // would shift the numbers.
    EXPECT_NE(std::find(android.calls.begin(), android.calls.end(),
                        "makeText(#3,#2,'Sorry,video is not ready ,please wait !',1)"),
              android.calls.end())
        << ::testing::PrintToString(android.calls);
}

TEST_F(Bridge, ShowResultsRunTheirCallbackThenTheContinueOne) {
    auto& videoAds = ScriptedVideoAds::install();
    loadBridge();
    struct Case {
        sdk::VideoAds::ShowResult result;
        const char* expected;
        engine::Log::Level level;
        const char* log;
    };
    const Case cases[] = {
        {sdk::VideoAds::ShowResult::Failed, "failed,continue", engine::Log::Level::Error,
         "The ad failed to be shown."},
        {sdk::VideoAds::ShowResult::Skipped, "skipped,continue", engine::Log::Level::Warning,
         "The ad was skipped before reaching the end."},
        {sdk::VideoAds::ShowResult::Finished, "finished,continue", engine::Log::Level::Info,
         "The ad was successfully shown."},
    };
    videoAds.readyDefault = true;
    for (const Case& c : cases) {
        std::string got;
        // Builds a callback that appends its name, with a comma before all but the first. Running
        // "failed" and then "continue" gives "failed,continue", so the string shows the order as
        // well as which ones ran.
        auto note = [&got](const char* what) {
            return [&got, what] { got += got.empty() ? what : std::string(",") + what; };
        };
        TamriSdk::ShowAd("", note("finished"), note("skipped"), note("failed"), note("continue"));
        // The callbacks refer to got, which lives for one pass of the loop, so the result is
        // delivered within the same pass.
        videoAds.deliver(c.result);
        EXPECT_EQ(got, c.expected);
        EXPECT_TRUE(logged(c.level, c.log)) << c.log;
    }

    videoAds.readyDefault = false;
    int runs = 0;
    // With no ad ready not even the continue callback runs, so a caller cannot count on it to go
    // on.
    TamriSdk::ShowAd("", nullptr, nullptr, nullptr, [&] { ++runs; });
    EXPECT_TRUE(logged(engine::Log::Level::Warning,
                       "Unable to show ad. The ad placement zone default is not ready."));
    EXPECT_EQ(runs, 0);
}

TEST_F(Bridge, CooldownTextShowsMinutesAndSecondsOfTheSpan) {
    // Held by the test and moved by hand; the clock lambda refers to this variable and so sees
    // each change.
    Clock::time_point now = Clock::from_time_t(1'800'000'000);
    TamriSdk::clock = [&now] { return now; };
    struct Case {
        std::chrono::seconds left;
        const char* text;
    };
    // Hours are dropped: 3605 s is 1 h 0 min 5 s and gives "00:05", while 187 s is 3 min 7 s. A
    // span in the past is cut toward zero, so -65 s becomes -1 min and -5 s, each with its own
    // sign.
    const Case cases[] = {{std::chrono::seconds(3605), "00:05"},
                          {std::chrono::seconds(187), "03:07"},
                          {std::chrono::seconds(-65), "-01:-05"},
                          {std::chrono::seconds(0), "00:00"}};
    for (const Case& c : cases) {
        TamriSdk::nextWatchDateTime = now + c.left;
        EXPECT_EQ(TamriSdk::GetCoolingDownTime(), c.text);
    }
    TamriSdk::nextWatchDateTime = now;
    EXPECT_FALSE(TamriSdk::IsCoolingDownOver()) << "at the very moment it is not over";
    // The comparison is strict, so one millisecond past the end is enough.
    now += std::chrono::milliseconds(1);
    EXPECT_TRUE(TamriSdk::IsCoolingDownOver());

    TamriSdk::SetLastWatchTime();
    Clock::time_point stored;
    ASSERT_TRUE(TamriSdk::parseDateTime(engine::Preferences::getString("watchVideoTime"), stored));
    // now stands 1 ms past a whole second, so text kept to the second cannot match 3,600,000 ms
    // exactly; the tolerance is one second.
    EXPECT_NEAR(double(std::chrono::duration_cast<std::chrono::milliseconds>(stored - now).count()), 3600e3,
                1000.0)
        << "stored to the second";
    EXPECT_FALSE(TamriSdk::IsCoolingDownOver());
    // The lambda refers to the local now, so it is removed before that variable ends.
    TamriSdk::clock = nullptr;
}

TEST_F(Bridge, AnUnreadableStoredCooldownEndCountsAsMissing) {
    // Written before the bridge loads, since the stored end is read during its start.
    engine::Preferences::setString("watchVideoTime", "31.12.2026 kaputt");
    auto& ads = ScriptedMobileAds::install();
    loadBridge();
    EXPECT_TRUE(logged(engine::Log::Level::Warning, "is not a date and time"));
    EXPECT_TRUE(ads.video) << "the ad services' start went on";
    runner.step();
    EXPECT_TRUE(TamriSdk::IsCoolingDownOver());
}

}  // namespace
}  // namespace game::testing
