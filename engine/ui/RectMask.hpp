#pragma once

#include "engine/scene/Component.hpp"

namespace engine {

// Clips the graphics of its object and everything below to its rectangle (screen-aligned bounds), for
// drawing and for the pointer: the viewport of a scroll view.
class RectMask : public Component {};

}  // namespace engine
