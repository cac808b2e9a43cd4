#pragma once

#include "sdk/MobileAds.hpp"

namespace sdk {

// No ad network on the desktop: loads never finish, so nothing is ever loaded or shown.
class DesktopMobileAds : public MobileAds {
  public:
    std::shared_ptr<InterstitialAd> createInterstitial(const std::string&) override {
        return std::make_shared<Interstitial>();
    }
    std::shared_ptr<RewardBasedVideoAd> createRewardBasedVideo() override {
        return std::make_shared<Video>();
    }

  private:
    struct Interstitial : InterstitialAd {
        void loadAd(const AdRequest&) override {}
        bool isLoaded() const override { return false; }
        void show() override {}
    };
    struct Video : RewardBasedVideoAd {
        void loadAd(const AdRequest&, const std::string&) override {}
        bool isLoaded() const override { return false; }
        void show() override {}
    };
};

}  // namespace sdk
