#pragma once

#include "engine/ui/PointerEventData.hpp"

namespace engine {

// Implemented by components that react to pointer input; the UI system calls it. The press that this object
// took ended, wherever the pointer is.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void onPointerUp(PointerEventData& event) = 0;
};

}  // namespace engine
