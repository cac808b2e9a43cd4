#pragma once

#include "engine/core/Routine.hpp"
#include "engine/scene/Component.hpp"

namespace game {

// The loader scene's component: stops the sound effects, waits 0.2 s of scaled time and loads the scene
// named by Globals::sceneToLoad. The menu music carries across.
class Loader : public engine::Component {
  public:
    void start() override;

  private:
    engine::Routine WaitAndLoad();
};

}  // namespace game
