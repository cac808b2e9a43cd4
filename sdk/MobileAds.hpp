#pragma once

#include <memory>
#include <string>

#include "sdk/InterstitialAd.hpp"
#include "sdk/RewardBasedVideoAd.hpp"

namespace sdk {

// The mobile-ads plugin: makes the interstitial and rewarded-video clients. The desktop plugin
// (DesktopMobileAds) makes clients that never load anything; tests install a scripted double.
class MobileAds {
  public:
    virtual ~MobileAds() = default;
    virtual std::shared_ptr<InterstitialAd> createInterstitial(const std::string& adUnitId) = 0;
    virtual std::shared_ptr<RewardBasedVideoAd> createRewardBasedVideo() = 0;

    static MobileAds& instance();
    // Replaces the plugin in use (tests); null puts the desktop plugin back.
    static void install(std::unique_ptr<MobileAds> plugin);
};

}  // namespace sdk
