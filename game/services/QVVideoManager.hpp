#pragma once

#include "engine/scene/Event.hpp"

namespace game {

// Callbacks of the rewarded-video events: no arguments, no result.
using VideoCompleteHandler = void (*)();
using VideoClosedHandler = void (*)();
using VideoFailedHandler = void (*)();

// The rewarded-video manager of the level and the menu: re-raises the ad manager's three video events
// as its own. This build has no provider: no video is ever available and nothing is ever raised.
class QVVideoManager {
  public:
    // Subscribes the three forwarders to QVAdmobManager's events; a second call adds a second set.
    static void Init();
    static bool IsVideoAvailable() { return false; }
    static void RequestVideo() {}
    static void DisplayAd() {}
    static void ClearAllEvents() {}

    inline static engine::Event<> videoFailed;
    inline static engine::Event<> videoCompleted;
    inline static engine::Event<> videoClosed;

    QVVideoManager() = delete;

  private:
    static void OnVideoCompleted();
    static void OnVideoFailed();
    static void OnVideoClosed();
};

}  // namespace game
