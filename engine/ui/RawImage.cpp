/*
 * Turns a texture name and a uv rectangle, both open to scene data, into one quad over the
 * widget's rectangle whenever populate runs.
 */
#include "engine/ui/RawImage.hpp"

#include "engine/scene/RectTransform.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/ui/UiSystem.hpp"

namespace engine {

void RawImage::reflect(TypeBuilder<RawImage>& t) {
    reflectGraphic(t);
    t.field("texture", &RawImage::texture_)
        .field("uvRect", &RawImage::uvRect_)
        .op("SetTexture", &RawImage::setTexture);
}

void RawImage::populate(std::vector<UiDraw>& out, const UiDrawContext& context) const {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    // The name is looked up on each call, so a new name shows at the next populate.
    TextureId id = texture_.empty() ? TextureId{} : UiSystem::instance().texture(texture_);
    emitQuad(out, context, rt->rect(), uvRect(), id, drawColor(context));
}

}  // namespace engine
