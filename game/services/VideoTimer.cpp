/*
 * Counts one static cooldown down in scaled time and allows the video once it falls below zero; a
 * duplicate leaves both values alone.
 */
#include "game/services/VideoTimer.hpp"

#include "engine/core/Time.hpp"
#include "game/services/FirstOfRun.hpp"

namespace game {

void VideoTimer::awake() {
    duplicate_ = !keepFirstOfRun(live_, *this);
}

void VideoTimer::start() {
    if (duplicate_) return;
    engine::SceneObject::keepAcrossLoads(&object());
    timeLeft = 0.0f;
    canShowVideo = true;
}

void VideoTimer::update() {
    if (duplicate_) return;
    timeLeft -= engine::Time::deltaTime();
    canShowVideo = timeLeft < 0.0f;
}

void VideoTimer::TimeUp() {
    // Sets the time rather than adding to it.
    timeLeft = 30.9f;
}

}  // namespace game
