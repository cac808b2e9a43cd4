/*
 * Turns UTF-8 text into positioned glyph quads by decoding it to code points, breaking it into
 * lines and walking a pen along each line. Measuring, wrapping, size fitting and layout share
 * breakLines and lineWidth, so a text breaks at the same places in each for the same size, width
 * and wrap setting. Layout settles the size first, because the atlas, the breaks and the metrics
 * depend on it. The class keeps no state of its own between calls.
 */
#include "engine/render/TextLayout.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

std::u32string TextLayout::decodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        int extra = 0;
        char32_t cp = 0;
        // The lead byte gives the length and the top bits, and each following byte adds six more:
        // C3 A9 gives 3, then 3 * 64 + 41 = 233, which is U+00E9.
        if (b < 0x80) {
            cp = b;
        } else if ((b & 0xE0) == 0xC0) {
            extra = 1;
            cp = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2;
            cp = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3;
            cp = b & 0x07;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        bool ok = true;
        for (int k = 1; ok && k <= extra; ++k) {
            if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Only the lead byte is skipped, so the bytes after it are read afresh: E2 followed by
            // 41 gives U+FFFD and then the letter A.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

float TextLayout::lineWidth(Font& font, const std::u32string& line, int size) {
    float w = 0;
    char32_t prev = 0;
    for (char32_t c : line) {
        w += font.kerning(prev, c, size) + font.advance(c, size);
        prev = c;
    }
    return w;
}

std::vector<std::u32string> TextLayout::breakLines(Font& font, const std::u32string& text, int size,
                                                   float maxWidth, bool wrapLines) {
    std::vector<std::u32string> lines;
    std::u32string paragraph;
    auto flushParagraph = [&]() {
        // A width of zero or less means no limit here, and a paragraph that fits is kept as it is,
        // spaces included.
        if (!wrapLines || maxWidth <= 0.0f || lineWidth(font, paragraph, size) <= maxWidth) {
            lines.push_back(paragraph);
            return;
        }
        std::u32string line;
        std::size_t i = 0;
        while (i < paragraph.size()) {
            std::size_t j = i;
            while (j < paragraph.size() && paragraph[j] != U' ')
                ++j;
            const std::u32string word = paragraph.substr(i, j - i);
            const std::u32string candidate = line.empty() ? word : line + U" " + word;
            if (lineWidth(font, candidate, size) <= maxWidth) {
                line = candidate;
            } else {
                if (!line.empty()) lines.push_back(line);
                line.clear();
                // A word wider than the whole width goes character by character.
                std::u32string piece;
                for (char32_t c : word) {
                    // The test for an empty piece puts at least one character on each line, so
                    // even a width narrower than a glyph makes progress.
                    if (!piece.empty() && lineWidth(font, piece + c, size) > maxWidth) {
                        lines.push_back(piece);
                        piece.clear();
                    }
                    piece += c;
                }
                // The last piece stays open, so the next word can follow it on the same line.
                line = piece;
            }
            i = j + 1;
        }
        lines.push_back(line);
    };
    for (char32_t c : text) {
        if (c == U'\n') {
            flushParagraph();
            paragraph.clear();
        } else if (c != U'\r') {
            paragraph += c;
        }
    }
    // The last paragraph is flushed even when empty, so there is at least one line: an empty text
    // gives one empty line, and a trailing newline adds one.
    flushParagraph();
    return lines;
}

Vector2 TextLayout::measure(Font& font, std::string_view text, int size, float lineSpacing) {
    const auto lines = breakLines(font, decodeUtf8(text), size, 0.0f, false);
    float w = 0;
    for (const auto& l : lines)
        w = std::max(w, lineWidth(font, l, size));
    return Vector2(w, font.metrics(size).lineHeight * lineSpacing * float(lines.size()));
}

std::vector<std::u32string> TextLayout::wrap(Font& font, std::string_view text, int size, float maxWidth) {
    return breakLines(font, decodeUtf8(text), size, maxWidth, true);
}

int TextLayout::bestFitSize(Font& font, std::string_view text, Rect rect, const Style& style) {
    const std::u32string cps = decodeUtf8(text);
    // Swapped limits and sizes below 1 are tolerated: a minimum of 40 with a maximum of 10 leaves
    // only size 10.
    const int lo = std::max(1, std::min(style.minSize, style.maxSize));
    const int hi = std::max(lo, style.maxSize);
    auto fits = [&](int size) {
        const auto lines = breakLines(font, cps, size, rect.width, style.wrap);
        const float height = font.metrics(size).lineHeight * style.lineSpacing * float(lines.size());
        if (height > rect.height + 0.5f) return false;
        for (const auto& l : lines)
            if (lineWidth(font, l, size) > rect.width + 0.5f) return false;
        return true;
    };
    // Fitting is monotonic in size (nearly: hinting can wobble by a pixel), so halve the range.
    int a = lo, b = hi;
    // The search relies on a being a size that fits; when even the smallest does not, it is
    // returned anyway.
    if (!fits(a)) return lo;
    while (a < b) {
        // Rounding up makes the range shrink each time: with a at 10 and b at 11, rounding down
        // would give 10 again and never end.
        const int mid = (a + b + 1) / 2;
        if (fits(mid))
            a = mid;
        else
            b = mid - 1;
    }
    return a;
}

TextLayout::Result TextLayout::layout(Font& font, std::string_view text, Rect rect, const Style& style) {
    Result r;
    r.size = style.bestFit ? bestFitSize(font, text, rect, style) : style.size;
    r.atlas = font.atlas(r.size);
    if (!r.atlas) return r;
    r.lines = breakLines(font, decodeUtf8(text), r.size, rect.width, style.wrap);
    const Font::Metrics m = font.metrics(r.size);
    const float lineHeight = m.lineHeight * style.lineSpacing;
    const float blockHeight = lineHeight * float(r.lines.size());
    float top = rect.y;
    if (style.vertical == VerticalAlign::Middle) top = rect.y + (rect.height - blockHeight) * 0.5f;
    if (style.vertical == VerticalAlign::Bottom) top = rect.y + rect.height - blockHeight;
    // Centre the font's ink band inside each line's box, as line spacing above 1 adds room on both sides.
    const float inkPad = (lineHeight - (m.ascent + m.descent)) * 0.5f;
    float minX = 1e9f, maxX = -1e9f;
    for (std::size_t li = 0; li < r.lines.size(); ++li) {
        const std::u32string& line = r.lines[li];
        const float w = lineWidth(font, line, r.size);
        float x = rect.x;
        if (style.horizontal == HorizontalAlign::Center) x = rect.x + (rect.width - w) * 0.5f;
        if (style.horizontal == HorizontalAlign::Right) x = rect.x + rect.width - w;
        // Whole pixels keep glyphs sharp.
        x = std::round(x);
        const float baseline = std::round(top + lineHeight * float(li) + inkPad + m.ascent);
        minX = std::min(minX, x);
        maxX = std::max(maxX, x + w);
        char32_t prev = 0;
        for (char32_t c : line) {
            x += font.kerning(prev, c, r.size);
            prev = c;
            const FontAtlas::Glyph* g = font.glyph(c, r.size);
            if (!g) continue;
            // A glyph without a picture, such as a space, adds no quad but still moves the pen.
            if (g->source.width > 0) {
                GlyphQuad q;
                // Since y grows downwards, a glyph reaching 15 above a baseline at 21 starts at 6.
                q.rect = Rect(x + g->left, baseline - g->top, g->source.width, g->source.height);
                q.source = g->source;
                q.codepoint = c;
                r.glyphs.push_back(q);
            }
            x += g->advance;
        }
    }
    if (r.lines.empty()) minX = maxX = rect.x;
    r.bounds = Rect(minX, top, std::max(0.0f, maxX - minX), blockHeight);
    // Half a pixel of slack absorbs the rounding of the line starts.
    r.fits = r.bounds.x >= rect.x - 0.5f && r.bounds.xMax() <= rect.xMax() + 0.5f &&
             r.bounds.y >= rect.y - 0.5f && r.bounds.yMax() <= rect.yMax() + 0.5f;
    return r;
}

}  // namespace engine
