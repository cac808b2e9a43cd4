#pragma once

#include "engine/scene/Component.hpp"
#include "engine/scene/Handle.hpp"
#include "engine/scene/TypeRegistry.hpp"
#include "engine/ui/Text.hpp"

namespace game {

// Writes "FrameRate = " and the average frame rate into the text widget on its own object, every
// updateInterval seconds of scaled time; does nothing when its object has no text widget.
class FpsDisplay : public engine::Component {
  public:
    void start() override;
    void update() override;

    static void reflect(engine::TypeBuilder<FpsDisplay>& t);

    float updateInterval = 0.5f;  // seconds

  private:
    float accum = 0.0f;
    float frames = 0.0f;
    float timeleft = 0.0f;
    engine::Handle<engine::Text> label;
};

}  // namespace game
