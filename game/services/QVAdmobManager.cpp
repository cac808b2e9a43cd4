#include "game/services/QVAdmobManager.hpp"

namespace game {

void QVAdmobManager::Init(engine::Component* host) {
    APP_ID = APPID_ANDROID;
    BANNER_ID = BANNER_ANDROID_ID;
    INTERSTITIAL_ID = INTERSTITIAL_ANDROID_ID;
    REWARDED_ID = REWARDED_VIDEO_ANDROID_ID;
    mono = engine::Handle<engine::Component>(host);
}

void QVAdmobManager::HandleRewardBasedVideoClosed() {
    if (videoClosed.count() > 0) videoClosed.raise();
}

}  // namespace game
