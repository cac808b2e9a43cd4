/*
 * Converts pointer movement around the widget's centre into a signed wheel angle. start hooks
 * press, drag and release to the widget and fixes the centre point that the angle maths relies on.
 * Those events change wheelAngle while the wheel is held; update brings it back to 0 once released
 * and draws it in both cases.
 */
#include "game/vehicle/SteeringWheel.hpp"

#include <cmath>

#include "engine/core/Time.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventTrigger.hpp"

namespace game {

namespace {
constexpr float kDeadZone = 20.0f;  // pixels round the centre in which dragging does not turn the wheel
}  // namespace

void SteeringWheel::reflect(engine::TypeBuilder<SteeringWheel>& t) {
    t.field("UI_Element", &SteeringWheel::UI_Element)
        .field("maximumSteeringAngle", &SteeringWheel::maximumSteeringAngle)
        .field("wheelReleasedSpeed", &SteeringWheel::wheelReleasedSpeed);
}

void SteeringWheel::start() {
    // Without a picture no events are hooked up and rectT stays empty, which update tests for.
    if (!UI_Element) return;
    engine::SceneObject& widget = UI_Element->object();
    rectT = engine::Handle<engine::RectTransform>(widget.rectTransform());

    using Type = engine::EventTrigger::Type;
    auto* trigger = widget.getComponent<engine::EventTrigger>();
    if (!trigger) trigger = widget.addComponent<engine::EventTrigger>();
    // The trigger may sit on another object and outlive this component.
    engine::Handle<SteeringWheel> self(this);
    trigger->add(Type::PointerDown).addListener([self](const engine::PointerEventData& e) {
        if (self) self->PressEvent(e);
    });
    trigger->add(Type::Drag).addListener([self](const engine::PointerEventData& e) {
        if (self) self->DragEvent(e);
    });
    trigger->add(Type::PointerUp).addListener([self](const engine::PointerEventData& e) {
        if (self) self->ReleaseEvent(e);
    });

    if (rectT) {
        const auto corners = engine::Canvas::screenCorners(*rectT);
        // Corners 0 and 2 are diagonal opposites, so their mean is the middle. It is taken once,
        // in screen coordinates like the pointer positions.
        centerPoint = (corners[0] + corners[2]) * 0.5f;
    }
}

float SteeringWheel::pointerAngle(engine::Vector2 screen) const {
    const engine::Vector2 d = screen - centerPoint;
    const float length = d.magnitude();
    // A pointer exactly on the centre has no direction, and dividing by its length would give NaN.
    if (length <= 0) return 0;
    // Rounding can push the ratio just past 1, where acos gives NaN. For d = (30, 40) the ratio is
    // 0.8 and the angle about 36.9 degrees.
    const float c = engine::Mathf::clamp(d.y / length, -1.0f, 1.0f);
    return std::acos(c) * engine::Mathf::Rad2Deg;
}

void SteeringWheel::PressEvent(const engine::PointerEventData& data) {
    wheelBeingHeld = true;
    wheelPrevAngle = pointerAngle(data.position);
}

void SteeringWheel::DragEvent(const engine::PointerEventData& data) {
    const float a = pointerAngle(data.position);
    if (engine::Vector2::distance(data.position, centerPoint) > kDeadZone) {
        const float d = a - wheelPrevAngle;
        // The angle is unsigned, so clockwise movement raises it on the right and lowers it on the
        // left. Going from 40 to 30 on the left gives d = -10, and subtracting that adds 10.
        if (data.position.x > centerPoint.x)
            wheelAngle += d;
        else
            wheelAngle -= d;
    }
    wheelAngle = engine::Mathf::clamp(wheelAngle, -maximumSteeringAngle, maximumSteeringAngle);
    // Updated inside the dead zone too, so leaving it does not add the whole skipped movement at
    // once.
    wheelPrevAngle = a;
}

void SteeringWheel::ReleaseEvent(const engine::PointerEventData& data) {
    // Counts the last movement up to the release point before the spring-back may begin.
    DragEvent(data);
    wheelBeingHeld = false;
}

void SteeringWheel::update() {
    if (!wheelBeingHeld && wheelAngle != 0) {
        const float step = wheelReleasedSpeed * engine::Time::deltaTime();
        // Stops at 0 instead of overshooting: with steps of 4 degrees, 10 goes to 6, 2 and then 0.
        if (std::abs(step) > std::abs(wheelAngle))
            wheelAngle = 0;
        else
            wheelAngle -= std::copysign(step, wheelAngle);
    }
    if (rectT) rectT->setLocalRotation(engine::Quaternion::euler(0, 0, -wheelAngle));
}

}  // namespace game
