/*
 * Turns a string into positioned glyphs and hands them to the renderer as one UiDraw. populate
 * calls layout, which converts the canvas sizes to pixels with pixelScale and style and then
 * reuses or rebuilds the result held in cache_. The layout depends on the box's size but not on
 * its position, which is added to a copy afterwards. layout is const yet writes cache_, so one
 * object must not be laid out by two threads at once.
 */
#include "engine/ui/Text.hpp"

#include <cmath>

#include "engine/render/Font.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/scene/SceneObject.hpp"

namespace engine {

void Text::reflect(TypeBuilder<Text>& t) {
    reflectGraphic(t);
    t.field("text", &Text::text_)
        .field("fontSize", &Text::fontSize_)
        .field("bold", &Text::bold_)
        .field("alignment", &Text::alignment_)
        .field("bestFit", &Text::bestFit_)
        .field("minSize", &Text::minSize_)
        .field("maxSize", &Text::maxSize_)
        .field("lineSpacing", &Text::lineSpacing_)
        .field("wrap", &Text::wrap_)
        .op("SetText", &Text::setText);
}

float Text::pixelScale() const {
    RectTransform* rt = rectTransform();
    if (rt) {
        Rect r = rt->rect();
        auto c = rt->worldCorners();
        // The length of the left edge, not its y difference, so a rotated text keeps its scale. A
        // rectangle 50 high with an edge of 100 pixels gives 2.
        float worldHeight = Vector2(c[1].x - c[0].x, c[1].y - c[0].y).magnitude();
        if (r.height > 1e-4f) return worldHeight / r.height;
    }
    return std::fabs(transform().lossyScale().y);
}

TextLayout::Style Text::style(float scale) const {
    TextLayout::Style s;
    // At least one pixel, however small the scale; 14 at scale 1.5 gives 21.
    s.size = std::max(1, int(std::lround(float(fontSize_) * scale)));
    // Anchor lists three columns for each of three rows, so MiddleRight, 5, splits into column 5 %
    // 3 = 2 and row 5 / 3 = 1. Reordering Anchor would break this.
    int a = int(alignment_);
    s.horizontal = static_cast<TextLayout::HorizontalAlign>(a % 3);
    s.vertical = static_cast<TextLayout::VerticalAlign>(a / 3);
    s.wrap = wrap_;
    s.lineSpacing = lineSpacing_;
    s.bestFit = bestFit_;
    s.minSize = std::max(1, int(std::lround(float(minSize_) * scale)));
    s.maxSize = std::max(1, int(std::lround(float(maxSize_) * scale)));
    return s;
}

TextLayout::Result Text::layout(const UiDrawContext& context) const {
    Rect box = screenBoundsTopDown(context);
    float scale = pixelScale();
    TextLayout::Style s = style(scale);
    Cache& c = cache_;
    // A fresh cache has size 0 while style gives at least 1, so the first call does not match.
    bool same = c.text == text_ && c.width == box.width && c.height == box.height && c.size == s.size &&
                c.minSize == s.minSize && c.maxSize == s.maxSize && c.bold == bold_ &&
                c.bestFit == bestFit_ && c.wrap == wrap_ && c.alignment == alignment_ &&
                c.lineSpacing == lineSpacing_;
    if (!same) {
        std::shared_ptr<Font> font = Font::defaultFont(bold_);
        // The values follow the member order of Cache. The key is stored even without a font, and
        // the result then stays empty.
        c = Cache{text_, box.width, box.height, s.size,     s.minSize,    s.maxSize,
                  bold_, bestFit_,  wrap_,      alignment_, lineSpacing_, {}};
        // Laid out at the origin and moved by whole pixels, so a moving label keeps its layout.
        if (font) c.result = TextLayout::layout(*font, text_, Rect(0, 0, box.width, box.height), s);
    }
    // A copy, so that the shift below does not pile up in the cached glyphs from call to call.
    TextLayout::Result r = c.result;
    float dx = std::round(box.x), dy = std::round(box.y);
    for (auto& g : r.glyphs) {
        g.rect.x += dx;
        g.rect.y += dy;
    }
    r.bounds.x += dx;
    r.bounds.y += dy;
    return r;
}

Vector2 Text::preferredSize() const {
    std::shared_ptr<Font> font = Font::defaultFont(bold_);
    if (!font) return {};
    // Uses the unscaled font size, which keeps the answer in canvas units; best fit plays no part.
    return TextLayout::measure(*font, text_, fontSize_, lineSpacing_);
}

void Text::populate(std::vector<UiDraw>& out, const UiDrawContext& context) const {
    if (text_.empty()) return;
    Color color = drawColor(context);
    // Tested before layout, so an invisible text costs no layout work.
    if (color.a <= 0.0f) return;
    TextLayout::Result r = layout(context);
    if (!r.atlas || r.glyphs.empty()) return;
    UiDraw d;
    d.color = color;
    d.atlas = r.atlas;
    d.glyphs = std::move(r.glyphs);
    d.rect = r.bounds;
    d.clip = clipTopDown(context);
    if (d.clip && !r.bounds.overlaps(*d.clip)) return;
    out.push_back(std::move(d));
}

}  // namespace engine
