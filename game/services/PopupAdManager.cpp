/*
 * Decides whether an admitted pop-up request shows an interstitial, then asks for another to be
 * cached.
 */
#include "game/services/PopupAdManager.hpp"

#include "game/services/AdOrganizer.hpp"
#include "game/services/QVAdmobManager.hpp"

namespace game {

void PopupAdManager::ShowPopupAd() {
    if (!AdOrganizer::canShowAds) return;
    if (adCounter > 3) {
        nextAdType = 1;
        adCounter = 0;
    }
    if (nextAdType == 0 && QVAdmobManager::HasCachedInsterstitial()) {
        QVAdmobManager::ShowInterstitial();
        AdOrganizer::adTimer = 0.0f;
    }
    // Requests count even when no cached ad was shown: counts 0 to 3 may show, 4 skips.
    ++adCounter;
    nextAdType = 0;
    AdOrganizer::shouldCacheAd = true;
}

void PopupAdManager::CacheInterstitials() {
    QVAdmobManager::RequestInterstitial();
}

}  // namespace game
