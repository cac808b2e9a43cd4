#pragma once

#include "engine/scene/Event.hpp"

namespace game {

// Callbacks of the rewarded-video events: no arguments, no result.
using VideoCompleteHandler = void (*)();
using VideoClosedHandler = void (*)();
using VideoFailedHandler = void (*)();

// The rewarded-video manager of the level and the menu: asks the ad manager for videos and re-raises its
// three video events as its own. On the desktop no video is ever available and nothing is raised.
class QVVideoManager {
  public:
    // Subscribes the three forwarders to QVAdmobManager's events; a second call adds a second set.
    static void Init();
    // True only while a rewarded video is loaded and can be shown at once.
    static bool IsVideoAvailable();
    // Starts loading a rewarded video.
    static void RequestVideo();
    // Shows the loaded video; its result comes as one of the events below.
    static void DisplayAd();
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
