#pragma once

#include "engine/core/Routine.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/TypeRegistry.hpp"

namespace game {

// A platform that moves straight up by LiftHeight, or back down, on request: each move takes 101
// frames whatever their length. Requests during a move, or to where it already is, are ignored.
class Lift : public engine::Component {
  public:
    void start() override;

    void LiftUp();
    void LiftDown();

    static void reflect(engine::TypeBuilder<Lift>& t);

    float LiftHeight = 0.0f;
    bool Lifting = false;
    bool IsUp = false;
    engine::Vector3 DownPosition;
    engine::Vector3 UpPosition;

  private:
    engine::Routine move(engine::Vector3 from, engine::Vector3 to);
};

}  // namespace game
