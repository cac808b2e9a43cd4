#pragma once

#include <string>

#include "engine/scene/Component.hpp"
#include "engine/scene/TypeRegistry.hpp"

namespace game {

// A marker of the track scene: at start it places one coin group from its template (a prefab path such
// as "pickups/coins") here, turned by `rotation` degrees about the vertical, at the scene's root.
class CoinSpawnPoint : public engine::Component {
  public:
    void start() override;

    static void reflect(engine::TypeBuilder<CoinSpawnPoint>& t);

    std::string groupTemplate;
    float rotation = 0.0f;
};

}  // namespace game
