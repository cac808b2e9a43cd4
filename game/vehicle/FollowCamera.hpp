#pragma once

#include "engine/scene/Component.hpp"
#include "engine/scene/Handle.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/TypeRegistry.hpp"

namespace game {

// A plain chase camera for test grounds: stays `distance` behind and `height` above its target, turning
// with the target's heading and rising with it, both smoothed, and looks at a point above the target.
// Without a target it follows the scene's truck.
class FollowCamera : public engine::Component {
  public:
    void lateUpdate() override;

    static void reflect(engine::TypeBuilder<FollowCamera>& t);

    engine::Handle<engine::Transform> target;
    float distance = 9.0f;         // m behind
    float height = 3.5f;           // m above
    float lookHeight = 1.2f;       // m above the target's origin
    float heightDamping = 2.0f;    // 1/s
    float rotationDamping = 3.0f;  // 1/s

  private:
    bool placed_ = false;
};

}  // namespace game
