/*
 * Keeps two pointer flags and derives from them, together with the interaction rules, one of four
 * visual states. The pointer handlers change a flag and then call updateVisualState, which starts
 * a fade only if the derived state differs from the one last applied. Changes to the target or the
 * colours go straight to applyState, because they need a new tint even in the same state.
 */
#include "engine/ui/Selectable.hpp"

#include "engine/scene/SceneObject.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/UiSystem.hpp"

namespace engine {

void Selectable::Colors::reflectStruct(StructFields<Colors>& s) {
    s.field("normalColor", &Colors::normalColor)
        .field("highlightedColor", &Colors::highlightedColor)
        .field("pressedColor", &Colors::pressedColor)
        .field("disabledColor", &Colors::disabledColor)
        .field("colorMultiplier", &Colors::colorMultiplier)
        .field("fadeDuration", &Colors::fadeDuration);
}

void Selectable::setInteractable(bool value) {
    if (interactable_ == value) return;
    interactable_ = value;
    updateVisualState();
}

bool Selectable::isInteractable() const {
    if (!interactable_) return false;
    // Starts at the control's own object. An enabled group that ignores its parents ends the
    // climb, but only after the other groups on the same object have had their say.
    for (SceneObject* o = &object(); o; o = o->parent()) {
        bool stop = false;
        for (auto* g : o->getComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (!g->interactable()) return false;
            stop = stop || g->ignoreParentGroups();
        }
        if (stop) break;
    }
    return true;
}

void Selectable::setTargetGraphic(Graphic* graphic) {
    targetGraphic_ = Handle<Graphic>(graphic);
    applyState(true);
}

void Selectable::setColors(const Colors& colors) {
    colors_ = colors;
    applyState(true);
}

Selectable::State Selectable::currentState() const {
    if (!isInteractable()) return State::Disabled;
    // Sliding off while holding the press gives Normal, and coming back gives Pressed again, as
    // pointerDown_ is cleared only by the release or by disabling.
    if (pointerDown_ && pointerInside_) return State::Pressed;
    if (pointerInside_) return State::Highlighted;
    return State::Normal;
}

void Selectable::applyState(bool instant) {
    State s = currentState();
    // Recorded even when there is nothing to tint, so updateVisualState does not repeat the call
    // for the same state.
    applied_ = s;
    hasApplied_ = true;
    Graphic* g = targetGraphic_.get();
    if (!g || transition_ != Transition::ColorTint) return;
    Color c = colors_.normalColor;
    if (s == State::Highlighted) c = colors_.highlightedColor;
    if (s == State::Pressed) c = colors_.pressedColor;
    if (s == State::Disabled) c = colors_.disabledColor;
    g->crossFadeColor(c * colors_.colorMultiplier, instant ? 0.0f : colors_.fadeDuration, true, true);
}

void Selectable::updateVisualState() {
    // While disabled the graphic keeps the white tint set by onDisable.
    if (!isActiveAndEnabled()) return;
    if (!hasApplied_ || currentState() != applied_) applyState(false);
}

void Selectable::awake() {
    // A target that is already set wins over the object's own graphic.
    if (!targetGraphic_) targetGraphic_ = Handle<Graphic>(object().getComponent<Graphic>());
}

void Selectable::onEnable() {
    UiSystem::instance().addSelectable(this);
    applyState(true);
}

void Selectable::onDisable() {
    UiSystem::instance().removeSelectable(this);
    // Forgotten here, so that the control does not come back highlighted or pressed when it is
    // enabled again.
    pointerInside_ = false;
    pointerDown_ = false;
    if (Graphic* g = targetGraphic_.get(); g && transition_ == Transition::ColorTint)
        g->crossFadeColor(Color::white(), 0.0f, true, true);
    // The white tint matches no recorded state, so the next update must apply one afresh.
    hasApplied_ = false;
}

void Selectable::onPointerDown(PointerEventData&) {
    pointerDown_ = true;
    updateVisualState();
}

void Selectable::onPointerUp(PointerEventData&) {
    pointerDown_ = false;
    updateVisualState();
}

void Selectable::onPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    updateVisualState();
}

void Selectable::onPointerExit(PointerEventData&) {
    pointerInside_ = false;
    updateVisualState();
}

}  // namespace engine
