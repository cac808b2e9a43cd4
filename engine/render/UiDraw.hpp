#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Color.hpp"
#include "engine/math/Rect.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/render/GlyphQuad.hpp"
#include "engine/render/TextureId.hpp"

namespace engine {

class FontAtlas;

// One UI element drawn over the cameras, in the order given: an image quad, or a run of text when
// `atlas` is set. Screen positions are pixels with the origin at the top left and y going down.
struct UiDraw {
    Rect rect;
    TextureId texture;    // none: a plain colour quad
    Rect uv{0, 0, 1, 1};  // origin bottom left of the picture
    Color color = Color::white();
    // Degrees clockwise on screen, about the pivot (0..1 across the rect, 0.5 = centre).
    float rotation = 0.0f;
    Vector2 pivot{0.5f, 0.5f};
    // Pixels outside this rectangle (same axes as `rect`) are not drawn.
    std::optional<Rect> clip;

    // Text: glyph quads into the atlas' picture, tinted by `color`; `rect`, `texture` and `uv` unused.
    std::shared_ptr<const FontAtlas> atlas;
    std::vector<GlyphQuad> glyphs;
};

}  // namespace engine
