#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/math/Rect.hpp"
#include "engine/render/Image.hpp"

namespace engine {

// The glyphs of one font at one pixel size, packed into one picture (white, alpha = coverage) that
// grows as glyphs are added. Filled by Font; drawn by GLRenderer, which re-uploads when version() moves.
class FontAtlas {
public:
    struct Glyph {
        Rect source;           // pixels in image(), origin top left; empty for blank glyphs (space)
        float left = 0.0f;     // from the pen to the picture's left edge, pixels
        float top = 0.0f;      // from the baseline up to the picture's top edge, pixels
        float advance = 0.0f;  // pen movement, pixels
    };

    explicit FontAtlas(int pixelSize);

    int pixelSize() const { return pixelSize_; }
    const Image& image() const { return image_; }
    // Grows by one with every change of image(); a renderer compares it with what it uploaded.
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
    Image image_;
    int version_ = 0;
    std::uint64_t id_;
    int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
    std::unordered_map<char32_t, Glyph> glyphs_;
};

}  // namespace engine
