#pragma once

#include <vector>

#include "engine/scene/Component.hpp"
#include "engine/scene/Handle.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/TypeRegistry.hpp"

namespace game {

// Places one truck template ("cars/car<carIndex>") at one of the scene's start points when the scene
// is created, as a level does; for the proving ground and other test scenes.
class TruckSpawner : public engine::Component {
  public:
    void awake() override;

    static void reflect(engine::TypeBuilder<TruckSpawner>& t);

    int carIndex = 0;
    std::vector<engine::Handle<engine::Transform>> spawnPoints;
    int spawnIndex = 0;
};

}  // namespace game
