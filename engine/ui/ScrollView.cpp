/*
 * Moves a content rectangle under a viewport by drag, wheel, glide or spring. The handlers and
 * lateUpdate work out a wanted anchored position, have calculateOffset measure how far that would
 * uncover an edge, and pass the result to setContentAnchoredPosition. All of this rests on the two
 * rectangles cached by updateBounds, so that must run before any calculation. lateUpdate does the
 * motion that needs time and raises the change event by comparing with the values saved at the
 * last one.
 */
#include "engine/ui/ScrollView.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/ui/UiGeometry.hpp"

namespace engine {

void ScrollView::reflect(TypeBuilder<ScrollView>& t) {
    t.field("content", &ScrollView::content_)
        .field("viewport", &ScrollView::viewport_)
        .field("horizontal", &ScrollView::horizontal_)
        .field("vertical", &ScrollView::vertical_)
        .field("movementType", &ScrollView::movementType_)
        .field("elasticity", &ScrollView::elasticity_)
        .field("inertia", &ScrollView::inertia_)
        .field("decelerationRate", &ScrollView::decelerationRate_)
        .field("scrollSensitivity", &ScrollView::scrollSensitivity_)
        .field("onValueChanged", &ScrollView::onValueChanged_)
        .op("StopMovement", &ScrollView::stopMovement);
}

RectTransform* ScrollView::viewport() const {
    if (RectTransform* v = viewport_.get()) return v;
    return object().rectTransform();
}

// Brings view and content into the viewport's local space, where their edges can be compared
// directly. Without a view or content the content bounds become empty.
void ScrollView::updateBounds() {
    RectTransform* view = viewport();
    RectTransform* content = content_.get();
    viewBounds_ = view ? view->rect() : Rect{};
    if (!view || !content) {
        contentBounds_ = {};
        return;
    }
    // The box round all four corners is taken, so rotated or scaled content is covered too.
    auto corners = content->worldCorners();
    float x0 = Mathf::Infinity, y0 = Mathf::Infinity, x1 = -Mathf::Infinity, y1 = -Mathf::Infinity;
    for (auto& c : corners) {
        Vector3 p = view->inverseTransformPoint(c);
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    // Content smaller than the view is treated as filling it, placed by its pivot, so it rests there.
    Vector2 size(x1 - x0, y1 - y0), centre((x0 + x1) * 0.5f, (y0 + y1) * 0.5f);
    Vector2 pivot = content->pivot();
    for (int a = 0; a < 2; ++a) {
        float excess = viewBounds_.size()[a] - size[a];
        // Example: a view from -150 to 150 and content from 50 to 150 with pivot 1 give an excess
        // of 200. The centre moves from 100 to 0 and the size becomes 300, so content resting at
        // the top needs no correction.
        if (excess > 0) {
            centre[a] -= excess * (pivot[a] - 0.5f);
            size[a] = viewBounds_.size()[a];
        }
    }
    contentBounds_ = Rect(centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y);
}

// Returns the correction that brings the content, once moved by `delta`, back over the view's
// edges; zero means no edge is uncovered. With view 0..300, content 0..500 and a delta of 20, the
// left edge would stand at 20, so the offset is -20.
Vector2 ScrollView::calculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType_ == MovementType::Unrestricted) return offset;
    Vector2 min(contentBounds_.xMin(), contentBounds_.yMin()),
        max(contentBounds_.xMax(), contentBounds_.yMax());
    if (horizontal_) {
        min.x += delta.x;
        max.x += delta.x;
        float maxOffset = viewBounds_.xMax() - max.x;
        float minOffset = viewBounds_.xMin() - min.x;
        // updateBounds makes the content at least as large as the view, so only one of the two
        // edges can be uncovered. The small tolerance keeps rounding errors from starting a
        // correction.
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (vertical_) {
        min.y += delta.y;
        max.y += delta.y;
        float maxOffset = viewBounds_.yMax() - max.y;
        float minOffset = viewBounds_.yMin() - min.y;
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

float ScrollView::rubberDelta(float over, float viewSize) {
    // Avoids dividing by an empty view.
    if (viewSize <= 0) return over;
    // The result keeps the sign of `over` and approaches viewSize without reaching it. An
    // overshoot of 100 in a view of 200 gives (1 - 1 / 1.275) * 200, about 43.
    return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

void ScrollView::setContentAnchoredPosition(Vector2 position) {
    RectTransform* content = content_.get();
    if (!content) return;
    Vector2 now = content->anchoredPosition();
    // A locked axis keeps its present value, whatever the caller worked out for it.
    if (!horizontal_) position.x = now.x;
    if (!vertical_) position.y = now.y;
    if (position != now) {
        content->setAnchoredPosition(position);
        // Later steps of the same frame compare edges again, so the cached bounds must follow the
        // move.
        updateBounds();
    }
}

void ScrollView::lateUpdate() {
    RectTransform* content = content_.get();
    if (!content) return;
    // Code may have moved or resized the content since the last frame.
    updateBounds();
    float dt = Time::unscaledDeltaTime();
    // The drag speed below divides by dt.
    if (dt <= 0) return;
    Vector2 offset = calculateOffset({});
    if (!dragging_ && (offset != Vector2{} || velocity_ != Vector2{})) {
        Vector2 position = content->anchoredPosition();
        for (int a = 0; a < 2; ++a) {
            if (movementType_ == MovementType::Elastic && offset[a] != 0) {
                float speed = velocity_[a];
                // The wheel flag lasts until the end of this frame's update, so the spring is
                // three times softer just after a wheel step.
                float smooth = scrolling_ ? elasticity_ * 3.0f : elasticity_;
                position[a] = Mathf::smoothDamp(content->anchoredPosition()[a],
                                                content->anchoredPosition()[a] + offset[a], speed, smooth,
                                                Mathf::Infinity, dt);
                // Slow remains of the motion are cut to zero, so that it comes to a real stop.
                if (std::fabs(speed) < 1) speed = 0;
                velocity_[a] = speed;
            } else if (inertia_) {
                // The power makes the slowdown independent of the frame rate: at a rate of 0.135,
                // a speed of 1000 falls to about 367 after half a second, in however many frames.
                velocity_[a] *= std::pow(decelerationRate_, dt);
                if (std::fabs(velocity_[a]) < 1) velocity_[a] = 0;
                position[a] += velocity_[a] * dt;
            } else {
                velocity_[a] = 0;
            }
        }
        if (movementType_ == MovementType::Clamped) {
            // Measured again for the position after the glide, so clamped content lands on the
            // edge within this frame.
            offset = calculateOffset(position - content->anchoredPosition());
            position += offset;
        }
        setContentAnchoredPosition(position);
    }
    if (dragging_ && inertia_) {
        // Tracks the pointer's speed, smoothed over several frames, so that the glide has a
        // velocity when the drag ends. It needs the old prevPosition_ and so must come before the
        // update below.
        Vector2 current = (content->anchoredPosition() - prevPosition_) / dt;
        velocity_ = Vector2::lerp(velocity_, current, dt * 10);
    }
    // A resized view or content counts as a change too, even if the anchored position stayed the
    // same.
    if (viewBounds_ != prevViewBounds_ || contentBounds_ != prevContentBounds_ ||
        content->anchoredPosition() != prevPosition_) {
        onValueChanged_.invoke();
        // Saved after the listeners ran, so the position includes a move made by one of them.
        prevPosition_ = content->anchoredPosition();
        prevViewBounds_ = viewBounds_;
        prevContentBounds_ = contentBounds_;
    }
    scrolling_ = false;
}

// Takes the present state as the starting point, so that enabling alone does not count as a
// change.
void ScrollView::onEnable() {
    if (RectTransform* c = content_.get()) prevPosition_ = c->anchoredPosition();
    updateBounds();
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
}

// Ends a drag in progress; onDrag then does nothing until a new onBeginDrag.
void ScrollView::onDisable() {
    dragging_ = false;
    scrolling_ = false;
    velocity_ = {};
}

Vector2 ScrollView::pointerInView(const PointerEventData& event) const {
    RectTransform* view = viewport();
    return view ? UiGeometry::screenPointToLocalPoint(*view, event.position) : event.position;
}

// A press stops the glide at once, even if no drag follows.
void ScrollView::onInitializePotentialDrag(PointerEventData&) {
    velocity_ = {};
}

void ScrollView::onBeginDrag(PointerEventData& event) {
    if (!isActiveAndEnabled() || !content_) return;
    updateBounds();
    // Both starting points are kept, because onDrag works from the whole distance since here.
    pointerStart_ = pointerInView(event);
    contentStart_ = content_->anchoredPosition();
    dragging_ = true;
}

void ScrollView::onDrag(PointerEventData& event) {
    if (!dragging_ || !isActiveAndEnabled() || !content_) return;
    updateBounds();
    // Computed from the start of the drag rather than from the last position, so the rubber band's
    // shortening does not add up from event to event.
    Vector2 position = contentStart_ + (pointerInView(event) - pointerStart_);
    Vector2 offset = calculateOffset(position - content_->anchoredPosition());
    // This puts the content exactly on the edge. The elastic case then lets part of the overshoot
    // back in: an offset of -100 in a view of 200 leaves it about 43 past the edge.
    position += offset;
    if (movementType_ == MovementType::Elastic) {
        // Past an edge the content follows the pointer less and less, like a rubber band.
        if (offset.x != 0) position.x -= rubberDelta(offset.x, viewBounds_.width);
        if (offset.y != 0) position.y -= rubberDelta(offset.y, viewBounds_.height);
    }
    setContentAnchoredPosition(position);
}

void ScrollView::onEndDrag(PointerEventData&) {
    dragging_ = false;
}

void ScrollView::onScroll(PointerEventData& event) {
    if (!isActiveAndEnabled() || !content_) return;
    updateBounds();
    // The wheel's "up" shows what lies above, so the content moves down.
    Vector2 delta(event.scrollDelta.x, -event.scrollDelta.y);
    // With one free axis, the stronger wheel direction drives it: (3, 1) on a vertical list
    // scrolls by 3.
    if (vertical_ && !horizontal_) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal_ && !vertical_) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    scrolling_ = true;
    Vector2 position = content_->anchoredPosition() + delta * scrollSensitivity_;
    // Elastic content may pass the edge here; lateUpdate springs it back.
    if (movementType_ == MovementType::Clamped)
        position += calculateOffset(position - content_->anchoredPosition());
    setContentAnchoredPosition(position);
}

Vector2 ScrollView::normalizedPosition() {
    updateBounds();
    Vector2 out;
    for (int a = 0; a < 2; ++a) {
        float viewMin = a == 0 ? viewBounds_.xMin() : viewBounds_.yMin();
        float contentMin = a == 0 ? contentBounds_.xMin() : contentBounds_.yMin();
        // With view 0..300 and content -50..450, 200 units are hidden and the result is 50 / 200 =
        // 0.25. Content pulled past an edge gives a value outside 0..1.
        float hidden = contentBounds_.size()[a] - viewBounds_.size()[a];
        if (hidden <= 0.001f)
            out[a] = viewMin > contentMin + 0.001f ? 1.0f : 0.0f;
        else
            out[a] = (viewMin - contentMin) / hidden;
    }
    return out;
}

void ScrollView::setNormalizedPosition(Vector2 target) {
    RectTransform* content = content_.get();
    if (!content) return;
    updateBounds();
    Vector2 position = content->anchoredPosition();
    for (int a = 0; a < 2; ++a) {
        float viewMin = a == 0 ? viewBounds_.xMin() : viewBounds_.yMin();
        float contentMin = a == 0 ? contentBounds_.xMin() : contentBounds_.yMin();
        float hidden = contentBounds_.size()[a] - viewBounds_.size()[a];
        // Solves the formula of normalizedPosition for the content's lower edge: target 1 with 200
        // hidden puts it 200 below the view's, so the upper ends meet.
        float wantedMin = viewMin - target[a] * hidden;
        // The content's parent is normally the viewport, so view units are the anchored position's units.
        position[a] += wantedMin - contentMin;
    }
    bool h = horizontal_, v = vertical_;
    // Both axes are opened for this one call, since setContentAnchoredPosition would otherwise
    // ignore a locked one.
    horizontal_ = vertical_ = true;
    setContentAnchoredPosition(position);
    horizontal_ = h;
    vertical_ = v;
    // A glide still running would carry the content away from the requested place.
    velocity_ = {};
}

}  // namespace engine
