/*
 * Works out which part of its rectangle a sprite covers and emits one tinted quad for it.
 * drawnRect first fits the rectangle to the sprite's proportions and then cuts it for filled
 * images, so the fill measures the fitted picture and not the empty margin.
 */
#include "engine/ui/UiImage.hpp"

#include <algorithm>

#include "engine/scene/RectTransform.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/ui/UiSystem.hpp"

namespace engine {

void UiImage::reflect(TypeBuilder<UiImage>& t) {
    reflectGraphic(t);
    t.field("sprite", &UiImage::sprite_)
        .field("imageType", &UiImage::type_)
        .field("fillMethod", &UiImage::fillMethod_)
        .field("fillOrigin", &UiImage::fillOrigin_)
        .field("fillAmount", &UiImage::fillAmount_)
        .field("preserveAspect", &UiImage::preserveAspect_)
        .op("SetFillAmount", &UiImage::setFillAmount)
        .op("SetSprite", &UiImage::setSprite);
}

void UiImage::setFillAmount(float amount) {
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

void UiImage::drawnRect(Rect& local, Rect& uv) const {
    RectTransform* rt = rectTransform();
    local = rt ? rt->rect() : Rect{};
    uv = Rect(0, 0, 1, 1);
    if (preserveAspect_ && !sprite_.empty() && local.width > 0 && local.height > 0) {
        Vector2 size = UiSystem::instance().textureSize(sprite_);
        // A texture without a usable size leaves the full rectangle in place.
        if (size.x > 0 && size.y > 0) {
            float aspect = size.x / size.y;
            Vector2 pivot = rt->pivot();
            // A 100 x 50 sprite in a 300 x 100 rectangle: 3 > 2, so the width becomes 200 and a
            // pivot of 0.5 moves x by 50.
            if (local.width / local.height > aspect) {
                float w = local.height * aspect;
                local.x += (local.width - w) * pivot.x;
                local.width = w;
            } else {
                float h = local.width / aspect;
                local.y += (local.height - h) * pivot.y;
                local.height = h;
            }
        }
    }
    if (type_ != Type::Filled) return;
    // Clamped again because reflect registers the member itself, not the setter.
    float f = std::clamp(fillAmount_, 0.0f, 1.0f);
    bool fromEnd = fillOrigin_ == FillOrigin::End;
    if (fillMethod_ == FillMethod::Horizontal) {
        if (fromEnd) {
            // Shifted before the width shrinks, as it needs the full width. At 0.25 of 200, x
            // moves by 150 and 50 remain, showing uv 0.75..1; cutting both alike keeps the picture
            // from being squeezed.
            local.x += local.width * (1 - f);
            uv.x = 1 - f;
        }
        local.width *= f;
        uv.width = f;
    } else {
        if (fromEnd) {
            local.y += local.height * (1 - f);
            uv.y = 1 - f;
        }
        local.height *= f;
        uv.height = f;
    }
}

void UiImage::populate(std::vector<UiDraw>& out, const UiDrawContext& context) const {
    Rect local, uv;
    drawnRect(local, uv);
    TextureId texture = sprite_.empty() ? TextureId{} : UiSystem::instance().texture(sprite_);
    emitQuad(out, context, local, uv, texture, drawColor(context));
}

}  // namespace engine
