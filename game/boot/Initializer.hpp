#pragma once

#include "engine/core/Routine.hpp"
#include "engine/scene/Component.hpp"

namespace game {

// The start-up scene's component: 60 frames per second, the saved state loaded, the ad and video
// managers set up, the games-service sign-in asked for when the saved choice says so, and the scene
// "menu" loaded after 2 seconds.
class Initializer : public engine::Component {
  public:
    void awake() override;
    void start() override;

  private:
    engine::Routine waitAndLoadMenu();
};

}  // namespace game
