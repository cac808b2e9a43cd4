/*
 * Packs glyph coverage, one byte a pixel, into a single picture that grows as needed. add() fills
 * shelves from left to right, opens a new shelf when a row is full, and calls grow() when the
 * height runs out. find() must come first, since add() does not look for an existing entry and
 * would pack the glyph again.
 */
#include "engine/render/FontAtlas.hpp"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace engine {

namespace {
std::atomic<std::uint64_t> nextAtlasId{1};
// An empty pixel between glyphs keeps filtered sampling at an edge from picking up the neighbour.
constexpr int kPadding = 1;
constexpr int kMaxSide = 4096;
}  // namespace

FontAtlas::FontAtlas(int pixelSize) : pixelSize_(pixelSize), id_(nextAtlasId++) {
    // Small to begin with: a menu shows a few dozen glyphs of each size, and the atlas lives twice (here and
    // as a texture). It doubles when full.
    const int side = pixelSize <= 32 ? 128 : 256;
    width_ = height_ = side;
    coverage_.assign(static_cast<std::size_t>(side) * side, 0);
}

const FontAtlas::Glyph* FontAtlas::find(char32_t codepoint) const {
    const auto it = glyphs_.find(codepoint);
    return it == glyphs_.end() ? nullptr : &it->second;
}

void FontAtlas::grow() {
    // Doubling keeps every packed glyph at its pixel place; only the picture around it gets larger.
    const int w = std::min(width_ <= height_ ? width_ * 2 : width_, kMaxSide);
    // The shorter side doubles, width first: 128x128, 256x128, 256x256, up to kMaxSide.
    const int h = std::min(width_ <= height_ ? height_ : height_ * 2, kMaxSide);
    std::vector<std::uint8_t> bigger(static_cast<std::size_t>(w) * h, 0);
    // Copied row by row because the row length changes: going from 128 to 256 wide, row 3 moves
    // from offset 384 to 768.
    for (int y = 0; y < height_; ++y)
        std::memcpy(&bigger[static_cast<std::size_t>(y) * w],
                    &coverage_[static_cast<std::size_t>(y) * width_], static_cast<std::size_t>(width_));
    coverage_ = std::move(bigger);
    width_ = w;
    height_ = h;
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
            // With width 128, shelfX_ 120 and a glyph 10 wide, 120 + 10 + 1 passes 128, so a new
            // shelf starts below the tallest glyph of this one.
            if (shelfX_ + w + kPadding > width_) {
                shelfX_ = kPadding;
                shelfY_ += shelfHeight_ + kPadding;
                shelfHeight_ = 0;
            }
            if (shelfY_ + h + kPadding <= height_ && shelfX_ + w + kPadding <= width_) break;
            if (width_ >= kMaxSide && height_ >= kMaxSide) {
                // At full size the glyph is kept without a picture; its advance still works, and
                // find() stops further attempts.
                glyphs_[codepoint] = g;
                return glyphs_[codepoint];
            }
            grow();
        }
        const auto& src = coverage.bytes();
        for (int y = 0; y < h; ++y) {
            std::uint8_t* row = &coverage_[static_cast<std::size_t>(shelfY_ + y) * width_ + shelfX_];
            for (int x = 0; x < w; ++x)
                row[x] = src[(static_cast<std::size_t>(y) * w + x) * 4 + 3];
        }
        // In pixels, not fractions of the atlas, so it stays right when the atlas grows.
        g.source = Rect(float(shelfX_), float(shelfY_), float(w), float(h));
        shelfX_ += w + kPadding;
        shelfHeight_ = std::max(shelfHeight_, h);
        // Marks a change of the pixels; blank glyphs leave it alone.
        ++version_;
    }
    // Blank glyphs are stored too, so that find() knows them next time.
    glyphs_[codepoint] = g;
    return glyphs_[codepoint];
}

}  // namespace engine
