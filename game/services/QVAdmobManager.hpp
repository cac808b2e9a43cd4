#pragma once

#include <string>

#include "engine/core/Routine.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Event.hpp"
#include "engine/scene/Handle.hpp"
#include "game/services/ServiceSettings.hpp"

namespace game {

// Callbacks of the ad manager's rewarded-video events: no arguments, no result.
using AdmobVideoCompleteHandler = void (*)();
using AdmobVideoClosedHandler = void (*)();
using AdmobVideoFailHandler = void (*)();

// The ad manager: banner, interstitial and rewarded-video requests, and the provider-side video events.
// Every operation goes to the ad network in use (sdk::AdNetwork); the desktop network has no provider,
// so nothing is ever ready, nothing is shown and no video event comes.
class QVAdmobManager {
  public:
    // Copies the ad network ids, keeps the host component (the start-up component) and connects the
    // network's video results to the events below (once, however often it is called).
    static void Init(engine::Component* host);
    static void HideBanner();
    static void ShowTopBanner();
    static void ShowNativeAd() {}
    static void RequestInterstitial();
    static void ShowInterstitial();
    static bool HasCachedInsterstitial();
    static bool IsVideoAvailable();
    static void RequestVideoAd();
    static void DisplayRewardedVideo();

    // Empty until Init.
    inline static std::string APP_ID;
    inline static std::string BANNER_ID;
    inline static std::string INTERSTITIAL_ID;
    inline static std::string REWARDED_ID;
    inline static engine::Handle<engine::Component> mono;

    // Raised by the provider when a rewarded video fails, is watched to its end, or is closed.
    inline static engine::Event<> videoFailed;
    inline static engine::Event<> videoCompleted;
    inline static engine::Event<> videoClosed;

    QVAdmobManager() = delete;

  private:
    static constexpr const char* APPID_ANDROID = ServiceSettings::kAdAppId;
    static constexpr const char* BANNER_ANDROID_ID = ServiceSettings::kAdBannerId;
    static constexpr const char* INTERSTITIAL_ANDROID_ID = ServiceSettings::kAdInterstitialId;
    static constexpr const char* REWARDED_VIDEO_ANDROID_ID = ServiceSettings::kAdRewardedVideoId;

    // The provider's event handlers. Only the video results reach the game.
    static void HandleAdReceived() {}
    static void HandleInterstitialReceived() {}
    static void HandleInterstitialFailedToLoad(const std::string& /*error*/) {}
    static void HandleInterstitialDismissed() {}
    static void HandleRewardBasedVideoLoaded() {}
    static void HandleRewardBasedVideoRewarded();
    static void HandleRewardBasedVideoFailed();
    static void HandleRewardBasedVideoClosed();

    // Waits 0.9 s of scaled time; kept for a provider that needs a pause before the next video request.
    static engine::Routine WaitAndRequestVideo();
};

}  // namespace game
