#pragma once

#include "engine/scene/Component.hpp"
#include "engine/scene/Handle.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/TypeRegistry.hpp"

namespace game {

// A soft dark patch under the truck (the renderer draws no shadows). It sits on a child of the truck
// that carries the patch's meshes; at start the child moves to the scene's root, since it is placed in
// world terms every frame: on the ground straight below the truck's root, turned with the truck's
// heading, tilted to the ground and shrinking as the truck rises. It hides while the truck is put away
// and goes when the truck goes.
class GroundShadow : public engine::Component {
  public:
    void start() override;
    void lateUpdate() override;

    static void reflect(engine::TypeBuilder<GroundShadow>& t);

    // Metres above the ground the patch floats, against flicker with the ground.
    float lift = 0.06f;
    // Height above the ground (m) at which the patch has shrunk to nothing.
    float fadeHeight = 6.0f;
    // How far below the truck's root the ground is looked for, m.
    float reach = 20.0f;

  private:
    engine::Handle<engine::Transform> truck_;
    engine::Vector3 fullScale_ = engine::Vector3::one();
};

}  // namespace game
