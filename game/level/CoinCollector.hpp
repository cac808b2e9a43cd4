#pragma once

#include <vector>

#include "engine/physics/Collider.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Handle.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/scene/TypeRegistry.hpp"

namespace game {

class GameHandler;

// On the truck: hands every coin, fuel pickup or gem the truck touches to the level controller on
// "Canvas", which gives the reward and hides it. A pickup reaches the controller at most once per
// physics step however many of the truck's colliders touch it, and never once it is hidden.
class CoinCollector : public engine::Component {
  public:
    void start() override;
    void fixedUpdate() override;
    void onTriggerEnter(engine::Collider& other) override;

    static void reflect(engine::TypeBuilder<CoinCollector>& t);

    engine::Handle<GameHandler> gameHandler;

  private:
    std::vector<engine::Handle<engine::SceneObject>> deliveredThisStep_;
};

}  // namespace game
