#pragma once

#include "engine/scene/TypeRegistry.hpp"
#include "game/level/PickupSpinner.hpp"

namespace game {

// A fuel pickup's spin, and how much fuel it gives (0 or less: the level's default amount).
class FuelRotator : public PickupSpinner {
  public:
    void start() override;

    static void reflect(engine::TypeBuilder<FuelRotator>& t);

    int fuelAmount = 0;
};

}  // namespace game
