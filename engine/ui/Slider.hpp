#pragma once

#include "engine/math/Vector2.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/scene/SceneEvent.hpp"
#include "engine/ui/IDragHandler.hpp"
#include "engine/ui/IInitializePotentialDragHandler.hpp"
#include "engine/ui/Selectable.hpp"

namespace engine {

// A value between a minimum and a maximum (optionally whole numbers), shown by a fill rectangle that
// grows from one end and a handle placed at the value; the pointer drags it. Every change of the value
// raises onValueChanged.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float value() const { return value_; }
    // Clamped to the range (and rounded for whole numbers); raises onValueChanged when it changes.
    void setValue(float value);
    void setValueWithoutNotify(float value);
    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    void setMinValue(float value);
    void setMaxValue(float value);
    bool wholeNumbers() const { return wholeNumbers_; }
    void setWholeNumbers(bool whole);
    // 0..1 across the range.
    float normalizedValue() const;
    void setNormalizedValue(float value);
    Direction direction() const { return direction_; }
    void setDirection(Direction direction);
    RectTransform* fillRect() const { return fillRect_.get(); }
    void setFillRect(RectTransform* rect);
    RectTransform* handleRect() const { return handleRect_.get(); }
    void setHandleRect(RectTransform* rect);
    SceneEvent<float>& onValueChanged() { return onValueChanged_; }

    void onEnable() override;
    void onPointerDown(PointerEventData& event) override;
    void onDrag(PointerEventData& event) override;
    void onInitializePotentialDrag(PointerEventData& event) override;
    static void reflect(TypeBuilder<Slider>& t);

private:
    void set(float value, bool notify);
    float clampValue(float value) const;
    void updateVisuals();
    void updateDrag(const PointerEventData& event);
    bool mayDrag() const;
    int axis() const {
        return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
    }
    bool reversed() const {
        return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
    }

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
    Direction direction_ = Direction::LeftToRight;
    Handle<RectTransform> fillRect_;
    Handle<RectTransform> handleRect_;
    SceneEvent<float> onValueChanged_;
    Vector2 offset_;  // where in the handle the pointer took it, handle units
};

template <>
struct EnumNames<Slider::Direction> {
    static constexpr const char* names[] = {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"};
};

}  // namespace engine
