/*
 * Gives drawable interface elements their final colour, their tint fades and their screen quads.
 * Fades start in crossFadeColor, which registers the graphic with the UI system, and move on
 * through advanceFade until it returns false. emitQuad takes a local rectangle through the
 * object's transform, flips it from y-up to y-down pixels, and drops it when it is invisible or
 * outside the clip. World x and y are treated as screen pixels throughout.
 */
#include "engine/ui/Graphic.hpp"

#include <algorithm>
#include <cmath>

#include "engine/scene/RectTransform.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/ui/UiSystem.hpp"

namespace engine {

namespace {
bool clippedAway(const UiDraw& d) {
    if (!d.clip) return false;
    // Rotated quads are tested by their circumscribed square, which never drops a visible one.
    float r = d.rotation == 0.0f ? 0.0f : 0.5f * std::hypot(d.rect.width, d.rect.height);
    Rect box = d.rotation == 0.0f ? d.rect : Rect(d.rect.center().x - r, d.rect.center().y - r, 2 * r, 2 * r);
    return !box.overlaps(*d.clip);
}
}  // namespace

RectTransform* Graphic::rectTransform() const {
    return object().rectTransform();
}

void Graphic::setTint(Color tint) {
    tint_ = tint;
    // A running fade would overwrite the new tint at its next step, so it ends here.
    fade_.active = false;
}

void Graphic::crossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB) {
    // Starting from the current tint keeps the channels that aren't selected unchanged.
    Color to = tint_;
    if (useRGB) {
        to.r = target.r;
        to.g = target.g;
        to.b = target.b;
    }
    if (useAlpha) to.a = target.a;
    if (duration <= 0.0f || to == tint_) {
        tint_ = to;
        fade_.active = false;
        return;
    }
    // The duration is above 0 here, which advanceFade relies on when it divides. Starting at the
    // current tint lets a new fade replace a running one without a jump.
    fade_ = {true, tint_, to, duration, 0.0f, ignoreTimeScale};
    UiSystem::instance().addFading(this);
}

void Graphic::crossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    // The black is a placeholder: with useRGB false only the alpha is read.
    crossFadeColor(Color(0, 0, 0, alpha), duration, ignoreTimeScale, true, false);
}

bool Graphic::advanceFade(float unscaledDelta, float scaledDelta) {
    if (!fade_.active) return false;
    fade_.elapsed += fade_.ignoreTimeScale ? unscaledDelta : scaledDelta;
    // Half a second into a 2-second fade gives 0.25; the clamp makes an overshooting last step
    // land exactly on the target.
    float t = std::clamp(fade_.elapsed / fade_.duration, 0.0f, 1.0f);
    tint_ = Color::lerp(fade_.from, fade_.to, t);
    if (t >= 1.0f) fade_.active = false;
    return fade_.active;
}

bool Graphic::contains(Vector2 screen) const {
    RectTransform* rt = rectTransform();
    return rt && rt->containsWorldPoint(Vector3(screen.x, screen.y, 0));
}

Color Graphic::drawColor(const UiDrawContext& context) const {
    // Channels above 1 (colours written as 0..255) show as 1, and still fade with their group.
    Color own(std::clamp(color_.r, 0.0f, 1.0f), std::clamp(color_.g, 0.0f, 1.0f), std::clamp(color_.b, 0.0f, 1.0f),
              std::clamp(color_.a, 0.0f, 1.0f));
    Color c = own * tint_;
    c.a *= context.alpha;
    return c;
}

void Graphic::emitQuad(std::vector<UiDraw>& out, const UiDrawContext& context, Rect local, Rect uv,
                       TextureId texture, Color color) const {
    if (color.a <= 0.0f || local.width == 0.0f || local.height == 0.0f) return;
    const Transform& t = transform();
    Vector3 p0 = t.transformPoint({local.x, local.y, 0});
    Vector3 p1 = t.transformPoint({local.x, local.yMax(), 0});
    Vector3 p3 = t.transformPoint({local.xMax(), local.y, 0});
    Vector2 right(p3.x - p0.x, p3.y - p0.y);
    Vector2 up(p1.x - p0.x, p1.y - p0.y);
    float w = right.magnitude(), h = up.magnitude();
    // Quads collapsed to almost nothing by scaling are dropped, since their edges give no
    // dependable angle.
    if (w < 1e-4f || h < 1e-4f) return;
    Vector2 centre(p0.x + (right.x + up.x) * 0.5f, p0.y + (right.y + up.y) * 0.5f);
    float counterClockwise = std::atan2(right.y, right.x) * Mathf::Rad2Deg;
    // A mirrored rectangle (negative scale on one axis) is the 180-degree turn of a vertically flipped one.
    if (right.x * up.y - right.y * up.x < 0.0f) uv = Rect(uv.x, uv.yMax(), uv.width, -uv.height);

    UiDraw d;
    // Moves the origin to the top left: on a 720-pixel-high screen, a centre at y 100 and a height
    // of 40 give a top of 600.
    d.rect = Rect(centre.x - w * 0.5f, float(context.screenHeight) - centre.y - h * 0.5f, w, h);
    d.texture = texture;
    d.uv = uv;
    d.color = color;
    // Flipping y reverses the turning direction, hence the minus. Tiny angles snap to 0 so that
    // clippedAway tests the exact rectangle.
    d.rotation = std::fabs(counterClockwise) < 1e-3f ? 0.0f : -counterClockwise;
    d.clip = clipTopDown(context);
    if (clippedAway(d)) return;
    out.push_back(std::move(d));
}

std::optional<Rect> Graphic::clipTopDown(const UiDrawContext& context) {
    if (!context.clip) return std::nullopt;
    const Rect& c = *context.clip;
    // The upper edge becomes the new y: a clip at y 100 with height 50 on a 720-pixel screen
    // starts at 570.
    return Rect(c.x, float(context.screenHeight) - c.yMax(), c.width, c.height);
}

Rect Graphic::screenBoundsTopDown(const UiDrawContext& context) const {
    RectTransform* rt = rectTransform();
    if (!rt) return {};
    auto corners = rt->worldCorners();
    // Taking extremes over all corners gives a rotated rectangle its upright bounding box.
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (auto& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return Rect(x0, float(context.screenHeight) - y1, x1 - x0, y1 - y0);
}

}  // namespace engine
