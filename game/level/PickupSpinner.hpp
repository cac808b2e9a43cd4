#pragma once

#include "engine/scene/Component.hpp"
#include "engine/scene/Handle.hpp"
#include "engine/scene/Transform.hpp"

namespace game {

// What coins and fuel cans share: a spin about the object's own vertical axis, once per physics step while
// a camera sees it.
class PickupSpinner : public engine::Component {
  public:
    void fixedUpdate() override;
    void onBecameVisible() override;
    void onBecameInvisible() override;

    bool canUpdate = false;
    float coinSpeed = 6.0f;  // degrees per physics step
    engine::Handle<engine::Transform> coinTrans;

  protected:
    // Switched off by itself while unseen, so the physics steps do not call it for nothing (a track has
    // a hundred coins, few in sight); switched on again when seen. Never wakes one switched off by others.
    void sleepWhileUnseen();

  private:
    bool sleeping_ = false;
};

}  // namespace game
