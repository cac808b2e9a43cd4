/*
 * Turns a TrueType file into measurements and packed glyph pictures by way of SDL_ttf. sized()
 * opens the file once for each pixel size and keeps the face; the measuring methods and render()
 * all go through it. A glyph request takes the path glyph(), atlas() for the first use of a size,
 * render(), then FontAtlas::add(), and later requests are answered from the atlas. Each loaded
 * Font holds one start of SDL_ttf until its destructor runs. The caches are filled without
 * locking, so one Font must not be used from several threads at once.
 */
#include "engine/render/Font.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/Log.hpp"

namespace engine {

namespace {
// The range of sizes sized() will open. Outside it metrics and advances are zero, and glyph() and
// atlas() return null.
constexpr int kMinSize = 1;
constexpr int kMaxSize = 512;
// The largest size whose atlas starts with all of printable ASCII.
constexpr int kPrefilledMaxSize = 64;

bool startTtf(std::string& error) {
    // SDL_ttf counts its starts, so every success here must be matched by one TTF_Quit(), which
    // ~Font() makes.
    if (TTF_Init() != 0) {
        error = std::string("Font: cannot start SDL_ttf: ") + TTF_GetError();
        return false;
    }
    return true;
}
}  // namespace

void Font::Closer::operator()(_TTF_Font* f) const {
    if (f) TTF_CloseFont(f);
}

std::shared_ptr<Font> Font::load(const std::string& path, std::string* error) {
    auto fail = [&](const std::string& why) -> std::shared_ptr<Font> {
        const std::string text = "Font: cannot load " + path + ": " + why;
        Log::error(text);
        if (error) *error = text;
        return nullptr;
    };
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return fail("no such file");
    std::string why;
    if (!startTtf(why)) return fail(why);
    // From here on the Font owns the start made above: if the check below fails, its destructor
    // gives it back.
    std::shared_ptr<Font> font(new Font(path));
    // Opening one size proves the file is a font; a damaged file stops here.
    if (!font->sized(16)) {
        // Copied before the return destroys the font, as that calls SDL_ttf again.
        const std::string reason = TTF_GetError();
        return fail(reason.empty() ? "not a font file" : reason);
    }
    return font;
}

std::string Font::findFont(bool bold, const std::vector<std::string>& roots) {
    const std::string wanted = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    std::error_code ec;
    // The usual place is tried under every root before the slow walk through whole directory
    // trees.
    for (const std::string& root : roots) {
        const std::filesystem::path direct = std::filesystem::path(root) / "truetype" / "dejavu" / wanted;
        if (std::filesystem::is_regular_file(direct, ec)) return direct.string();
    }
    // A fallback only: the walk goes on through all the roots, because the wanted name may still
    // turn up and then wins at once.
    std::string anyFont;
    for (const std::string& root : roots) {
        if (!std::filesystem::is_directory(root, ec)) continue;
        for (auto it = std::filesystem::recursive_directory_iterator(
                 root, std::filesystem::directory_options::skip_permission_denied, ec);
             it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            if (ec) break;
            if (!it->is_regular_file(ec)) continue;
            const std::string name = it->path().filename().string();
            if (name == wanted) return it->path().string();
            std::string ext = it->path().extension().string();
            std::transform(ext.begin(), ext.end(), ext.begin(), ::tolower);
            // Among other fonts, a sans regular or bold face is the nearest stand-in; take the first seen.
            if (anyFont.empty() && ext == ".ttf") anyFont = it->path().string();
        }
    }
    return anyFont;
}

std::shared_ptr<Font> Font::defaultFont(bool bold) {
    static std::shared_ptr<Font> cached[2];
    static bool reported = false;
    std::shared_ptr<Font>& slot = cached[bold ? 1 : 0];
    // Only a successful load fills the slot. After a failure the next call searches again, while
    // the message about no font at all is logged just once for both weights.
    if (slot) return slot;
    const std::string path = findFont(bold);
    if (path.empty()) {
        if (!reported)
            Log::error(
                "Font: no font found: looked for DejaVuSans in /usr/share/fonts/truetype/dejavu and any "
                ".ttf below /usr/share/fonts (install fonts-dejavu-core)");
        reported = true;
        return nullptr;
    }
    slot = load(path);
    return slot;
}

Font::~Font() {
    // The faces must be closed while SDL_ttf is still running. Left to the members' own
    // destruction, they would be closed after TTF_Quit().
    sizes_.clear();
    TTF_Quit();
}

_TTF_Font* Font::sized(int pixelSize) {
    if (pixelSize < kMinSize || pixelSize > kMaxSize) return nullptr;
    auto it = sizes_.find(pixelSize);
    if (it != sizes_.end()) return it->second.get();
    TTF_Font* f = TTF_OpenFont(path_.c_str(), pixelSize);
    if (!f) return nullptr;
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    TTF_SetFontKerning(f, 1);
    return sizes_.emplace(pixelSize, std::unique_ptr<_TTF_Font, Closer>(f)).first->second.get();
}

Font::Metrics Font::metrics(int pixelSize) {
    TTF_Font* f = sized(pixelSize);
    if (!f) return {};
    // SDL_ttf gives the descent as a negative number below the baseline; the sign is turned, so -4
    // becomes 4.
    return {float(TTF_FontAscent(f)), float(-TTF_FontDescent(f)), float(TTF_FontLineSkip(f))};
}

float Font::advance(char32_t c, int pixelSize) {
    // Size in the upper 32 bits, character in the lower, so no two pairs share a key: size 16 with
    // 'A' (65) gives 16 * 2^32 + 65.
    const std::uint64_t key = (std::uint64_t(pixelSize) << 32) | c;
    if (auto it = advances_.find(key); it != advances_.end()) return it->second;
    TTF_Font* f = sized(pixelSize);
    int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
    // A failed lookup counts as zero and is cached like the rest, so it is not tried again.
    if (!f || TTF_GlyphMetrics32(f, c, &minx, &maxx, &miny, &maxy, &adv) != 0) adv = 0;
    advances_[key] = float(adv);
    return float(adv);
}

float Font::kerning(char32_t previous, char32_t c, int pixelSize) {
    TTF_Font* f = sized(pixelSize);
    // A previous character of 0 means there is none, as at the start of a line.
    if (!f || previous == 0) return 0.0f;
    return float(TTF_GetFontKerningSizeGlyphs32(f, previous, c));
}

std::shared_ptr<FontAtlas> Font::atlas(int pixelSize) {
    auto it = atlases_.find(pixelSize);
    if (it != atlases_.end()) return it->second;
    if (!sized(pixelSize)) return nullptr;
    auto made = std::make_shared<FontAtlas>(pixelSize);
    // Must be stored before the filling below. render() may ask glyph() for the replacement
    // character at this same size, and without the entry that would call atlas() again, without
    // end.
    atlases_[pixelSize] = made;
    // The printable ASCII range up front at the usual UI sizes, so a typical UI never grows the atlas while
    // it runs. Packed tallest first, the shelves waste little. Display sizes (titles, countdowns) show a few
    // glyphs each: all of ASCII at those sizes would take megabytes, so they come as they are asked for.
    if (pixelSize <= kPrefilledMaxSize) {
        std::vector<std::pair<char32_t, Rendered>> ascii;
        for (char32_t c = 32; c < 127; ++c)
            if (!made->find(c)) ascii.emplace_back(c, render(c, pixelSize));
        // Glyphs on one shelf take the height of the tallest, so similar heights belong together.
        // The order only matters for packing; lookups go by character.
        std::stable_sort(ascii.begin(), ascii.end(), [](const auto& a, const auto& b) {
            return a.second.coverage.height() > b.second.coverage.height();
        });
        for (const auto& [c, r] : ascii)
            if (!made->find(c)) made->add(c, r.coverage, r.left, r.top, r.advance);
    }
    return made;
}

const FontAtlas::Glyph* Font::glyph(char32_t c, int pixelSize) {
    auto atlasIt = atlases_.find(pixelSize);
    if (atlasIt == atlases_.end()) {
        if (!atlas(pixelSize)) return nullptr;
        atlasIt = atlases_.find(pixelSize);
    }
    FontAtlas& a = *atlasIt->second;
    // Checked after atlas(), which may just have added this very character.
    if (const FontAtlas::Glyph* g = a.find(c)) return g;
    const Rendered r = render(c, pixelSize);
    return &a.add(c, r.coverage, r.left, r.top, r.advance);
}

Font::Rendered Font::render(char32_t c, int pixelSize) {
    // Used without a null test: render() is reached only through atlas() and glyph(), and both
    // stop at a size that sized() cannot open.
    TTF_Font* f = sized(pixelSize);
    int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
    if (!TTF_GlyphIsProvided32(f, c) || TTF_GlyphMetrics32(f, c, &minx, &maxx, &miny, &maxy, &adv) != 0) {
        // A missing character shows as the font's replacement box at the width of a space.
        if (c != 0xFFFD && TTF_GlyphIsProvided32(f, 0xFFFD)) {
            // The test for 0xFFFD above ends the recursion: this call may come back to render()
            // for U+FFFD itself, which then falls through to the width of a space.
            const FontAtlas::Glyph* r = glyph(0xFFFD, pixelSize);
            if (r) return {Image(), 0, 0, r->advance};
        }
        return {Image(), 0, 0, advance(' ', pixelSize)};
    }
    SDL_Surface* raw =
        (c == ' ' || maxx <= minx) ? nullptr : TTF_RenderGlyph32_Blended(f, c, SDL_Color{255, 255, 255, 255});
    // Blank characters and failed renderings keep their advance, so the text after them still
    // lands in the right place.
    if (!raw) return {Image(), 0, 0, float(adv)};
    // RGBA32 puts the bytes in the order red, green, blue, alpha on every machine, so alpha is
    // always byte 3 of a pixel. Rows are stepped by pitch, which may be more than 4 * width.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s) return {Image(), 0, 0, float(adv)};
    // Crop the rendered cell to its inked pixels; the cell's row 0 is the font's ascent line.
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    SDL_LockSurface(s);
    const auto* px = static_cast<const std::uint8_t*>(s->pixels);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            if (px[y * s->pitch + x * 4 + 3] > 0) {
                // The box starts inverted and closes in on the ink. If no pixel has alpha above
                // zero, x1 stays -1 and the picture stays empty.
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    Image coverage;
    if (x1 >= x0) {
        // Both ends are included: ink in columns 2 to 9 is 9 - 2 + 1 = 8 pixels wide.
        coverage = Image(x1 - x0 + 1, y1 - y0 + 1);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                coverage.setPixel(x - x0, y - y0, Color(1, 1, 1, px[y * s->pitch + x * 4 + 3] / 255.0f));
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    const float ascent = float(TTF_FontAscent(f));
    // The cell starts at the pen unless the glyph reaches left of it.
    const float cellLeft = float(std::min(0, minx));
    // Left is measured from the pen, top upwards from the baseline. With minx = -2 and ink from
    // column 0, left is -2; with an ascent of 15 and ink from row 4, top is 11.
    return {std::move(coverage), cellLeft + float(x0), ascent - float(y0), float(adv)};
}

}  // namespace engine
