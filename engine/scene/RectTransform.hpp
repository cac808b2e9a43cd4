#pragma once

#include <array>

#include "engine/math/Rect.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/scene/Transform.hpp"

namespace engine {

// Placement of an interface element inside its parent's rectangle: anchors (fractions of the parent's
// size), pivot (fraction of its own size), anchored position (pivot offset from the anchor point, in
// canvas units) and size delta (size beyond the anchors' span). The local position follows from these.
class RectTransform : public Transform {
public:
    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    void setAnchorMin(Vector2 v);
    void setAnchorMax(Vector2 v);
    void setAnchors(Vector2 min, Vector2 max);
    void setPivot(Vector2 v);
    void setAnchoredPosition(Vector2 v);
    void setSizeDelta(Vector2 v);
    // Sets the size in canvas units, keeping the anchors.
    void setSize(Vector2 size);

    // The rectangle in the element's own local space (its origin at the pivot).
    Rect rect() const;
    Vector2 size() const { return rect().size(); }
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> worldCorners() const;
    // Whether a world-space point (on the canvas plane) lies inside the rectangle.
    bool containsWorldPoint(Vector3 point) const;

    void setLocalPosition(Vector3 position) override;
    // Recomputes the local position from the parent's rectangle, here and below.
    void layoutChanged();


protected:
    void onParentChanged() override { layoutChanged(); }

private:
    friend class SceneLoader;
    Rect parentRect() const;
    bool hasRectParent() const;
    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100.f, 100.f};
};

}  // namespace engine
