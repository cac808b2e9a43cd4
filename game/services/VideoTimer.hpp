#pragma once

#include "engine/scene/Component.hpp"
#include "engine/scene/Handle.hpp"

namespace game {

// The main menu's watch-video cooldown. One per run, kept across scene loads; a second one removes
// itself at creation so the cooldown is neither reset nor counted down twice.
class VideoTimer : public engine::Component {
  public:
    void awake() override;
    void start() override;
    void update() override;

    // Starts the cooldown: 30.9 s of scaled time.
    static void TimeUp();

    inline static float timeLeft = 0.0f;  // seconds; below 0 while no cooldown runs
    inline static bool canShowVideo = false;

  private:
    bool duplicate_ = false;
    inline static engine::Handle<VideoTimer> live_;
};

}  // namespace game
