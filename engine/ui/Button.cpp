/*
 * Sends a pointer click and the reflected Press op through one guarded method that raises the
 * button's event.
 */
#include "engine/ui/Button.hpp"

namespace engine {

void Button::reflect(TypeBuilder<Button>& t) {
    reflectSelectable(t);
    t.field("onClick", &Button::onClick_).op("Press", &Button::press);
}

void Button::press() {
    if (!isActiveAndEnabled() || !isInteractable()) return;
    onClick_.invoke();
}

void Button::onPointerClick(PointerEventData&) {
    press();
}

}  // namespace engine
