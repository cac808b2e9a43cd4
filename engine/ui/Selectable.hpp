#pragma once

#include "engine/math/Color.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Handle.hpp"
#include "engine/scene/TypeRegistry.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/IPointerDownHandler.hpp"
#include "engine/ui/IPointerEnterHandler.hpp"
#include "engine/ui/IPointerExitHandler.hpp"
#include "engine/ui/IPointerUpHandler.hpp"

namespace engine {

// Base of the controls (button, toggle, slider): whether it reacts, and the colour tint of its target
// graphic for the states normal, highlighted (pointer over it), pressed and disabled. The tint fades
// over real time, so it works while the game is paused.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition { None, ColorTint };
    enum class State { Normal, Highlighted, Pressed, Disabled };
    struct Colors {
        Color normalColor = Color::white();
        Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
        Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
        Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
        float colorMultiplier = 1.0f;
        float fadeDuration = 0.1f;  // seconds
        static void reflectStruct(StructFields<Colors>& s);
    };

    bool interactable() const { return interactable_; }
    void setInteractable(bool value);
    // Its own flag and every visibility group above it allow interaction.
    bool isInteractable() const;
    Graphic* targetGraphic() const { return targetGraphic_.get(); }
    void setTargetGraphic(Graphic* graphic);
    Transition transition() const { return transition_; }
    void setTransition(Transition transition) { transition_ = transition; }
    const Colors& colors() const { return colors_; }
    void setColors(const Colors& colors);

    State currentState() const;
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }
    // Re-tints the target graphic when the state changed (the UI system calls it every frame).
    void updateVisualState();

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onPointerDown(PointerEventData& event) override;
    void onPointerUp(PointerEventData& event) override;
    void onPointerEnter(PointerEventData& event) override;
    void onPointerExit(PointerEventData& event) override;

    template <class T>
    static void reflectSelectable(TypeBuilder<T>& t) {
        t.field("interactable", &Selectable::interactable_)
            .field("transition", &Selectable::transition_)
            .field("colors", &Selectable::colors_)
            .field("targetGraphic", &Selectable::targetGraphic_)
            .op("SetInteractable", &Selectable::setInteractable);
    }

protected:
    void applyState(bool instant);

    bool interactable_ = true;
    Transition transition_ = Transition::ColorTint;
    Colors colors_;
    Handle<Graphic> targetGraphic_;

private:
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    State applied_ = State::Normal;
    bool hasApplied_ = false;
};

template <>
struct EnumNames<Selectable::Transition> {
    static constexpr const char* names[] = {"None", "ColorTint"};
};

}  // namespace engine
