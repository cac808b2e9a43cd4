#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/FontAtlas.hpp"

struct _TTF_Font;

namespace engine {

// A TrueType font read with SDL2_ttf, usable without a window or GL. Sizes are in pixels (the em
// height; usual UI sizes 14..64). Each size gets its own glyph atlas, filled on demand.
class Font {
  public:
    struct Metrics {
        float ascent = 0;      // baseline to the top of the tallest glyphs, pixels
        float descent = 0;     // baseline down to the bottom, pixels (positive)
        float lineHeight = 0;  // baseline to baseline
    };

    // Nothing when the file is missing or not a font; the reason goes to `error` and the log.
    static std::shared_ptr<Font> load(const std::string& path, std::string* error = nullptr);
    // DejaVu Sans (or Sans Bold) from the system, loaded once and shared. Null, with one logged error
    // naming the places searched, when no font can be found.
    static std::shared_ptr<Font> defaultFont(bool bold = false);
    // The path of DejaVuSans.ttf (or -Bold) under the roots, else of any .ttf found below them; empty
    // when none. The usual root is /usr/share/fonts.
    static std::string findFont(bool bold, const std::vector<std::string>& roots = {"/usr/share/fonts"});

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& path() const { return path_; }
    Metrics metrics(int pixelSize);
    // Pen advance of one character, pixels.
    float advance(char32_t codepoint, int pixelSize);
    // Extra pen movement between two characters (usually small and negative), pixels.
    float kerning(char32_t previous, char32_t codepoint, int pixelSize);
    // The atlas of a size with the glyph in it (rendered now if new); null glyph for an unusable size.
    const FontAtlas::Glyph* glyph(char32_t codepoint, int pixelSize);
    std::shared_ptr<FontAtlas> atlas(int pixelSize);

  private:
    // A glyph's coverage picture (empty for blank ones) and its placement, before it is packed.
    struct Rendered {
        Image coverage;
        float left = 0, top = 0, advance = 0;
    };

    explicit Font(std::string path) : path_(std::move(path)) {}
    _TTF_Font* sized(int pixelSize);
    Rendered render(char32_t codepoint, int pixelSize);

    struct Closer {
        void operator()(_TTF_Font* f) const;
    };
    std::string path_;
    std::map<int, std::unique_ptr<_TTF_Font, Closer>> sizes_;
    std::map<int, std::shared_ptr<FontAtlas>> atlases_;
    std::unordered_map<std::uint64_t, float> advances_;
};

}  // namespace engine
