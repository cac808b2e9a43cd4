#pragma once

#include "engine/scene/Component.hpp"
#include "engine/scene/Handle.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/TypeRegistry.hpp"

namespace game {

// A coin's spin about its own vertical axis, once per physics step while a camera sees it. Each coin
// starts 8 degrees further round than the one before it, counted over the whole run, so a row of coins
// never turns in step.
class Rotator : public engine::Component {
  public:
    void start() override;
    void fixedUpdate() override;
    void onBecameVisible() override;
    void onBecameInvisible() override;

    static void reflect(engine::TypeBuilder<Rotator>& t);

    bool canUpdate = false;
    float coinSpeed = 6.0f;  // degrees per physics step
    engine::Handle<engine::Transform> coinTrans;
    inline static int turnCount = 0;

  private:
    // Switched off by itself while unseen, so the physics steps do not call it for nothing (a track has
    // a hundred coins, few in sight); switched on again when seen. Never wakes one switched off by others.
    bool sleeping_ = false;
    void sleepWhileUnseen();
};

}  // namespace game
