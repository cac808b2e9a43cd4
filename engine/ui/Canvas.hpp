#pragma once

#include <array>

#include "engine/math/Vector2.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/TypeRegistry.hpp"

namespace engine {

class RectTransform;

// A screen-space canvas: the root of an interface tree, drawn over the cameras. Its rectangle takes the
// screen size divided by the scale factor, which follows the screen against a reference resolution
// (usual 1280 x 720), matching its width (0), its height (1) or a mix. Canvases with a higher sorting
// order draw over (and take the pointer before) lower ones.
class Canvas : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }
    ScaleMode scaleMode() const { return scaleMode_; }
    void setScaleMode(ScaleMode mode);
    Vector2 referenceResolution() const { return referenceResolution_; }
    void setReferenceResolution(Vector2 resolution);
    float matchWidthOrHeight() const { return match_; }
    void setMatchWidthOrHeight(float match);
    // Pixels per canvas unit. Set directly only in ConstantPixelSize mode.
    float scaleFactor() const;
    void setScaleFactor(float factor);

    // A canvas with no canvas above it; only those are fitted to the screen.
    bool isRootCanvas() const;
    // Fits the canvas' rectangle to a screen of that many pixels (done by the UI system every frame).
    void fitToScreen(int screenWidth, int screenHeight);

    // Screen pixels (origin bottom left) to canvas units from the canvas' bottom-left corner, and back.
    Vector2 screenToCanvas(Vector2 screen) const;
    Vector2 canvasToScreen(Vector2 canvasPoint) const;
    // A rectangle's corners (bottom left, top left, top right, bottom right) in screen pixels.
    static std::array<Vector2, 4> screenCorners(const RectTransform& rect);

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    static void reflect(TypeBuilder<Canvas>& t);

private:
    float computeScale(int screenWidth, int screenHeight) const;

    int sortingOrder_ = 0;
    ScaleMode scaleMode_ = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution_{1280, 720};
    float match_ = 0.0f;
    float constantScale_ = 1.0f;

    int fittedWidth_ = -1, fittedHeight_ = -1;
    float fittedScale_ = -1;
    bool warned_ = false;
};

template <>
struct EnumNames<Canvas::ScaleMode> {
    static constexpr const char* names[] = {"ConstantPixelSize", "ScaleWithScreenSize"};
};

}  // namespace engine
