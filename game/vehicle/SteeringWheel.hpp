#pragma once

#include "engine/math/Vector2.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Handle.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/scene/TypeRegistry.hpp"
#include "engine/ui/PointerEventData.hpp"
#include "engine/ui/UiImage.hpp"

namespace game {

// An on-screen steering wheel: follows a pointer that holds it, turns its picture (clockwise for a
// positive angle) and springs back to the centre when released. Nothing in the game reads its value.
class SteeringWheel : public engine::Component {
  public:
    void start() override;
    void update() override;

    void PressEvent(const engine::PointerEventData& data);
    void DragEvent(const engine::PointerEventData& data);
    void ReleaseEvent(const engine::PointerEventData& data);

    // wheelAngle / maximumSteeringAngle, -1 .. 1.
    float GetClampedValue() const { return wheelAngle / maximumSteeringAngle; }
    // Degrees, > 0 turned right.
    float GetAngle() const { return wheelAngle; }
    bool held() const { return wheelBeingHeld; }
    engine::Vector2 centre() const { return centerPoint; }

    static void reflect(engine::TypeBuilder<SteeringWheel>& t);

    // The wheel picture that turns and receives the pointer.
    engine::Handle<engine::UiImage> UI_Element;
    float maximumSteeringAngle = 200;  // degrees, both ways
    float wheelReleasedSpeed = 200;    // degrees per second back to the centre

  private:
    // Unsigned angle, degrees 0..180, between straight up and the pointer as seen from the centre.
    float pointerAngle(engine::Vector2 screen) const;

    engine::Handle<engine::RectTransform> rectT;
    engine::Vector2 centerPoint;
    float wheelAngle = 0;
    float wheelPrevAngle = 0;
    bool wheelBeingHeld = false;
};

}  // namespace game
