#pragma once

#include "engine/ui/PointerEventData.hpp"

namespace engine {

// Implemented by components that react to pointer input; the UI system calls it. The drag ended (the pointer
// was released).
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void onEndDrag(PointerEventData& event) = 0;
};

}  // namespace engine
