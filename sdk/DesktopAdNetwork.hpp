#pragma once

#include "sdk/AdNetwork.hpp"

namespace sdk {

// No ad provider on the desktop: every request is dropped and nothing is ever loaded.
class DesktopAdNetwork : public AdNetwork {
  public:
    void showTopBanner() override {}
    void hideBanner() override {}
    void requestInterstitial() override {}
    bool isInterstitialLoaded() const override { return false; }
    void showInterstitial() override {}
    void requestRewardedVideo() override {}
    bool isRewardedVideoLoaded() const override { return false; }
    void showRewardedVideo() override {}
};

}  // namespace sdk
