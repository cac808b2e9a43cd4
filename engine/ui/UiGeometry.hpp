#pragma once

#include <array>

#include "engine/math/Rect.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {

class RectTransform;

// Conversions between the interface's world space and the screen. Canvases draw over the cameras, so
// their world space is the screen itself: pixels, origin bottom left, y up.
class UiGeometry {
public:
    // A world point of an interface object on the screen, pixels from the bottom left.
    static Vector2 worldToScreenPoint(Vector3 world) { return {world.x, world.y}; }
    // The rectangle's corners on the screen: bottom left, top left, top right, bottom right.
    static std::array<Vector2, 4> screenCorners(const RectTransform& rect);
    // Axis-aligned bounds of the rectangle on the screen (pixels, origin bottom left).
    static Rect screenRect(const RectTransform& rect);
    // A screen point in the rectangle's own space (origin at its pivot, canvas units).
    static Vector2 screenPointToLocalPoint(const RectTransform& rect, Vector2 screen);
    static Vector2 localPointToScreenPoint(const RectTransform& rect, Vector2 local);
    static bool rectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen);
};

}  // namespace engine
