/*
 * Keeps a number inside a range, mirrors it in the anchors of two optional rectangles and lets the
 * pointer change it. The value setters end in set, which clamps, stores, redraws and then
 * notifies; pointer input joins that path through updateDrag and setNormalizedValue. Drawing goes
 * the other way: updateVisuals turns value_ into a 0..1 position and that into anchors. A press
 * has to come before a drag, because onPointerDown sets the offset_ that updateDrag subtracts.
 */
#include "engine/ui/Slider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/scene/RectTransform.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/ui/UiGeometry.hpp"

namespace engine {

void Slider::reflect(TypeBuilder<Slider>& t) {
    reflectSelectable(t);
    t.field("minValue", &Slider::minValue_)
        .field("maxValue", &Slider::maxValue_)
        .field("wholeNumbers", &Slider::wholeNumbers_)
        .field("value", &Slider::value_)
        .field("direction", &Slider::direction_)
        .field("fillRect", &Slider::fillRect_)
        .field("handleRect", &Slider::handleRect_)
        .field("onValueChanged", &Slider::onValueChanged_)
        .op("SetValue", &Slider::setValue);
}

float Slider::clampValue(float v) const {
    // The bounds are sorted because std::clamp needs low <= high; a range given as 10..0 accepts
    // the same values as 0..10.
    float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers_) v = std::round(v);
    return v;
}

void Slider::setValue(float value) {
    set(value, true);
}
void Slider::setValueWithoutNotify(float value) {
    set(value, false);
}

void Slider::set(float input, bool notify) {
    float v = clampValue(input);
    // Input that clamps to the current value ends here: at 10 in 0..10, setValue(15) raises no
    // event. A listener that sets the same value again stops here too.
    if (v == value_) return;
    value_ = v;
    updateVisuals();
    if (notify) onValueChanged_.invoke(v);
}

void Slider::setMinValue(float value) {
    minValue_ = value;
    set(value_, true);
    // set returns early when the value still fits, yet its place may have moved: 5 in 0..10 sits
    // at 0.5, but at 0 once the minimum is 5.
    updateVisuals();
}

void Slider::setMaxValue(float value) {
    maxValue_ = value;
    set(value_, true);
    updateVisuals();
}

void Slider::setWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    set(value_, true);
    updateVisuals();
}

float Slider::normalizedValue() const {
    // A range without width would divide by zero, so it counts as the start.
    if (std::fabs(maxValue_ - minValue_) < 1e-6f) return 0.0f;
    // In a descending range both differences change sign: 2 in 10..0 gives -8 / -10 = 0.8.
    return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float n) {
    setValue(minValue_ + (maxValue_ - minValue_) * std::clamp(n, 0.0f, 1.0f));
}

void Slider::setDirection(Direction direction) {
    direction_ = direction;
    updateVisuals();
}

void Slider::setFillRect(RectTransform* rect) {
    fillRect_ = Handle<RectTransform>(rect);
    updateVisuals();
}

void Slider::setHandleRect(RectTransform* rect) {
    handleRect_ = Handle<RectTransform>(rect);
    updateVisuals();
}

void Slider::updateVisuals() {
    int a = axis();
    float n = normalizedValue();
    if (RectTransform* fill = fillRect_.get()) {
        // At 0.3 the fill's anchors run from 0 to 0.3 on the slider's axis, or from 0.7 to 1 when
        // reversed; the other axis keeps 0..1.
        Vector2 lo(0, 0), hi(1, 1);
        if (reversed())
            lo[a] = 1 - n;
        else
            hi[a] = n;
        fill->setAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect_.get()) {
        Vector2 lo(0, 0), hi(1, 1);
        // Equal anchors on the axis tie the handle to a single point there.
        lo[a] = hi[a] = reversed() ? 1 - n : n;
        handle->setAnchors(lo, hi);
    }
}

void Slider::onEnable() {
    Selectable::onEnable();
    // Brings a value that did not pass through set into range, without raising an event.
    value_ = clampValue(value_);
    updateVisuals();
}

bool Slider::mayDrag() const {
    return isActiveAndEnabled() && isInteractable();
}

void Slider::updateDrag(const PointerEventData& event) {
    // The pointer is measured in the area the handle (or else the fill) moves in.
    RectTransform* area = nullptr;
    if (RectTransform* h = handleRect_.get(); h && h->object().parent())
        area = h->object().parent()->rectTransform();
    if (!area)
        if (RectTransform* f = fillRect_.get(); f && f->object().parent())
            area = f->object().parent()->rectTransform();
    if (!area) return;
    Rect r = area->rect();
    int a = axis();
    float length = a == 0 ? r.width : r.height;
    if (length <= 0) return;
    Vector2 local = UiGeometry::screenPointToLocalPoint(*area, event.position) - r.position() - offset_;
    // In an area 200 long, a pointer 50 from the low end gives 0.25, which a reversed slider reads
    // as 0.75.
    float n = std::clamp(local[a] / length, 0.0f, 1.0f);
    setNormalizedValue(reversed() ? 1 - n : n);
}

void Slider::onPointerDown(PointerEventData& event) {
    if (!mayDrag()) return;
    Selectable::onPointerDown(event);
    // Cleared on each press, or a press beside the handle would still use the offset of an earlier
    // grab.
    offset_ = {};
    RectTransform* h = handleRect_.get();
    if (h && UiGeometry::rectangleContainsScreenPoint(*h, event.position)) {
        // Taking the handle off centre must not make it jump.
        offset_ = UiGeometry::screenPointToLocalPoint(*h, event.position) - h->rect().center();
    } else {
        updateDrag(event);
    }
}

void Slider::onDrag(PointerEventData& event) {
    if (!mayDrag()) return;
    updateDrag(event);
}

void Slider::onInitializePotentialDrag(PointerEventData& event) {
    event.useDragThreshold = false;
}

}  // namespace engine
