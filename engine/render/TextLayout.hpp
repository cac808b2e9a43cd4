#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Rect.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/render/Font.hpp"
#include "engine/render/GlyphQuad.hpp"

namespace engine {

// Lays text out in pixels (origin top left, y down), headless: no window and no GL needed.
class TextLayout {
public:
    enum class HorizontalAlign { Left, Center, Right };
    enum class VerticalAlign { Top, Middle, Bottom };

    struct Style {
        int size = 24;  // pixels
        HorizontalAlign horizontal = HorizontalAlign::Left;
        VerticalAlign vertical = VerticalAlign::Top;
        bool wrap = true;          // break lines at spaces to fit the rectangle's width
        float lineSpacing = 1.0f;  // times the font's line height
        // Picks the largest size in minSize..maxSize at which the text fits the rectangle.
        bool bestFit = false;
        int minSize = 10;
        int maxSize = 40;
    };

    struct Result {
        std::vector<GlyphQuad> glyphs;
        std::shared_ptr<FontAtlas> atlas;  // the picture the glyphs' uvs point into
        int size = 0;                      // the size used (the best fit's choice)
        Rect bounds;                       // the laid-out block, pixels
        std::vector<std::u32string> lines;
        bool fits = true;  // whether the block lies inside the rectangle
    };

    // UTF-8 to code points; a broken byte sequence reads as U+FFFD.
    static std::u32string decodeUtf8(std::string_view text);
    // Width of the widest line and height of all lines ('\n' breaks lines), pixels.
    static Vector2 measure(Font& font, std::string_view text, int size, float lineSpacing = 1.0f);
    // Line breaks at spaces (a word longer than the width is broken between characters); '\n' always breaks.
    static std::vector<std::u32string> wrap(Font& font, std::string_view text, int size, float maxWidth);
    static int bestFitSize(Font& font, std::string_view text, Rect rect, const Style& style);
    static Result layout(Font& font, std::string_view text, Rect rect, const Style& style);

private:
    static float lineWidth(Font& font, const std::u32string& line, int size);
    static std::vector<std::u32string> breakLines(Font& font, const std::u32string& text, int size,
                                                  float maxWidth, bool wrap);
};

}  // namespace engine
