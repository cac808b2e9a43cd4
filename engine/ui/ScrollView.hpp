#pragma once

#include "engine/math/Rect.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Handle.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/scene/SceneEvent.hpp"
#include "engine/scene/TypeRegistry.hpp"
#include "engine/ui/IBeginDragHandler.hpp"
#include "engine/ui/IDragHandler.hpp"
#include "engine/ui/IEndDragHandler.hpp"
#include "engine/ui/IInitializePotentialDragHandler.hpp"
#include "engine/ui/IScrollHandler.hpp"

namespace engine {

// A scrolling list: the pointer drags the content rectangle inside the viewport (horizontally and/or
// vertically); released, it glides on and slows down (inertia), and content pulled past an edge springs
// back (elastic) or stops at it (clamped). Runs on real time. Code may move the content's anchored
// position at any moment.
class ScrollView : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectTransform* content() const { return content_.get(); }
    void setContent(RectTransform* content) { content_ = Handle<RectTransform>(content); }
    // The visible area; its own rectangle when none is set.
    RectTransform* viewport() const;
    void setViewport(RectTransform* viewport) { viewport_ = Handle<RectTransform>(viewport); }
    bool horizontal() const { return horizontal_; }
    void setHorizontal(bool on) { horizontal_ = on; }
    bool vertical() const { return vertical_; }
    void setVertical(bool on) { vertical_ = on; }
    MovementType movementType() const { return movementType_; }
    void setMovementType(MovementType type) { movementType_ = type; }
    // Seconds the spring takes to pull the content back (usual 0.1).
    float elasticity() const { return elasticity_; }
    void setElasticity(float seconds) { elasticity_ = seconds; }
    bool inertia() const { return inertia_; }
    void setInertia(bool on) { inertia_ = on; }
    // Share of the speed kept after one second (usual 0.135).
    float decelerationRate() const { return decelerationRate_; }
    void setDecelerationRate(float rate) { decelerationRate_ = rate; }
    // Canvas units per wheel step.
    float scrollSensitivity() const { return scrollSensitivity_; }
    void setScrollSensitivity(float units) { scrollSensitivity_ = units; }

    // Canvas units per second of the content's glide.
    Vector2 velocity() const { return velocity_; }
    void setVelocity(Vector2 velocity) { velocity_ = velocity; }
    void stopMovement() { velocity_ = {}; }
    bool dragging() const { return dragging_; }
    // 0..1 per axis: 0 shows the content's left (bottom) end, 1 its right (top) end.
    Vector2 normalizedPosition();
    void setNormalizedPosition(Vector2 position);
    // Raised after every frame in which the content moved.
    SceneEvent<>& onValueChanged() { return onValueChanged_; }

    void lateUpdate() override;
    void onEnable() override;
    void onDisable() override;
    void onInitializePotentialDrag(PointerEventData& event) override;
    void onBeginDrag(PointerEventData& event) override;
    void onDrag(PointerEventData& event) override;
    void onEndDrag(PointerEventData& event) override;
    void onScroll(PointerEventData& event) override;
    static void reflect(TypeBuilder<ScrollView>& t);

private:
    void updateBounds();
    Vector2 calculateOffset(Vector2 delta) const;
    void setContentAnchoredPosition(Vector2 position);
    static float rubberDelta(float overStretching, float viewSize);
    Vector2 pointerInView(const PointerEventData& event) const;

    Handle<RectTransform> content_;
    Handle<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    MovementType movementType_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    float scrollSensitivity_ = 20.0f;
    SceneEvent<> onValueChanged_;

    Vector2 velocity_;
    bool dragging_ = false;
    bool scrolling_ = false;
    Vector2 pointerStart_;
    Vector2 contentStart_;
    Vector2 prevPosition_;
    Rect viewBounds_, contentBounds_;
    Rect prevViewBounds_, prevContentBounds_;
};

template <>
struct EnumNames<ScrollView::MovementType> {
    static constexpr const char* names[] = {"Unrestricted", "Elastic", "Clamped"};
};

}  // namespace engine
