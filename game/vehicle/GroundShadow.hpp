#pragma once

#include "engine/scene/Component.hpp"
#include "engine/scene/TypeRegistry.hpp"

namespace game {

// A soft dark patch under the truck (the renderer draws no shadows): every frame this object is laid
// on the ground straight below the truck's root, turned with the truck's heading and tilted to the
// ground, and shrinks as the truck rises, so the truck visibly sits on the ground or flies over it.
// Sits on a child of the truck that carries the patch's mesh; the truck's own colliders are ignored.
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
    engine::Vector3 fullScale_ = engine::Vector3::one();
};

}  // namespace game
