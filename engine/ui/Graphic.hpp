#pragma once

#include <vector>

#include "engine/math/Color.hpp"
#include "engine/math/Rect.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/render/TextureId.hpp"
#include "engine/render/UiDraw.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/TypeRegistry.hpp"
#include "engine/ui/UiDrawContext.hpp"

namespace engine {

class RectTransform;

// Base of everything the interface draws (texts, images, raw images). Its colour is multiplied by a
// second, run-time colour that buttons and toggles fade (the tint), and by the visibility groups above.
class Graphic : public Component {
public:
    Color color() const { return color_; }
    void setColor(Color color) { color_ = color; }
    // Whether the graphic catches the pointer (and so hides what lies under it from the pointer).
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool value) { raycastTarget_ = value; }

    // The tint: white unless a button, toggle or fade changed it.
    Color tint() const { return tint_; }
    void setTint(Color tint);
    // Fades the tint to `target` over `duration` seconds (real time when `ignoreTimeScale`); a duration
    // of 0 sets it at once. `useAlpha` / `useRGB` choose which channels move.
    void crossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha,
                        bool useRGB = true);
    void crossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    bool fading() const { return fade_.active; }
    // Moves a running fade on; false once it has ended. Called by the UI system every frame.
    bool advanceFade(float unscaledDelta, float scaledDelta);

    RectTransform* rectTransform() const;
    // Whether a screen point (pixels, origin bottom left) lies on the graphic's rectangle.
    virtual bool contains(Vector2 screen) const;
    // Appends what the graphic shows this frame.
    virtual void populate(std::vector<UiDraw>& out, const UiDrawContext& context) const = 0;

    // Colour, tint and group opacity together.
    Color drawColor(const UiDrawContext& context) const;

    template <class T>
    static void reflectGraphic(TypeBuilder<T>& t) {
        t.field("color", &Graphic::color_).field("raycastTarget", &Graphic::raycastTarget_);
    }

protected:
    // One quad covering `local` (a rectangle in the object's own space) with the uv part `uv`.
    void emitQuad(std::vector<UiDraw>& out, const UiDrawContext& context, Rect local, Rect uv,
                  TextureId texture, Color color) const;
    // The rectangle's bounds on screen in UiDraw pixels (origin top left, y down).
    Rect screenBoundsTopDown(const UiDrawContext& context) const;
    // The context's clipping in UiDraw pixels.
    static std::optional<Rect> clipTopDown(const UiDrawContext& context);

    Color color_ = Color::white();
    bool raycastTarget_ = true;

private:
    struct Fade {
        bool active = false;
        Color from, to;
        float duration = 0, elapsed = 0;
        bool ignoreTimeScale = true;
    };
    Color tint_ = Color::white();
    Fade fade_;
};

}  // namespace engine
