#pragma once

#include <memory>

#include "engine/scene/Event.hpp"

namespace sdk {

// The ad provider behind the game's ad and video facades: a top banner, a cached interstitial and a
// rewarded video. It raises its three video events on the main thread. The desktop network
// (DesktopAdNetwork) has no provider: nothing is ever loaded and no event comes.
class AdNetwork {
  public:
    virtual ~AdNetwork() = default;
    virtual void showTopBanner() = 0;
    virtual void hideBanner() = 0;
    virtual void requestInterstitial() = 0;
    virtual bool isInterstitialLoaded() const = 0;
    virtual void showInterstitial() = 0;
    virtual void requestRewardedVideo() = 0;
    virtual bool isRewardedVideoLoaded() const = 0;
    virtual void showRewardedVideo() = 0;

    // A shown rewarded video was watched to its end / was closed / could not be shown.
    inline static engine::Event<> rewardedVideoCompleted;
    inline static engine::Event<> rewardedVideoClosed;
    inline static engine::Event<> rewardedVideoFailed;

    static AdNetwork& instance();
    // Replaces the network in use (tests); null puts the desktop network back.
    static void install(std::unique_ptr<AdNetwork> network);
};

}  // namespace sdk
