#pragma once

#include "engine/scene/Component.hpp"
#include "engine/scene/Handle.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/scene/TypeRegistry.hpp"

namespace game {

// One truck of the garage, all set in the scene: its display model, its two ratings (0..10 bar
// segments), its price in coins and its coin multiplier.
class CarProperty : public engine::Component {
  public:
    static void reflect(engine::TypeBuilder<CarProperty>& t);

    engine::Handle<engine::SceneObject> model;
    int power = 0;
    int maxSpeed = 0;
    int price = 0;
    int coinIncome = 1;
};

}  // namespace game
