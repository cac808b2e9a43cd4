/*
 * Forwards video requests to QVAdmobManager and passes its three results on as this class's own
 * events, so a network result takes two hops before the game sees it.
 */
#include "game/services/QVVideoManager.hpp"

#include "game/services/QVAdmobManager.hpp"

namespace game {

// Results arrive only once QVAdmobManager::Init has run too; the two may run in either order.
void QVVideoManager::Init() {
    QVAdmobManager::videoCompleted.subscribe(&QVVideoManager::OnVideoCompleted);
    QVAdmobManager::videoFailed.subscribe(&QVVideoManager::OnVideoFailed);
    QVAdmobManager::videoClosed.subscribe(&QVVideoManager::OnVideoClosed);
}

bool QVVideoManager::IsVideoAvailable() {
    return QVAdmobManager::IsVideoAvailable();
}

void QVVideoManager::RequestVideo() {
    QVAdmobManager::RequestVideoAd();
}

void QVVideoManager::DisplayAd() {
    QVAdmobManager::DisplayRewardedVideo();
}

void QVVideoManager::OnVideoCompleted() {
    if (videoCompleted.count() > 0) videoCompleted.raise();
}

void QVVideoManager::OnVideoFailed() {
    if (videoFailed.count() > 0) videoFailed.raise();
}

void QVVideoManager::OnVideoClosed() {
    if (videoClosed.count() > 0) videoClosed.raise();
}

}  // namespace game
