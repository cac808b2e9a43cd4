#pragma once

#include "engine/ui/PointerEventData.hpp"

namespace engine {

// Implemented by components that react to pointer input; the UI system calls it. A press began over the
// object (the first handler up from the hit graphic takes it).
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void onPointerDown(PointerEventData& event) = 0;
};

}  // namespace engine
