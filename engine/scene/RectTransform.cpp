/*
 * Derives an element's size and local position from its parent's rectangle, and works backwards
 * when a position or size is set directly. The setters store a value and then call layoutChanged,
 * which passes the change down through rectangle children.
 */
#include "engine/scene/RectTransform.hpp"

#include "engine/scene/SceneObject.hpp"

namespace engine {

bool RectTransform::hasRectParent() const {
    SceneObject* p = object().parent();
    return p && p->rectTransform();
}

Rect RectTransform::parentRect() const {
    SceneObject* p = object().parent();
    // Without a rectangle parent the anchors span nothing, so the size is sizeDelta alone.
    return (p && p->rectTransform()) ? p->rectTransform()->rect() : Rect{0, 0, 0, 0};
}

Rect RectTransform::rect() const {
    Rect pr = parentRect();
    // With a parent 800 wide, anchors 0.25 to 0.75 and a delta of 20, the width is 400 + 20 = 420;
    // a pivot of 0.5 then puts the left edge at -210.
    float w = (anchorMax_.x - anchorMin_.x) * pr.width + sizeDelta_.x;
    float h = (anchorMax_.y - anchorMin_.y) * pr.height + sizeDelta_.y;
    return Rect{-pivot_.x * w, -pivot_.y * h, w, h};
}

void RectTransform::layoutChanged() {
    if (hasRectParent()) {
        Rect pr = parentRect();
        Vector2 anchorRef{pr.x + pr.width * (anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x),
                          pr.y + pr.height * (anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y)};
        Vector3 lp = localPosition();
        // The qualified call bypasses the override below, which would recompute anchoredPosition_
        // from the position being derived from it.
        Transform::setLocalPosition({anchorRef.x + anchoredPosition_.x, anchorRef.y + anchoredPosition_.y, lp.z});
    }
    for (auto* c : object().children())
        if (auto* r = c->rectTransform()) r->layoutChanged();
}

void RectTransform::setLocalPosition(Vector3 position) {
    if (hasRectParent()) {
        Rect pr = parentRect();
        Vector2 anchorRef{pr.x + pr.width * (anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x),
                          pr.y + pr.height * (anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y)};
        // Inverse of layoutChanged: the anchored position absorbs the move, so the next layout
        // gives the same place. Children need no layout, as their parent's size is unchanged.
        anchoredPosition_ = {position.x - anchorRef.x, position.y - anchorRef.y};
    }
    Transform::setLocalPosition(position);
}

void RectTransform::setAnchorMin(Vector2 v) {
    anchorMin_ = v;
    layoutChanged();
}
void RectTransform::setAnchorMax(Vector2 v) {
    anchorMax_ = v;
    layoutChanged();
}
void RectTransform::setAnchors(Vector2 min, Vector2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
    layoutChanged();
}
void RectTransform::setPivot(Vector2 v) {
    pivot_ = v;
    layoutChanged();
}
void RectTransform::setAnchoredPosition(Vector2 v) {
    anchoredPosition_ = v;
    layoutChanged();
}
void RectTransform::setSizeDelta(Vector2 v) {
    sizeDelta_ = v;
    layoutChanged();
}

void RectTransform::setSize(Vector2 size) {
    Rect pr = parentRect();
    // Solves rect() for the delta: a wanted width of 420 over an anchor span of 400 stores 20.
    setSizeDelta({size.x - (anchorMax_.x - anchorMin_.x) * pr.width, size.y - (anchorMax_.y - anchorMin_.y) * pr.height});
}

std::array<Vector3, 4> RectTransform::worldCorners() const {
    Rect r = rect();
    return {transformPoint({r.x, r.y, 0}), transformPoint({r.x, r.y + r.height, 0}),
            transformPoint({r.x + r.width, r.y + r.height, 0}), transformPoint({r.x + r.width, r.y, 0})};
}

bool RectTransform::containsWorldPoint(Vector3 point) const {
    Vector3 local = inverseTransformPoint(point);
    Rect r = rect();
    // Edges count as inside, and local z is ignored.
    return local.x >= r.x && local.x <= r.x + r.width && local.y >= r.y && local.y <= r.y + r.height;
}

}  // namespace engine
