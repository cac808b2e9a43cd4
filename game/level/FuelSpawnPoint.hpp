#pragma once

#include <string>

#include "engine/scene/Component.hpp"
#include "engine/scene/TypeRegistry.hpp"

namespace game {

// A marker of the track scene: at start it places one fuel pickup from its template (a prefab path
// such as "pickups/fuel") here, unturned, at the scene's root.
class FuelSpawnPoint : public engine::Component {
  public:
    void start() override;

    static void reflect(engine::TypeBuilder<FuelSpawnPoint>& t);

    std::string fuelTemplate;
};

}  // namespace game
