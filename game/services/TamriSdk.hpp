#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Component.hpp"
#include "engine/scene/Event.hpp"
#include "engine/scene/Handle.hpp"
#include "engine/scene/TypeRegistry.hpp"
#include "sdk/VideoAds.hpp"

namespace sdk {
class InterstitialAd;
class RewardBasedVideoAd;
struct Reward;
}  // namespace sdk

namespace game {

// The bridge to the studio's SDK services: the bridge's interstitial, rating the app and the studio's
// store page, the quit dialog, Android toasts, and (once per process, at the first start step) the start
// of the ad services. One per run on an object named "TamriSdk", kept across scene loads; a later one
// removes its object at creation. Instance() never creates one and is null when none exists: callers
// skip their call with one log line. Off Android there is no interstitial client and no toast.
class TamriSdk : public engine::Component {
  public:
    using Callback = std::function<void()>;

    void awake() override;
    void start() override;

    // The recorded bridge, else the first active one in the loaded scenes, else null.
    static TamriSdk* Instance();
    // Runs `call` on Instance(), or logs a warning that `caller` ("Class.Operation") found no bridge.
    static void callOrWarn(const std::string& caller, void (TamriSdk::*call)());

    // On Android: shows the loaded interstitial, or asks for one to be loaded.
    void ShowInterstitial();
    // The store's details page of this app (Android only).
    void RateApp();
    // The store's developer page of the studio.
    void OpenMoreGame();
    // Shows the quit dialog.
    void OnQuitGame();
    // On Android, a long toast with the text on the interface thread.
    static void showToast(const std::string& text);
    // The start step: the ad services once per process, then a copy of the more-games content.
    void OnInit();
    void CloseMoreGame() {}
    void CloseQuitGame() {}
    // No banner is ever made, so these change nothing.
    void ShowBannerAd() {}
    void HideBannerAd() {}
    void CloseBanner() { HideBannerAd(); }
    void LoadBannerAd() {}
    // Act on an Android activity that nothing assigns: no effect.
    void OnExit() {}
    void ToastTextTest(const std::string& /*text*/) {}
    std::string logInfo() const { return {}; }
    void TestVideoSuc();
    void ReleaseSdk();

    // Rewarded video.
    void InitVideoAd();
    static void PlayVideo(Callback handleFinished = nullptr);
    static void ShowVideoAd(Callback handleFinished = nullptr);
    static bool IsVideoReady();
    static bool IsReady(const std::string& zone = "");
    static bool isShowing();
    static bool isSupported();
    static bool isInitialized();
    static void ShowAd(const std::string& zone = "", Callback handleFinished = nullptr,
                       Callback handleSkipped = nullptr, Callback handleFailed = nullptr,
                       Callback onContinue = nullptr);
    void ShowInterstitialAndVideoAd();
    static void SetLastWatchTime();
    static bool IsCoolingDownOver();
    // The cooldown left as "MM:SS" (minutes and seconds components, hours not shown).
    static std::string GetCoolingDownTime();
    // The local date-and-time text form of the stored cooldown end, and its reading (false: unreadable).
    static std::string formatDateTime(std::chrono::system_clock::time_point at);
    static bool parseDateTime(const std::string& text, std::chrono::system_clock::time_point& out);

    // A prefab path ("services/moregames"): the more-games content made at every start step; may be empty.
    std::string moregameObj;

    inline static bool IsAdInitDone = false;
    inline static engine::Event<> VideoComplete;
    inline static const std::string watchVideoTimeTag = "watchVideoTime";
    inline static float collingDownTime = 3600.0f;  // seconds
    inline static std::chrono::system_clock::time_point nextWatchDateTime{};
    inline static std::string admobVideoId;

    // For tests: the clock the cooldown reads (the system clock when empty).
    inline static std::function<std::chrono::system_clock::time_point()> clock;

    static void reflect(engine::TypeBuilder<TamriSdk>& t);

  private:
    static void LoadInterstitialAd();
    static void OnAdClosed();
    static void CreateVideoAd();
    static void LoadAdmobVideoAd();
    static void PlayAdmobVideoAd();
    static void OnRewardedVideoComplete(sdk::Reward reward);
    static void HandleShowResult(sdk::VideoAds::ShowResult result);
    static void VideoSuc();
    static std::chrono::system_clock::time_point now();

    std::string adUnitId;
    std::string adBannerId;
    std::string videoAdsGameId;
    std::string dev_name;
    engine::Handle<engine::SceneObject> curMoreGameObj;
    bool duplicate_ = false;

    inline static std::shared_ptr<sdk::InterstitialAd> interstitialAd;
    inline static std::shared_ptr<sdk::RewardBasedVideoAd> videoAd;
    inline static Callback admobVideoComplete;
    inline static Callback _handleFinished;
    inline static Callback _handleSkipped;
    inline static Callback _handleFailed;
    inline static Callback _onContinue;
    inline static engine::Handle<TamriSdk> _instance;

  public:
    TamriSdk();
};

}  // namespace game
