#pragma once

namespace game {

// The single entry through which the game asks for a pop-up interstitial: gated by AdOrganizer's ad
// clock, one request in every four left out after the first four, shown through QVAdmobManager when one
// is cached, and the next one asked to be cached.
class PopupAdManager {
  public:
    static void ShowPopupAd();
    static void CacheInterstitials();

    inline static int nextAdType = 0;  // 0 interstitial, 1 none
    inline static int adCounter = 0;

    PopupAdManager() = delete;
};

}  // namespace game
