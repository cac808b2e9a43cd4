/*
 * Advances the ad clock on each fixed step and starts the delayed caching routine on request. The
 * duplicate flag set in awake keeps a second copy from touching the shared static values.
 */
#include "game/services/AdOrganizer.hpp"

#include "engine/core/Time.hpp"
#include "game/services/FirstOfRun.hpp"
#include "game/services/PopupAdManager.hpp"

namespace game {

void AdOrganizer::awake() {
    duplicate_ = !keepFirstOfRun(live_, *this);
}

void AdOrganizer::start() {
    if (duplicate_) return;
    engine::SceneObject::keepAcrossLoads(&object());
    adTimer = 10.0f;
    canShowAds = true;
    shouldCacheAd = true;
}

void AdOrganizer::fixedUpdate() {
    if (duplicate_) return;
    adTimer += engine::Time::deltaTime();
    canShowAds = adTimer > timeBetweenAds;
    if (shouldCacheAd) {
        // Cleared before the routine starts, so one request starts one routine.
        shouldCacheAd = false;
        startRoutine("WaitAndCacheAds", WaitAndCacheAds());
    }
}

engine::Routine AdOrganizer::WaitAndCacheAds() {
    co_await engine::WaitForSeconds(1.5f);
    PopupAdManager::CacheInterstitials();
}

}  // namespace game
