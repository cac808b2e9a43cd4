/*
 * Checks text measuring, wrapping, aligning, glyph atlases, best fit, UTF-8 decoding and the
 * finding and loading of font files against a real system font. Widths depend on that font, so
 * expected values are mostly worked out from measure and metrics, not written as pixels. layout
 * ties the parts together: its result carries the bounds, the size chosen, the atlas and the glyph
 * quads, whose rect is a place in the box and whose source is a place in the atlas.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.hpp"
#include "engine/render/Font.hpp"
#include "engine/render/TextLayout.hpp"

using namespace engine;

namespace {

class TextLayoutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        font = Font::defaultFont();
        // A failed assertion in SetUp keeps gtest from running the test body, so the tests can use
        // *font unchecked.
        ASSERT_NE(font, nullptr) << "needs a system font (fonts-dejavu-core)";
    }
    std::shared_ptr<Font> font;
};

TEST_F(TextLayoutTest, MeasureGrowsWithTextAndSize) {
    const Vector2 a = TextLayout::measure(*font, "Go", 20);
    const Vector2 b = TextLayout::measure(*font, "Go further", 20);
    const Vector2 c = TextLayout::measure(*font, "Go", 40);
    EXPECT_GT(a.x, 10.0f);
    EXPECT_GT(b.x, a.x * 2);
    EXPECT_NEAR(c.x, a.x * 2, 3.0f);
    EXPECT_FLOAT_EQ(a.y, font->metrics(20).lineHeight);
    EXPECT_FLOAT_EQ(TextLayout::measure(*font, "one\ntwo", 20).y, 2 * font->metrics(20).lineHeight);
    EXPECT_FLOAT_EQ(TextLayout::measure(*font, "", 20).x, 0.0f);
}

TEST_F(TextLayoutTest, WrapBreaksAtSpacesWithinTheWidth) {
    // The width is that of the wider of the two expected full lines plus one pixel, so both just
    // fit whatever the font's letter widths are.
    const float width = std::max(TextLayout::measure(*font, "collect the", 24).x,
                                 TextLayout::measure(*font, "coins on the", 24).x) +
                        1;
    const auto lines = TextLayout::wrap(*font, "collect the coins on the hill", 24, width);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], U"collect the");
    EXPECT_EQ(lines[1], U"coins on the");
    EXPECT_EQ(lines[2], U"hill");
    // A single word wider than the line is cut between characters; '\n' always breaks.
    const auto cut = TextLayout::wrap(*font, "wwwwwwwwwwwwwwww", 24, 60);
    EXPECT_GT(cut.size(), 3u);
    for (const auto& l : cut)
        EXPECT_FALSE(l.empty());
    // The empty line between the two breaks is kept: "a", "" and "b" make three.
    EXPECT_EQ(TextLayout::wrap(*font, "a\n\nb", 24, 500).size(), 3u);
}

TEST_F(TextLayoutTest, AlignsInsideTheRectangle) {
    const Rect box(100, 50, 400, 200);
    TextLayout::Style style;
    style.size = 32;
    struct Case {
        TextLayout::HorizontalAlign h;
        TextLayout::VerticalAlign v;
        float expectX, expectY;  // expected block corner; negative: centred (computed below)
    };
    // The box spans 100 to 500 across and 50 to 250 down. Right and Bottom therefore subtract the
    // block from 500 and 250, and the centre case takes half of it from 300 and 150.
    const Vector2 size = TextLayout::measure(*font, "Garage", 32);
    const Case cases[] = {
        {TextLayout::HorizontalAlign::Left, TextLayout::VerticalAlign::Top, 100, 50},
        {TextLayout::HorizontalAlign::Right, TextLayout::VerticalAlign::Bottom, 500 - size.x, 250 - size.y},
        {TextLayout::HorizontalAlign::Center, TextLayout::VerticalAlign::Middle, 300 - size.x / 2,
         150 - size.y / 2},
    };
    for (const Case& c : cases) {
        style.horizontal = c.h;
        style.vertical = c.v;
        const auto r = TextLayout::layout(*font, "Garage", box, style);
        EXPECT_NEAR(r.bounds.x, c.expectX, 1.0f);
        EXPECT_NEAR(r.bounds.y, c.expectY, 1.0f);
        EXPECT_TRUE(r.fits);
        ASSERT_EQ(r.glyphs.size(), 6u);
        // Glyphs sit inside the block, in reading order, on one baseline for x-height letters.
        for (const GlyphQuad& g : r.glyphs) {
            EXPECT_GE(g.rect.x, r.bounds.x - 3);
            EXPECT_LE(g.rect.xMax(), r.bounds.xMax() + 3);
            EXPECT_GE(g.rect.y, r.bounds.y - 1);
            EXPECT_LE(g.rect.yMax(), r.bounds.yMax() + 1);
        }
        for (std::size_t i = 1; i < r.glyphs.size(); ++i)
            EXPECT_GT(r.glyphs[i].rect.x, r.glyphs[i - 1].rect.x);
        // Glyphs 1 and 3 are both the "a" of "Garage", so equal bottoms mean one baseline.
        EXPECT_NEAR(r.glyphs[1].rect.yMax(), r.glyphs[3].rect.yMax(), 1.0f);
    }
}

TEST_F(TextLayoutTest, GlyphQuadsPointAtInkedAtlasPixels) {
    TextLayout::Style style;
    const auto r = TextLayout::layout(*font, "Fuel", Rect(0, 0, 300, 50), style);
    ASSERT_NE(r.atlas, nullptr);
    ASSERT_EQ(r.glyphs.size(), 4u);
    for (const GlyphQuad& g : r.glyphs) {
        float ink = 0;
        for (int y = int(g.source.y); y < int(g.source.yMax()); ++y)
            for (int x = int(g.source.x); x < int(g.source.xMax()); ++x)
                ink += r.atlas->coverage()[std::size_t(y) * std::size_t(r.atlas->width()) + std::size_t(x)] /
                       255.0f;
        EXPECT_GT(ink, 5.0f) << char(g.codepoint);
        // Equal widths mean one atlas pixel per layout pixel across, with no scaling.
        EXPECT_EQ(g.rect.width, g.source.width);
    }
}

// Adds up the coverage in the rectangle with each byte brought to 0..1, so the result counts in
// fully inked pixels. The rectangle must lie inside the atlas.
float inkIn(const FontAtlas& atlas, const Rect& r) {
    float ink = 0;
    for (int y = int(r.y); y < int(r.yMax()); ++y)
        for (int x = int(r.x); x < int(r.xMax()); ++x)
            ink += atlas.coverage()[std::size_t(y) * std::size_t(atlas.width()) + std::size_t(x)] / 255.0f;
    return ink;
}

TEST_F(TextLayoutTest, AtlasesHoldAsciiAtUiSizesAndOnlyTheGlyphsShownAtDisplaySizes) {
    // A font of its own: the shared one keeps the atlases other tests made.
    const auto own = Font::load(Font::findFont(true));
    ASSERT_NE(own, nullptr);
    const auto ui = own->atlas(28);
    ASSERT_NE(ui, nullptr);
    // 95 is the number of printable ASCII characters, 32 to 126.
    EXPECT_GE(ui->glyphCount(), 95u);
    EXPECT_LE(ui->width() * ui->height(), 256 * 256) << "printable ASCII at 28 px packs into 256 x 256";

    const auto big = TextLayout::layout(*own, "GO", Rect(0, 0, 400, 200), [] {
        TextLayout::Style s;
        s.size = 150;
        return s;
    }());
    ASSERT_NE(big.atlas, nullptr);
    EXPECT_EQ(big.atlas->glyphCount(), 2u);
    // Copied before the atlas grows, so that the same rectangle can be summed again afterwards.
    const Rect g = big.glyphs[0].source;
    const float inkBefore = inkIn(*big.atlas, g);
    EXPECT_GT(inkBefore, 100.0f);
    // More glyphs grow the atlas; the ones packed before keep their pixels where they were.
    const int areaBefore = big.atlas->width() * big.atlas->height();
    // G and O are asked for again among the 26 letters. The atlas grows in place, so the new size
    // shows through the pointer already held in big.
    for (char32_t c = 'A'; c <= 'Z'; ++c)
        own->glyph(c, 150);
    EXPECT_GT(big.atlas->width() * big.atlas->height(), areaBefore);
    EXPECT_FLOAT_EQ(inkIn(*big.atlas, g), inkBefore);
    EXPECT_EQ(big.atlas->coverage().size(),
              std::size_t(big.atlas->width()) * std::size_t(big.atlas->height()));
}

TEST_F(TextLayoutTest, BestFitPicksTheLargestSizeThatFits) {
    TextLayout::Style style;
    style.bestFit = true;
    style.minSize = 10;
    style.maxSize = 80;
    const Rect narrow(0, 0, 200, 40);
    const auto r = TextLayout::layout(*font, "Not enough coins", narrow, style);
    EXPECT_TRUE(r.fits);
    EXPECT_GT(r.size, 10);
    EXPECT_LT(r.size, 80);
    // One size up would not fit.
    const Vector2 next = TextLayout::measure(*font, "Not enough coins", r.size + 1);
    const auto wrapped = TextLayout::wrap(*font, "Not enough coins", r.size + 1, narrow.width);
    EXPECT_TRUE(next.x > narrow.width + 0.5f ||
                font->metrics(r.size + 1).lineHeight * float(wrapped.size()) > narrow.height + 0.5f);
    // The ends of the range: a roomy box gives maxSize, and one too small for the text gives
    // minSize rather than nothing.
    EXPECT_EQ(TextLayout::layout(*font, "Hi", Rect(0, 0, 1000, 1000), style).size, 80);
    EXPECT_EQ(
        TextLayout::layout(*font, "A very long text that cannot fit at all", Rect(0, 0, 20, 5), style).size,
        10);
}

TEST_F(TextLayoutTest, CharactersBeyondAsciiAndBrokenBytes) {
    EXPECT_EQ(TextLayout::decodeUtf8("a\xC3\xA9\xE2\x82\xAC"), U"a\u00E9\u20AC");
    EXPECT_EQ(TextLayout::decodeUtf8("a\xC3"), U"a\uFFFD");
    // The literal is in two parts because a hex escape takes in every hex digit that follows, and
    // b is one.
    EXPECT_EQ(TextLayout::decodeUtf8("\xFF"
                                     "b"),
              U"\uFFFDb");
    const auto r =
        TextLayout::layout(*font, "Caf\xC3\xA9 \xE2\x82\xAC", Rect(0, 0, 400, 60), TextLayout::Style{});
    // Six characters give five quads: the space has none.
    EXPECT_EQ(r.glyphs.size(), 5u);
}

TEST(Font, MissingOrDamagedFontIsRefusedWithTheReason) {
    Log::setEcho(false);
    std::string error;
    EXPECT_EQ(Font::load("/no/such/font.ttf", &error), nullptr);
    EXPECT_NE(error.find("/no/such/font.ttf"), std::string::npos);
    const std::filesystem::path bad = std::filesystem::path(::testing::TempDir()) / "broken.ttf";
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // the load.
    std::ofstream(bad) << "not a font at all";
    EXPECT_EQ(Font::load(bad.string(), &error), nullptr);
    EXPECT_NE(error.find(bad.string()), std::string::npos);
}

TEST(Font, FindsDejaVuAndFallsBackToAnyFontBelowTheRoots) {
    EXPECT_NE(Font::findFont(false).find("DejaVuSans.ttf"), std::string::npos);
    EXPECT_NE(Font::findFont(true).find("DejaVuSans-Bold.ttf"), std::string::npos);
    EXPECT_EQ(Font::findFont(false, {"/no/such/root"}), "");
    const std::filesystem::path root = std::filesystem::path(::testing::TempDir()) / "fonts_root";
    std::filesystem::create_directories(root / "deep");
    // The search goes into subfolders and does not look at the contents: a file holding just "x"
    // is still returned.
    std::ofstream(root / "deep" / "Other.ttf") << "x";
    EXPECT_EQ(Font::findFont(false, {root.string()}), (root / "deep" / "Other.ttf").string());
}

}  // namespace
