#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/math/Rect.hpp"
#include "engine/render/Image.hpp"

namespace engine {

// The glyphs of one font at one pixel size, packed into one coverage picture (one byte a pixel: the glyphs
// are white, so coverage is all there is to keep) that grows as glyphs are added. Filled by Font; drawn by
// GLRenderer, which re-uploads when version() moves.
class FontAtlas {
  public:
    struct Glyph {
        Rect source;           // pixels in coverage(), origin top left; empty for blank glyphs (space)
        float left = 0.0f;     // from the pen to the picture's left edge, pixels
        float top = 0.0f;      // from the baseline up to the picture's top edge, pixels
        float advance = 0.0f;  // pen movement, pixels
    };

    explicit FontAtlas(int pixelSize);

    int pixelSize() const { return pixelSize_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // width() * height() bytes, 0 (clear) to 255 (inked), top row first.
    const std::vector<std::uint8_t>& coverage() const { return coverage_; }
    // Grows by one with every change of coverage(); a renderer compares it with what it uploaded.
    int version() const { return version_; }
    // Unique among all atlases of the process, for a renderer's cache.
    std::uint64_t id() const { return id_; }
    std::size_t glyphCount() const { return glyphs_.size(); }

    const Glyph* find(char32_t codepoint) const;
    // Packs a coverage picture (its alpha is used) and records the glyph; returns the stored glyph.
    const Glyph& add(char32_t codepoint, const Image& coverage, float left, float top, float advance);

  private:
    void grow();

    int pixelSize_;
    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> coverage_;
    int version_ = 0;
    std::uint64_t id_;
    int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
    std::unordered_map<char32_t, Glyph> glyphs_;
};

}  // namespace engine
