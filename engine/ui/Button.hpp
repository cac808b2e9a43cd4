#pragma once

#include "engine/scene/SceneEvent.hpp"
#include "engine/ui/IPointerClickHandler.hpp"
#include "engine/ui/Selectable.hpp"

namespace engine {

// A push button: a click (press and release over it) raises onClick while it is interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    SceneEvent<>& onClick() { return onClick_; }
    // Raises onClick as a click would (nothing when not interactable).
    void press();

    void onPointerClick(PointerEventData& event) override;
    static void reflect(TypeBuilder<Button>& t);

private:
    SceneEvent<> onClick_;
};

}  // namespace engine
