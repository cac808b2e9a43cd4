/*
 * Works out how many screen pixels one canvas unit takes and sizes the canvas rectangle to match.
 * computeScale derives the scale, fitToScreen writes it to the rectangle and remembers its inputs,
 * and scaleFactor serves the remembered value. Setters that affect the scale drop that value, so
 * the next fit runs again. Enabling and disabling add the canvas to the UI system and remove it.
 */
#include "engine/ui/Canvas.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/ui/UiGeometry.hpp"
#include "engine/ui/UiSystem.hpp"

namespace engine {

void Canvas::reflect(TypeBuilder<Canvas>& t) {
    t.field("sortingOrder", &Canvas::sortingOrder_)
        .field("scaleMode", &Canvas::scaleMode_)
        .field("referenceResolution", &Canvas::referenceResolution_)
        .field("matchWidthOrHeight", &Canvas::match_)
        .field("scaleFactor", &Canvas::constantScale_);
}

void Canvas::setScaleMode(ScaleMode mode) {
    scaleMode_ = mode;
    // A computed scale is positive, so -1 can't match it and the next fitToScreen gets past its
    // early return.
    fittedScale_ = -1;
}
void Canvas::setReferenceResolution(Vector2 resolution) {
    referenceResolution_ = resolution;
    fittedScale_ = -1;
}
void Canvas::setMatchWidthOrHeight(float match) {
    match_ = std::clamp(match, 0.0f, 1.0f);
    fittedScale_ = -1;
}
void Canvas::setScaleFactor(float factor) {
    constantScale_ = factor;
    fittedScale_ = -1;
}

float Canvas::computeScale(int w, int h) const {
    // Falling back here keeps zero or negative sizes out of the logarithms below. A constant scale
    // of 0 or less becomes 1, so fitToScreen can divide by the result.
    if (scaleMode_ == ScaleMode::ConstantPixelSize || w <= 0 || h <= 0 || referenceResolution_.x <= 0 ||
        referenceResolution_.y <= 0)
        return constantScale_ > 0 ? constantScale_ : 1.0f;
    // Interpolating the logarithms keeps a mix of width and height fair to both (2x one way, 0.5x the other
    // gives 1 at a match of 0.5).
    float logW = std::log2(float(w) / referenceResolution_.x);
    float logH = std::log2(float(h) / referenceResolution_.y);
    // A 1920 x 720 screen against 1280 x 720 gives 1.5 at match 0, 1 at match 1 and about 1.22 at
    // 0.5.
    return std::exp2(logW + (logH - logW) * std::clamp(match_, 0.0f, 1.0f));
}

float Canvas::scaleFactor() const {
    if (fittedScale_ > 0) return fittedScale_;
    return computeScale(UiSystem::instance().screenWidth(), UiSystem::instance().screenHeight());
}

bool Canvas::isRootCanvas() const {
    // The walk looks only for enabled canvases, so one below a disabled canvas still counts as
    // root.
    for (SceneObject* p = object().parent(); p; p = p->parent())
        for (auto* c : p->getComponents<Canvas>())
            if (c->enabled()) return false;
    return true;
}

void Canvas::fitToScreen(int w, int h) {
    if (!isRootCanvas()) return;
    RectTransform* rt = object().rectTransform();
    if (!rt) {
        if (!warned_)
            Log::error("Canvas on '" + object().path() + "' needs a rectangle: give its object a \"rect\"");
        warned_ = true;
        return;
    }
    float s = computeScale(w, h);
    if (w == fittedWidth_ && h == fittedHeight_ && s == fittedScale_) return;
    fittedWidth_ = w;
    fittedHeight_ = h;
    fittedScale_ = s;
    rt->setLocalRotation(Quaternion::identity());
    rt->setLocalScale(Vector3(s, s, 1));
    rt->setLocalPosition(Vector3(float(w) * 0.5f, float(h) * 0.5f, 0));
    rt->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->setPivot({0.5f, 0.5f});
    // At 1920 x 1080 and scale 1.5 this gives 1280 x 720 units, centred at (960, 540).
    rt->setSizeDelta(Vector2(float(w) / s, float(h) / s));
}

Vector2 Canvas::screenToCanvas(Vector2 screen) const {
    RectTransform* rt = object().rectTransform();
    if (!rt) return screen;
    Vector2 local = UiGeometry::screenPointToLocalPoint(*rt, screen);
    Rect r = rt->rect();
    // Local points are relative to the pivot: on a centred rectangle 1280 units wide r.x is -640,
    // so local x 0 becomes 640.
    return {local.x - r.x, local.y - r.y};
}

Vector2 Canvas::canvasToScreen(Vector2 p) const {
    RectTransform* rt = object().rectTransform();
    if (!rt) return p;
    Rect r = rt->rect();
    return UiGeometry::localPointToScreenPoint(*rt, {p.x + r.x, p.y + r.y});
}

std::array<Vector2, 4> Canvas::screenCorners(const RectTransform& rect) {
    return UiGeometry::screenCorners(rect);
}

void Canvas::awake() {
    fitToScreen(UiSystem::instance().screenWidth(), UiSystem::instance().screenHeight());
}

void Canvas::onEnable() {
    UiSystem::instance().addCanvas(this);
}

void Canvas::onDisable() {
    UiSystem::instance().removeCanvas(this);
}

}  // namespace engine
