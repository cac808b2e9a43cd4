/*
 * Scripted doubles for the Android bridge, mobile ads, video ads and the ad network let a test
 * choose the answers and read back the requests. The static install() of each hands ownership to
 * the matching sdk facade and returns a reference, through which the test sets fields and reads
 * counters and lists. In the first three nothing finishes by itself: the test runs posted work,
 * sets loaded flags, raises events or delivers a result. The ad network double instead raises its
 * video events inside the show call. OpenedUrls works by lifetime, holding the address opener from
 * constructor to destructor.
 */
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Application.hpp"
#include "sdk/AdNetwork.hpp"
#include "sdk/AndroidBridge.hpp"
#include "sdk/MobileAds.hpp"
#include "sdk/VideoAds.hpp"

namespace game::testing {

// Doubles of the platform SDKs whose answers the test sets; each records what it was asked, in order.

// An Android side: every reference it hands out is numbered; `calls` lists "method(args)" and
// "release #n"; a method named in `failOn` throws.
class ScriptedAndroidBridge : public sdk::AndroidBridge {
  public:
    bool isAndroid() const override { return android; }
    sdk::AndroidRef findClass(const std::string& name) override { return ref("findClass(" + name + ")"); }
    sdk::AndroidRef getStaticObject(const sdk::AndroidRef& cls, const std::string& field) override {
        return ref("getStatic(#" + std::to_string(cls.id()) + "," + field + ")");
    }
    sdk::AndroidRef callObject(const sdk::AndroidRef& target, const std::string& method) override {
        return ref(method + "(#" + std::to_string(target.id()) + ")");
    }
    std::string callString(const sdk::AndroidRef& target, const std::string& method) override {
        record(method + "(#" + std::to_string(target.id()) + ")");
        return packageName;
    }
    void callVoid(const sdk::AndroidRef& target, const std::string& method) override {
        record(method + "(#" + std::to_string(target.id()) + ")");
    }
    sdk::AndroidRef callStaticObject(const sdk::AndroidRef& cls, const std::string& method,
                                     const sdk::AndroidRef& ctx, const std::string& text,
                                     int number) override {
        // All arguments go into the text, references by number and the string in quotes:
        // makeText(#3,#2,'',1) has class 3, context 2, an empty string and the number 1.
        return ref(method + "(#" + std::to_string(cls.id()) + ",#" + std::to_string(ctx.id()) + ",'" + text +
                   "'," + std::to_string(number) + ")");
    }
    void runOnUiThread(const sdk::AndroidRef& activity, std::function<void()> runnable) override {
        // Recorded before queuing, so when failOn names this method nothing is posted.
        record("runOnUiThread(#" + std::to_string(activity.id()) + ")");
        posted.push_back(std::move(runnable));
    }
    // Goes straight into calls and not through record, so failOn cannot make a release throw, and
    // releases made after a failed call are still listed.
    void release(int id) override { calls.push_back("release #" + std::to_string(id)); }

    // Runs the posted runnables as the interface thread would.
    void runUiThread() {
        // Takes the whole queue first, so a runnable that posts another adds to a fresh list and
        // not to the vector being walked; the new one waits for the next call. An exception from a
        // runnable leaves this method, and those behind it are dropped.
        auto work = std::move(posted);
        posted.clear();
        for (auto& r : work)
            r();
    }

    static ScriptedAndroidBridge& install() {
        auto made = std::make_unique<ScriptedAndroidBridge>();
        // Taken before the move, since made is null afterwards; the object itself keeps its
        // address. The reference is good for as long as the installed double lives.
        auto& ref = *made;
        sdk::AndroidBridge::install(std::move(made));
        return ref;
    }

    bool android = true;
    std::string packageName = "com.offroadhaul.game";
    // Compared as a prefix of the recorded text: "show" hits show(#4), but also a call whose name
    // merely begins with show. Empty means that no call fails.
    std::string failOn;
    std::vector<std::string> calls;
    std::vector<std::function<void()>> posted;

  private:
    void record(const std::string& call) {
        // Listed before the throw, so a failed call still appears in calls.
        calls.push_back(call);
        if (!failOn.empty() && call.rfind(failOn, 0) == 0) throw std::runtime_error(failOn + " failed");
    }
    sdk::AndroidRef ref(const std::string& call) {
        record(call);
        // Numbers start at 1. A failing record throws first and uses up none, and clearing calls
        // does not restart the count.
        return makeRef(++next_);
    }
    int next_ = 0;
};

// A mobile-ads plugin whose loads finish when the test says so.
class ScriptedMobileAds : public sdk::MobileAds {
  public:
    struct Interstitial : sdk::InterstitialAd {
        void loadAd(const sdk::AdRequest& r) override {
            // Counts the request but leaves loaded alone; the test sets that flag to let the load
            // finish.
            ++loads;
            lastRequestEmpty = r.empty();
        }
        bool isLoaded() const override { return loaded; }
        void show() override {
            ++shows;
            // A shown ad is used up, so the next show needs the flag set again. No event is raised
            // here; adClosed comes from close().
            loaded = false;
        }
        // The player closes the shown interstitial.
        void close() { adClosed.raise(); }
        std::string adUnitId;
        bool loaded = false, lastRequestEmpty = false;
        int loads = 0, shows = 0;
    };
    struct Video : sdk::RewardBasedVideoAd {
        void loadAd(const sdk::AdRequest&, const std::string& id) override {
            ++loads;
            lastId = id;
        }
        bool isLoaded() const override { return loaded; }
        void show() override {
            ++shows;
            loaded = false;
        }
        bool loaded = false;
        int loads = 0, shows = 0;
        std::string lastId;
    };

    std::shared_ptr<sdk::InterstitialAd> createInterstitial(const std::string& id) override {
        // Shared with the caller, so flags the test sets here are seen by the code that asked for
        // the client. A second creation replaces this pointer, which interstitialsMade reveals.
        interstitial = std::make_shared<Interstitial>();
        interstitial->adUnitId = id;
        ++interstitialsMade;
        return interstitial;
    }
    std::shared_ptr<sdk::RewardBasedVideoAd> createRewardBasedVideo() override {
        video = std::make_shared<Video>();
        return video;
    }

    static ScriptedMobileAds& install() {
        auto made = std::make_unique<ScriptedMobileAds>();
        auto& ref = *made;
        sdk::MobileAds::install(std::move(made));
        return ref;
    }

    // Both stay null until a client is asked for, so a null check tells whether that happened.
    std::shared_ptr<Interstitial> interstitial;
    std::shared_ptr<Video> video;
    int interstitialsMade = 0;
};

// A video-ads service with chosen ready zones; a show waits until the test delivers its result.
class ScriptedVideoAds : public sdk::VideoAds {
  public:
    void initialize(const std::string& id, bool test) override {
        gameId = id;
        testMode = test;
        initialized = true;
    }
    bool isReady(const std::optional<std::string>& zone) const override {
        // A named zone is compared with the single readyZone; readyDefault answers only calls
        // without a zone.
        return zone ? readyZone == *zone : readyDefault;
    }
    void show(const std::optional<std::string>& zone, ShowOptions options) override {
        shownZones.push_back(zone.value_or("<default>"));
        // Only the result callback is kept, and another show before deliver replaces it.
        pending = std::move(options.resultCallback);
    }
    bool isShowing() const override { return bool(pending); }
    bool isSupported() const override { return true; }
    bool isInitialized() const override { return initialized; }
    void deliver(ShowResult result) {
        // Taken out before it runs, so the callback sees isShowing() as false and may start
        // another show without having its new pending wiped. A second deliver with no show between
        // does nothing.
        auto callback = std::move(pending);
        pending = nullptr;
        if (callback) callback(result);
    }

    static ScriptedVideoAds& install() {
        auto made = std::make_unique<ScriptedVideoAds>();
        auto& ref = *made;
        sdk::VideoAds::install(std::move(made));
        return ref;
    }

    std::string readyZone;
    bool readyDefault = false;
    std::string gameId;
    // testMode starts true so that a test can see an initialize call that passed false.
    bool testMode = true, initialized = false;
    std::vector<std::string> shownZones;
    std::function<void(ShowResult)> pending;
};

// An ad network behind the facades: loaded flags set by the test; a shown video ends as `videoEnd` says.
class ScriptedAdNetwork : public sdk::AdNetwork {
  public:
    enum class End { WatchedToEnd, ClosedEarly, Failed, Never };
    void showTopBanner() override { ++banners; }
    void hideBanner() override { ++bannerHides; }
    void requestInterstitial() override { ++interstitialRequests; }
    bool isInterstitialLoaded() const override { return interstitialLoaded; }
    void showInterstitial() override { ++interstitialShows; }
    void requestRewardedVideo() override { ++videoRequests; }
    bool isRewardedVideoLoaded() const override { return videoLoaded; }
    void showRewardedVideo() override {
        // Counts the request even when nothing is loaded, so videoShows is the number of asks, not
        // of videos played.
        ++videoShows;
        if (!videoLoaded) return;
        // Cleared before the events, so a handler that sets the flag for a next video keeps its
        // value.
        videoLoaded = false;
        switch (videoEnd) {
            case End::WatchedToEnd:
                // Watching to the end raises both events, completed first; closing early raises
                // closed alone, which lets a listener tell them apart.
                rewardedVideoCompleted.raise();
                rewardedVideoClosed.raise();
                break;
            case End::ClosedEarly:
                rewardedVideoClosed.raise();
                break;
            case End::Failed:
                rewardedVideoFailed.raise();
                break;
            case End::Never:
                break;
        }
    }

    static ScriptedAdNetwork& install() {
        auto made = std::make_unique<ScriptedAdNetwork>();
        auto& ref = *made;
        sdk::AdNetwork::install(std::move(made));
        return ref;
    }

    bool interstitialLoaded = false, videoLoaded = false;
    End videoEnd = End::WatchedToEnd;
    int banners = 0, bannerHides = 0, interstitialRequests = 0, interstitialShows = 0, videoRequests = 0,
        videoShows = 0;
};

// Catches what the engine's address opening would spawn, while it lives.
struct OpenedUrls {
    OpenedUrls() {
        // The lambda holds this, so the object must stay where it is; the deleted copy operations
        // also rule out implicit moves.
        engine::Application::setUrlOpener([this](const std::vector<std::string>& argv) {
            commands.push_back(argv);
            return true;
        });
    }
    // Clears the opener and does not put an earlier one back, so two of these must not overlap in
    // time.
    ~OpenedUrls() { engine::Application::setUrlOpener(nullptr); }
    OpenedUrls(const OpenedUrls&) = delete;
    OpenedUrls& operator=(const OpenedUrls&) = delete;
    std::vector<std::vector<std::string>> commands;
    std::string last() const { return commands.empty() ? std::string() : commands.back().back(); }
};

}  // namespace game::testing
