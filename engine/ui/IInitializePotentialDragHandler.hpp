#pragma once

#include "engine/ui/PointerEventData.hpp"

namespace engine {

// Implemented by components that react to pointer input; the UI system calls it. A press began over an object
// that can be dragged, before the drag threshold is passed.
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void onInitializePotentialDrag(PointerEventData& event) = 0;
};

}  // namespace engine
