#pragma once

#include "engine/physics/Collider.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Handle.hpp"
#include "engine/scene/TypeRegistry.hpp"

namespace game {

class GameHandler;

// On a finish line with a trigger collider: the first truck ("Player") or item ("Item") to cross it
// ends the level run through the level controller's end path; later crossings do nothing.
class FinishTrigger : public engine::Component {
  public:
    void start() override;
    void onTriggerEnter(engine::Collider& other) override;

    static void reflect(engine::TypeBuilder<FinishTrigger>& t);

    bool Entered = false;
    engine::Handle<GameHandler> gameHandler;
};

}  // namespace game
