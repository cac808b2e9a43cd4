#pragma once

#include "engine/scene/TypeRegistry.hpp"
#include "game/level/PickupSpinner.hpp"

namespace game {

// A coin's spin. Each coin starts 8 degrees further round than the one before it, counted over the whole
// run, so a row of coins never turns in step.
class Rotator : public PickupSpinner {
  public:
    void start() override;

    static void reflect(engine::TypeBuilder<Rotator>& t);

    inline static int turnCount = 0;
};

}  // namespace game
