/*
 * Ends the run on the first qualifying contact. start looks for a level controller only when none
 * is set yet, and onTriggerEnter tests the collider's own object and then the object of its body.
 */
#include "game/level/FinishTrigger.hpp"

#include "engine/physics/RigidBody.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/scene/World.hpp"
#include "game/level/GameHandler.hpp"

namespace game {

void FinishTrigger::reflect(engine::TypeBuilder<FinishTrigger>& t) {
    t.field("Entered", &FinishTrigger::Entered).field("gameHandler", &FinishTrigger::gameHandler);
}

void FinishTrigger::start() {
    if (!gameHandler)
        gameHandler = engine::Handle<GameHandler>(engine::World::current().findFirstOfType<GameHandler>());
}

void FinishTrigger::onTriggerEnter(engine::Collider& other) {
    if (Entered) return;
    // A truck's colliders sit on children of its tagged root: the body they belong to counts too.
    auto qualifies = [](const engine::SceneObject& o) {
        return o.compareTag("Player") || o.compareTag("Item");
    };
    const engine::RigidBody* body = other.attachedRigidBody();
    if (!qualifies(other.object()) && !(body && qualifies(body->object()))) return;
    if (gameHandler) gameHandler->DoGameOverThings();
    // Set even when there is no controller, so the first qualifying contact is used up either way.
    Entered = true;
}

}  // namespace game
