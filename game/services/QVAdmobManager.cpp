/*
 * Passes ad calls straight to the current sdk::AdNetwork instance and carries its rewarded-video
 * results back to the game. Init connects the network's three video events to the handlers below,
 * and each handler raises the matching event of this class. The request and show calls return
 * nothing, so readiness is asked separately through HasCachedInsterstitial and IsVideoAvailable.
 */
#include "game/services/QVAdmobManager.hpp"

#include "sdk/AdNetwork.hpp"

namespace game {

// Until this runs, the network's video results reach none of this class's events, although
// requests and show calls already go through.
void QVAdmobManager::Init(engine::Component* host) {
    APP_ID = APPID_ANDROID;
    BANNER_ID = BANNER_ANDROID_ID;
    INTERSTITIAL_ID = INTERSTITIAL_ANDROID_ID;
    REWARDED_ID = REWARDED_VIDEO_ANDROID_ID;
    mono = engine::Handle<engine::Component>(host);
    // Removed first so that a second Init does not make one provider result count twice.
    sdk::AdNetwork::rewardedVideoCompleted.unsubscribe(&HandleRewardBasedVideoRewarded);
    sdk::AdNetwork::rewardedVideoFailed.unsubscribe(&HandleRewardBasedVideoFailed);
    sdk::AdNetwork::rewardedVideoClosed.unsubscribe(&HandleRewardBasedVideoClosed);
    sdk::AdNetwork::rewardedVideoCompleted.subscribe(&HandleRewardBasedVideoRewarded);
    sdk::AdNetwork::rewardedVideoFailed.subscribe(&HandleRewardBasedVideoFailed);
    sdk::AdNetwork::rewardedVideoClosed.subscribe(&HandleRewardBasedVideoClosed);
}

void QVAdmobManager::HideBanner() {
    sdk::AdNetwork::instance().hideBanner();
}

void QVAdmobManager::ShowTopBanner() {
    sdk::AdNetwork::instance().showTopBanner();
}

void QVAdmobManager::RequestInterstitial() {
    sdk::AdNetwork::instance().requestInterstitial();
}

void QVAdmobManager::ShowInterstitial() {
    sdk::AdNetwork::instance().showInterstitial();
}

bool QVAdmobManager::HasCachedInsterstitial() {
    return sdk::AdNetwork::instance().isInterstitialLoaded();
}

bool QVAdmobManager::IsVideoAvailable() {
    return sdk::AdNetwork::instance().isRewardedVideoLoaded();
}

void QVAdmobManager::RequestVideoAd() {
    sdk::AdNetwork::instance().requestRewardedVideo();
}

void QVAdmobManager::DisplayRewardedVideo() {
    sdk::AdNetwork::instance().showRewardedVideo();
}

// Listeners learn only that the video was completed. With no listener the result is dropped, not
// kept for a later subscriber.
void QVAdmobManager::HandleRewardBasedVideoRewarded() {
    if (videoCompleted.count() > 0) videoCompleted.raise();
}

void QVAdmobManager::HandleRewardBasedVideoFailed() {
    if (videoFailed.count() > 0) videoFailed.raise();
}

void QVAdmobManager::HandleRewardBasedVideoClosed() {
    if (videoClosed.count() > 0) videoClosed.raise();
}

engine::Routine QVAdmobManager::WaitAndRequestVideo() {
    co_await engine::WaitForSeconds(0.9f);
}

}  // namespace game
