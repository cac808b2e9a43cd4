/*
 * Moves an object between its start position and LiftHeight above it, ignoring calls made during a
 * move.
 */
#include "game/level/Lift.hpp"

#include "engine/scene/Transform.hpp"

namespace game {

void Lift::reflect(engine::TypeBuilder<Lift>& t) {
    t.field("LiftHeight", &Lift::LiftHeight)
        .field("Lifting", &Lift::Lifting)
        .field("IsUp", &Lift::IsUp)
        .op("LiftUp", &Lift::LiftUp)
        .op("LiftDown", &Lift::LiftDown);
}

void Lift::start() {
    // Both ends are fixed here, so later LiftHeight changes don't move them.
    DownPosition = transform().position();
    UpPosition = DownPosition + engine::Vector3(0, LiftHeight, 0);
}

void Lift::LiftUp() {
    if (Lifting || IsUp) return;
    // Flips at departure, so mid-move it tells the destination.
    IsUp = true;
    startRoutine(move(DownPosition, UpPosition));
}

void Lift::LiftDown() {
    if (Lifting || !IsUp) return;
    IsUp = false;
    startRoutine(move(UpPosition, DownPosition));
}

engine::Routine Lift::move(engine::Vector3 from, engine::Vector3 to) {
    Lifting = true;
    // Advances 1% per frame, so a trip lasts about 100 frames at any frame rate.
    for (float f = 0.0f; f < 1.0f; f += 0.01f) {
        transform().setPosition(engine::Vector3::lerp(from, to, f));
        co_await engine::NextFrame{};
    }
    Lifting = false;
}

}  // namespace game
