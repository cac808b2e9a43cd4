#include "engine/render/FontAtlas.hpp"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace engine {

namespace {
std::atomic<std::uint64_t> nextAtlasId{1};
constexpr int kPadding = 1;
constexpr int kMaxSide = 4096;
}  // namespace

FontAtlas::FontAtlas(int pixelSize) : pixelSize_(pixelSize), id_(nextAtlasId++) {
    // Small to begin with: a menu shows a few dozen glyphs of each size, and the atlas lives twice (here and
    // as a texture). It doubles when full.
    const int side = pixelSize <= 32 ? 128 : 256;
    image_ = Image(side, side, Color(1, 1, 1, 0));
}

const FontAtlas::Glyph* FontAtlas::find(char32_t codepoint) const {
    const auto it = glyphs_.find(codepoint);
    return it == glyphs_.end() ? nullptr : &it->second;
}

void FontAtlas::grow() {
    // Doubling keeps every packed glyph at its pixel place; only the picture around it gets larger.
    const int w = image_.width() <= image_.height() ? image_.width() * 2 : image_.width();
    const int h = image_.width() <= image_.height() ? image_.height() : image_.height() * 2;
    Image bigger(std::min(w, kMaxSide), std::min(h, kMaxSide), Color(1, 1, 1, 0));
    for (int y = 0; y < image_.height(); ++y)
        std::memcpy(&bigger.bytes()[static_cast<std::size_t>(y) * bigger.width() * 4],
                    &image_.bytes()[static_cast<std::size_t>(y) * image_.width() * 4],
                    static_cast<std::size_t>(image_.width()) * 4);
    image_ = std::move(bigger);
}

const FontAtlas::Glyph& FontAtlas::add(char32_t codepoint, const Image& coverage, float left, float top,
                                       float advance) {
    Glyph g;
    g.left = left;
    g.top = top;
    g.advance = advance;
    const int w = coverage.width(), h = coverage.height();
    if (w > 0 && h > 0) {
        for (;;) {
            if (shelfX_ + w + kPadding > image_.width()) {
                shelfX_ = kPadding;
                shelfY_ += shelfHeight_ + kPadding;
                shelfHeight_ = 0;
            }
            if (shelfY_ + h + kPadding <= image_.height() && shelfX_ + w + kPadding <= image_.width()) break;
            if (image_.width() >= kMaxSide && image_.height() >= kMaxSide) {
                glyphs_[codepoint] = g;
                return glyphs_[codepoint];
            }
            grow();
        }
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const float a = coverage.pixel(x, y).a;
                image_.setPixel(shelfX_ + x, shelfY_ + y, Color(1, 1, 1, a));
            }
        g.source = Rect(float(shelfX_), float(shelfY_), float(w), float(h));
        shelfX_ += w + kPadding;
        shelfHeight_ = std::max(shelfHeight_, h);
        ++version_;
    }
    glyphs_[codepoint] = g;
    return glyphs_[codepoint];
}

}  // namespace engine
