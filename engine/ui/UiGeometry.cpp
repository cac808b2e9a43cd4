/*
 * Converts rectangles and points between a RectTransform's own space and screen pixels. World x
 * and y already are screen x and y, so the work lies in the rectangle's transform.
 */
#include "engine/ui/UiGeometry.hpp"

#include <algorithm>

#include "engine/scene/RectTransform.hpp"

namespace engine {

std::array<Vector2, 4> UiGeometry::screenCorners(const RectTransform& rect) {
    auto w = rect.worldCorners();
    return {worldToScreenPoint(w[0]), worldToScreenPoint(w[1]), worldToScreenPoint(w[2]),
            worldToScreenPoint(w[3])};
}

Rect UiGeometry::screenRect(const RectTransform& rect) {
    auto c = screenCorners(rect);
    // Starts from a real corner, not from zero, and looks at all four, since rotation can make any
    // of them the outermost.
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return Rect::minMaxRect(x0, y0, x1, y1);
}

Vector2 UiGeometry::screenPointToLocalPoint(const RectTransform& rect, Vector2 screen) {
    // The screen point has no depth, so it borrows the z of the rectangle's position.
    Vector3 local = rect.inverseTransformPoint(Vector3(screen.x, screen.y, rect.position().z));
    return {local.x, local.y};
}

Vector2 UiGeometry::localPointToScreenPoint(const RectTransform& rect, Vector2 local) {
    return worldToScreenPoint(rect.transformPoint(Vector3(local.x, local.y, 0)));
}

bool UiGeometry::rectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen) {
    return rect.containsWorldPoint(Vector3(screen.x, screen.y, 0));
}

}  // namespace engine
