#pragma once

#include <string>

#include "engine/scene/Component.hpp"
#include "engine/scene/Event.hpp"
#include "engine/scene/Handle.hpp"

namespace game {

// Callbacks of the ad manager's rewarded-video events: no arguments, no result.
using AdmobVideoCompleteHandler = void (*)();
using AdmobVideoClosedHandler = void (*)();
using AdmobVideoFailHandler = void (*)();

// The ad manager: banner, interstitial and rewarded-video requests, and the provider-side video events.
// This build has no ad provider: apart from Init every operation is empty and nothing is ever ready.
class QVAdmobManager {
  public:
    // Copies the ad network ids and keeps the host component (the start-up component); called once.
    static void Init(engine::Component* host);
    static void HideBanner() {}
    static void ShowTopBanner() {}
    static void ShowNativeAd() {}
    static void RequestInterstitial() {}
    static void ShowInterstitial() {}
    static bool HasCachedInsterstitial() { return false; }
    static bool IsVideoAvailable() { return false; }
    static void RequestVideoAd() {}
    static void DisplayRewardedVideo() {}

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
    // Account settings of the ad network, in its identifier form (publisher prefix, then "~" and the
    // application number, or "/" and the unit number).
    static constexpr const char* APPID_ANDROID = "ca-app-pub-0000000000000000~0000000001";
    static constexpr const char* BANNER_ANDROID_ID = "ca-app-pub-0000000000000000/0000000001";
    static constexpr const char* INTERSTITIAL_ANDROID_ID = "ca-app-pub-0000000000000000/0000000002";
    static constexpr const char* REWARDED_VIDEO_ANDROID_ID = "ca-app-pub-0000000000000000/0000000003";

    // A provider's rewarded-video-closed callback; registered with no provider in this build.
    static void HandleRewardBasedVideoClosed();
};

}  // namespace game
