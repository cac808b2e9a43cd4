/*
 * Keeps one bridge object for the run and offers the game interstitials, rewarded videos, toasts,
 * promotion screens and a video cooldown. start calls OnInit, which sets the ads up once; after
 * that a show call either displays a loaded ad or begins loading one for a later call. Rewarded
 * videos have two sources, sdk::VideoAds first and the reward-based video of sdk::MobileAds
 * second. Their results come back through handlers that run the stored callbacks. The cooldown's
 * end is held in nextWatchDateTime and saved in the preferences.
 */
#include "game/services/TamriSdk.hpp"

#include <cstdio>
#include <ctime>
#include <iomanip>
#include <sstream>

#include "engine/core/Log.hpp"
#include "engine/core/Preferences.hpp"
#include "engine/scene/Instantiate.hpp"
#include "engine/scene/World.hpp"
#include "game/services/FirstOfRun.hpp"
#include "game/services/MoreGames.hpp"
#include "game/services/QuitGameNormal.hpp"
#include "game/services/ServiceSettings.hpp"
#include "game/services/StoreLink.hpp"
#include "sdk/AdRequestBuilder.hpp"
#include "sdk/AndroidBridge.hpp"
#include "sdk/MobileAds.hpp"

namespace game {

namespace {
bool onAndroid() {
    return sdk::AndroidBridge::instance().isAndroid();
}
}  // namespace

TamriSdk::TamriSdk()
    : adUnitId(ServiceSettings::kSdkInterstitialId),
      adBannerId(ServiceSettings::kSdkBannerId),
      videoAdsGameId(ServiceSettings::kVideoAdsGameId),
      dev_name(ServiceSettings::kDeveloperName) {
    // An id that is already set is kept; only an empty one gets the default.
    if (admobVideoId.empty()) admobVideoId = ServiceSettings::kSdkRewardedVideoId;
}

void TamriSdk::reflect(engine::TypeBuilder<TamriSdk>& t) {
    t.field("moregameObj", &TamriSdk::moregameObj)
        .op("ShowInterstitial", &TamriSdk::ShowInterstitial)
        .op("RateApp", &TamriSdk::RateApp)
        .op("OpenMoreGame", &TamriSdk::OpenMoreGame)
        .op("CloseMoreGame", &TamriSdk::CloseMoreGame)
        .op("OnQuitGame", &TamriSdk::OnQuitGame)
        .op("CloseQuitGame", &TamriSdk::CloseQuitGame)
        .op("OnInit", &TamriSdk::OnInit)
        .op("ShowBannerAd", &TamriSdk::ShowBannerAd)
        .op("HideBannerAd", &TamriSdk::HideBannerAd)
        .op("CloseBanner", &TamriSdk::CloseBanner)
        .op("LoadBannerAd", &TamriSdk::LoadBannerAd)
        .op("OnExit", &TamriSdk::OnExit)
        .op("ToastTextTest", &TamriSdk::ToastTextTest)
        .op("TestVideoSuc", &TamriSdk::TestVideoSuc)
        .op("ReleaseSdk", &TamriSdk::ReleaseSdk)
        .op("InitVideoAd", &TamriSdk::InitVideoAd)
        .op("ShowInterstitialAndVideoAd", &TamriSdk::ShowInterstitialAndVideoAd);
}

void TamriSdk::awake() {
    // Named first: the Android side addresses the bridge by this name.
    object().setName("TamriSdk");
    duplicate_ = !keepFirstOfRun(_instance, *this);
    if (duplicate_) return;
    engine::SceneObject::keepAcrossLoads(&object());
}

void TamriSdk::start() {
    // A duplicate must not run OnInit, which would instantiate the promotion prefab again.
    if (duplicate_) return;
    OnInit();
}

// The search covers calls made before awake has set the instance. The result is null when the
// current world holds no TamriSdk, so callers must check it or go through callOrWarn.
TamriSdk* TamriSdk::Instance() {
    if (!_instance)
        _instance = engine::Handle<TamriSdk>(engine::World::current().findFirstOfType<TamriSdk>());
    return _instance.get();
}

// Takes a pointer to a member function, so that the null check and the warning are written once
// for the buttons of other components.
void TamriSdk::callOrWarn(const std::string& caller, void (TamriSdk::*call)()) {
    if (TamriSdk* sdk = Instance())
        (sdk->*call)();
    else
        engine::Log::warning(caller + ": there is no TamriSdk");
}

void TamriSdk::OnInit() {
    // The flag guards only the ad setup. The prefab step below runs on every call, and
    // curMoreGameObj then refers to the newest copy.
    if (!IsAdInitDone) {
        // Set first: a start that fails part-way is not tried again in this process.
        IsAdInitDone = true;
        InitVideoAd();
        if (onAndroid()) {
            // Created only on Android, so interstitialAd can be null elsewhere and its users check
            // for that. No load is requested here; the first ShowInterstitial that finds nothing
            // loaded asks for one.
            interstitialAd = sdk::MobileAds::instance().createInterstitial(adUnitId);
            // Removing the handler first keeps it connected once even if this ad object already
            // had it.
            interstitialAd->adClosed.unsubscribe(&TamriSdk::OnAdClosed);
            interstitialAd->adClosed.subscribe(&TamriSdk::OnAdClosed);
        }
    }
    if (!moregameObj.empty()) {
        if (auto prefab = engine::loadPrefab(moregameObj))
            curMoreGameObj = engine::Handle<engine::SceneObject>(engine::instantiate(*prefab));
    }
}

// When nothing is loaded, this call shows nothing and only starts a load, so a later call can show
// the ad.
void TamriSdk::ShowInterstitial() {
    if (!onAndroid() || !interstitialAd) return;
    if (interstitialAd->isLoaded())
        interstitialAd->show();
    else
        LoadInterstitialAd();
}

void TamriSdk::LoadInterstitialAd() {
    if (interstitialAd) interstitialAd->loadAd(sdk::AdRequestBuilder().build());
}

// Starts loading the next interstitial as soon as one is closed, so that it can be ready for the
// next request.
void TamriSdk::OnAdClosed() {
    LoadInterstitialAd();
}

void TamriSdk::RateApp() {
    MoreGames::RateCurApp();
}

void TamriSdk::OpenMoreGame() {
    // The last argument keeps the plus signs that separate the words of the name; without it each
    // would become %2B.
    StoreLink::open(ServiceSettings::kStoreDeveloperUrl, dev_name, true);
}

void TamriSdk::OnQuitGame() {
    QuitGameNormal* quit = QuitGameNormal::Instance();
    if (!quit) {
        engine::Log::warning("TamriSdk.OnQuitGame: there is no QuitGameNormal, the quit dialog is not shown");
        return;
    }
    quit->ShowUI();
}

void TamriSdk::showToast(const std::string& text) {
    if (!onAndroid()) return;
    sdk::AndroidBridge& bridge = sdk::AndroidBridge::instance();
    sdk::AndroidRef player = bridge.findClass(sdk::AndroidBridge::kPlayerClass);
    // Shared ownership keeps the activity reference alive until the task has run, which may be
    // after this function returns.
    auto activity = std::make_shared<sdk::AndroidRef>(bridge.getStaticObject(player, "currentActivity"));
    // Runs on the Android interface thread; it holds only the activity and the text.
    bridge.runOnUiThread(*activity, [activity, text] {
        sdk::AndroidBridge& b = sdk::AndroidBridge::instance();
        sdk::AndroidRef toastClass = b.findClass("android.widget.Toast");
        sdk::AndroidRef toast = b.callStaticObject(toastClass, "makeText", *activity, text, 1);
        b.callVoid(toast, "show");
    });
}

void TamriSdk::TestVideoSuc() {
    engine::Log::info("watch video suc!!");
}

void TamriSdk::ReleaseSdk() {
    engine::Log::info("OnDestroy!");
}

void TamriSdk::VideoSuc() {
    engine::Log::info("Video Suc!!!");
}

// --- rewarded video ---

std::chrono::system_clock::time_point TamriSdk::now() {
    // The cooldown code reads the time only through here, so setting clock replaces the time for
    // all of it.
    return clock ? clock() : std::chrono::system_clock::now();
}

// Writes local time in whole seconds, in the same pattern that parseDateTime reads. The two
// patterns must stay equal, or stored cooldown ends become unreadable.
std::string TamriSdk::formatDateTime(std::chrono::system_clock::time_point at) {
    std::time_t t = std::chrono::system_clock::to_time_t(at);
    std::tm local{};
    localtime_r(&t, &local);
    char text[40];
    std::strftime(text, sizeof text, "%m/%d/%Y %H:%M:%S", &local);
    return text;
}

// Returns false and leaves out untouched when the text does not match, has something other than
// white space after the time, or cannot be converted.
bool TamriSdk::parseDateTime(const std::string& text, std::chrono::system_clock::time_point& out) {
    std::tm local{};
    std::istringstream in(text);
    in >> std::get_time(&local, "%m/%d/%Y %H:%M:%S");
    if (in.fail()) return false;
    in >> std::ws;
    if (!in.eof()) return false;
    // A negative value lets mktime work out whether daylight saving applies. With the zero left by
    // the initialiser, a summer time could come out an hour off.
    local.tm_isdst = -1;
    std::time_t t = std::mktime(&local);
    if (t == std::time_t(-1)) return false;
    out = std::chrono::system_clock::from_time_t(t);
    return true;
}

void TamriSdk::InitVideoAd() {
    sdk::VideoAds::instance().initialize(videoAdsGameId, false);
    // The current time is the default, so a missing entry gives an end that has already been
    // reached and no cooldown runs.
    std::string stored = engine::Preferences::getString(watchVideoTimeTag, formatDateTime(now()));
    if (!parseDateTime(stored, nextWatchDateTime)) {
        // An unreadable end counts as no cooldown at all, as a missing one does.
        engine::Log::warning("TamriSdk: the stored \"" + watchVideoTimeTag + "\" '" + stored +
                             "' is not a date and time; no video cooldown is running");
        nextWatchDateTime = now();
    }
    CreateVideoAd();
    LoadAdmobVideoAd();
}

void TamriSdk::CreateVideoAd() {
    videoAd = sdk::MobileAds::instance().createRewardBasedVideo();
    // As with the interstitial, this avoids a second connection, which would run the completion
    // callback twice for one video.
    videoAd->rewarded.unsubscribe(&TamriSdk::OnRewardedVideoComplete);
    videoAd->rewarded.subscribe(&TamriSdk::OnRewardedVideoComplete);
}

void TamriSdk::LoadAdmobVideoAd() {
    if (videoAd) videoAd->loadAd(sdk::AdRequestBuilder().build(), admobVideoId);
}

// Like ShowInterstitial, it only starts a load when no video is ready.
void TamriSdk::PlayAdmobVideoAd() {
    if (!videoAd) return;
    if (videoAd->isLoaded())
        videoAd->show();
    else
        LoadAdmobVideoAd();
}

// The reward's contents are ignored; what the player receives is up to the callback that
// ShowVideoAd stored.
void TamriSdk::OnRewardedVideoComplete(sdk::Reward) {
    if (admobVideoComplete) admobVideoComplete();
}

void TamriSdk::PlayVideo(Callback handleFinished) {
    ShowVideoAd(std::move(handleFinished));
}

// Tries the two sources in order. If neither has a video, it starts a load on the second, shows a
// toast on Android and drops the callback, so the caller is not told later and has to ask again.
void TamriSdk::ShowVideoAd(Callback handleFinished) {
    if (IsReady("rewardedVideo")) {
        ShowAd("rewardedVideo", std::move(handleFinished));
        return;
    }
    if (!admobVideoId.empty()) {
        if (videoAd && videoAd->isLoaded()) {
            PlayAdmobVideoAd();
            admobVideoComplete = std::move(handleFinished);
            return;
        }
        LoadAdmobVideoAd();
    }
    showToast("Sorry,video is not ready ,please wait !");
}

// Asks the same two sources as ShowVideoAd, without starting a load.
bool TamriSdk::IsVideoReady() {
    return IsReady("rewardedVideo") || (videoAd && videoAd->isLoaded());
}

bool TamriSdk::IsReady(const std::string& zone) {
    // An empty zone name is passed as no value, which stands for the default placement.
    return sdk::VideoAds::instance().isReady(zone.empty() ? std::nullopt : std::optional<std::string>(zone));
}

bool TamriSdk::isShowing() {
    return sdk::VideoAds::instance().isShowing();
}

bool TamriSdk::isSupported() {
    return sdk::VideoAds::instance().isSupported();
}

bool TamriSdk::isInitialized() {
    return sdk::VideoAds::instance().isInitialized();
}

// Each call replaces all four callbacks, so those of an earlier call are forgotten. When the zone
// is not ready a warning is logged and none of them runs, not even onContinue.
void TamriSdk::ShowAd(const std::string& zone, Callback handleFinished, Callback handleSkipped,
                      Callback handleFailed, Callback onContinue) {
    std::optional<std::string> z = zone.empty() ? std::nullopt : std::optional<std::string>(zone);
    // Stored before show, because HandleShowResult receives only the result and finds the
    // callbacks here.
    _handleFinished = std::move(handleFinished);
    _handleSkipped = std::move(handleSkipped);
    _handleFailed = std::move(handleFailed);
    _onContinue = std::move(onContinue);
    sdk::VideoAds& ads = sdk::VideoAds::instance();
    if (!ads.isReady(z)) {
        engine::Log::warning("Unable to show ad. The ad placement zone " + z.value_or("default") +
                             " is not ready.");
        return;
    }
    engine::Log::info("Showing ad now...");
    ads.show(z, sdk::VideoAds::ShowOptions{&TamriSdk::HandleShowResult});
}

// Runs the callback that matches the result and then, whatever the result was, onContinue. Any of
// them may be empty.
void TamriSdk::HandleShowResult(sdk::VideoAds::ShowResult result) {
    switch (result) {
        case sdk::VideoAds::ShowResult::Failed:
            engine::Log::error("The ad failed to be shown.");
            if (_handleFailed) _handleFailed();
            break;
        case sdk::VideoAds::ShowResult::Skipped:
            engine::Log::warning("The ad was skipped before reaching the end.");
            if (_handleSkipped) _handleSkipped();
            break;
        case sdk::VideoAds::ShowResult::Finished:
            engine::Log::info("The ad was successfully shown.");
            if (_handleFinished) _handleFinished();
            break;
    }
    if (_onContinue) _onContinue();
}

// A rewarded video takes precedence; the interstitial is tried only when neither video source is
// ready.
void TamriSdk::ShowInterstitialAndVideoAd() {
    if (IsVideoReady())
        PlayVideo();
    else
        ShowInterstitial();
}

// Saves the end of the cooldown rather than its start, so a later change of collingDownTime does
// not affect one already running. The cast drops any fraction: 90.5 would give 90 seconds.
void TamriSdk::SetLastWatchTime() {
    nextWatchDateTime = now() + std::chrono::seconds(static_cast<long long>(collingDownTime));
    engine::Preferences::setString(watchVideoTimeTag, formatDateTime(nextWatchDateTime));
}

bool TamriSdk::IsCoolingDownOver() {
    // Strictly later, so at the exact end the cooldown still counts as running.
    return now() > nextWatchDateTime;
}

// Gives the remaining time as minutes and seconds. With 125400 ms left, seconds is 125, minutes 2
// and secs 5, giving 02:05. Whole hours are left out, so 3725 seconds also reads 02:05. Past the
// end both parts turn negative: 65 seconds late gives -01:-05. IsCoolingDownOver tells that case
// apart.
std::string TamriSdk::GetCoolingDownTime() {
    // Components of the span as whole units cut toward zero, each keeping the span's sign.
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(nextWatchDateTime - now()).count();
    long long seconds = ms / 1000;
    long long minutes = (seconds / 60) % 60;
    long long secs = seconds % 60;
    // The sign is written apart from the digits so that -5 becomes -05; a plain two-digit format
    // would count the sign as part of the width and give -5.
    auto two = [](long long v) {
        char text[24];
        std::snprintf(text, sizeof text, v < 0 ? "-%02lld" : "%02lld", v < 0 ? -v : v);
        return std::string(text);
    };
    return two(minutes) + ":" + two(secs);
}

}  // namespace game
