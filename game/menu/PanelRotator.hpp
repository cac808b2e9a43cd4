#pragma once

#include "engine/scene/Component.hpp"
#include "engine/scene/Handle.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/TypeRegistry.hpp"

namespace game {

// Makes its object wobble about the z axis for a moment after Shake: a random, smoothed angle whose
// range shrinks to nothing in about 0.6 s.
class PanelRotator : public engine::Component {
  public:
    void start() override;
    void fixedUpdate() override;

    // Starts a wobble at full amplitude (25.08 degrees), or restarts a running one.
    void Shake();

    static void reflect(engine::TypeBuilder<PanelRotator>& t);

    float shakeSmoothTimeCoeff = 20.0f;  // per second
    float shakeDecay = 40.18f;           // degrees per second
    float shakeIntensity = 0.0f;         // degrees; below 0 at rest
    float oldShakeZ = 0.0f;              // degrees
    engine::Handle<engine::Transform> trans;
};

}  // namespace game
