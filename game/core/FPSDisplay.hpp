#pragma once

#include "engine/scene/Component.hpp"
#include "engine/scene/Handle.hpp"
#include "engine/scene/TypeRegistry.hpp"
#include "engine/ui/Text.hpp"

namespace game {

// Writes the average frame rate ("60.00") into a text widget set in the scene, every updateInterval
// seconds of scaled time.
class FPSDisplay : public engine::Component {
  public:
    void start() override;
    void update() override;

    static void reflect(engine::TypeBuilder<FPSDisplay>& t);

    float updateInterval = 0.2f;  // seconds
    engine::Handle<engine::Text> fpsText;

  private:
    float accum = 0.0f;
    int frames = 0;
    float timeleft = 0.0f;
};

}  // namespace game
