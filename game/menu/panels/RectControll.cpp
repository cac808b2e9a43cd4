/*
 * Writes one coordinate of the element's anchored position and reads the other back, so successive
 * SetX and SetY calls combine: from (3, 4), SetX(10) gives (10, 4).
 */
#include "game/menu/panels/RectControll.hpp"

#include "engine/scene/SceneObject.hpp"

namespace game {

void RectControll::reflect(engine::TypeBuilder<RectControll>& t) {
    t.op("SetX", &RectControll::SetX).op("SetY", &RectControll::SetY);
}

void RectControll::awake() {
    rect = object().rectTransform();
}

engine::RectTransform* RectControll::element() {
    // Covers a SetX or SetY that arrives before awake.
    if (!rect) rect = object().rectTransform();
    return rect.get();
}

void RectControll::SetX(float x) {
    if (auto* r = element()) r->setAnchoredPosition({x, r->anchoredPosition().y});
}

void RectControll::SetY(float y) {
    if (auto* r = element()) r->setAnchoredPosition({r->anchoredPosition().x, y});
}

}  // namespace game
