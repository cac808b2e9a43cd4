#pragma once

#include "engine/math/Vector3.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/TypeRegistry.hpp"

namespace game {

// A platform that bobs between its resting place and ShakingHeight above it while shaking is on
// (ShakingSpeed: share of the stroke per second), and settles back down when it is switched off.
class ShakingPlatform : public engine::Component {
  public:
    void start() override;
    void update() override;

    void StartShaking();
    void StopShaking();

    static void reflect(engine::TypeBuilder<ShakingPlatform>& t);

    float ShakingSpeed = 0.0f;
    float ShakingHeight = 0.0f;
    float PhaseOffset = 0.0f;
    bool Shaking = false;
    float t = 0.0f;
    bool GoingUp = false;
    engine::Vector3 DownPos;
    engine::Vector3 UpPos;
};

}  // namespace game
