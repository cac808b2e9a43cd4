#pragma once

#include "engine/ui/PointerEventData.hpp"

namespace engine {

// Implemented by components that react to pointer input; the UI system calls it. The mouse wheel turned over
// the object (see PointerEventData::scrollDelta).
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void onScroll(PointerEventData& event) = 0;
};

}  // namespace engine
