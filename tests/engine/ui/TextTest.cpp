/*
 * Checks how a Text component lays out its glyphs in its rectangle and what it hands over for
 * drawing. The fixture puts one label in the middle of the screen; tests change its settings and
 * then either ask layout for glyphs, bounds and size, or collect the draws of the whole canvas.
 */
#include <gtest/gtest.h>

#include "engine/ui/Text.hpp"
#include "tests/engine/ui/UiTest.hpp"

using namespace engine;

namespace {
UiDrawContext screen(int w = 1280, int h = 720) {
    return UiDrawContext{w, h, 1.0f, std::nullopt};
}
}  // namespace

class TextLayoutTest : public UiTest {
protected:
    Text* text = nullptr;
    void SetUp() override {
        UiTest::SetUp();
        // 400 x 100 in the middle of the screen: x 440..840, y (top down) 310..410.
        loadCanvas(R"({"name": "Label", "rect": {"sizeDelta": [400, 100]},
            "components": [{"type": "Text", "text": "Level 12", "fontSize": 24}]})");
        text = get<Text>("Canvas/Label");
        // A fatal failure in SetUp makes googletest skip the test body, so the tests can use text
        // without a check.
        ASSERT_NE(text, nullptr);
    }
};

TEST_F(TextLayoutTest, NineAlignmentsPlaceTheBlockInTheRectangle) {
    const Rect box(440, 310, 400, 100);
    // The anchors count row by row: a % 3 is the column and a / 3 the row. For a = 5 that is
    // column 2 and row 1, so the right edge is expected at x 840 and the centre at y 360.
    for (int a = 0; a < 9; ++a) {
        text->setAlignment(static_cast<Text::Anchor>(a));
        TextLayout::Result r = text->layout(screen());
        ASSERT_FALSE(r.glyphs.empty()) << "no font";
        SCOPED_TRACE(EnumNames<Text::Anchor>::names[a]);
        Rect b = r.bounds;
        EXPECT_TRUE(r.fits);
        switch (a % 3) {
            case 0:
                EXPECT_NEAR(b.xMin(), box.xMin(), 1.0f);
                break;
            case 1:
                EXPECT_NEAR(b.center().x, box.center().x, 1.0f);
                break;
            case 2:
                EXPECT_NEAR(b.xMax(), box.xMax(), 1.0f);
                break;
        }
        switch (a / 3) {
            case 0:
                EXPECT_NEAR(b.yMin(), box.yMin(), 1.0f);
                break;
            case 1:
                EXPECT_NEAR(b.center().y, box.center().y, 1.0f);
                break;
            case 2:
                EXPECT_NEAR(b.yMax(), box.yMax(), 1.0f);
                break;
        }
    }
}

TEST_F(TextLayoutTest, BestFitAndWrappingFollowTheRectangleAndTheCanvasScale) {
    text->setText("A rather long caption that cannot stay on one line of this box");
    text->setFontSize(40);
    text->setWrap(false);
    EXPECT_FALSE(text->layout(screen()).fits);
    text->setWrap(true);
    TextLayout::Result wrapped = text->layout(screen());
    EXPECT_GT(wrapped.lines.size(), 1u);

    text->setBestFit(true);
    text->setMinSize(8);
    text->setMaxSize(60);
    TextLayout::Result fit = text->layout(screen());
    EXPECT_TRUE(fit.fits);
    EXPECT_GE(fit.size, 8);
    EXPECT_LT(fit.size, 60);
    // On a screen twice the reference the canvas doubles, and so does the pixel size picked.
    draws(2560, 1440);
    TextLayout::Result big = text->layout(screen(2560, 1440));
    // The two sizes are picked separately and need not double exactly: a fit of 20 allows 37 to
    // 43.
    EXPECT_NEAR(float(big.size), 2.0f * float(fit.size), 3.0f);
}

TEST_F(TextLayoutTest, TextDrawsAsOneTintedRun) {
    text->setColor(Color(1, 0, 0, 1));
    auto d = draws();
    // The label is the only thing on the canvas that draws, so one entry means the whole text is a
    // single run.
    ASSERT_EQ(d.size(), 1u);
    ASSERT_TRUE(d[0].atlas);
    EXPECT_EQ(d[0].glyphs.size(), 7u);  // "Level 12" without the space
    EXPECT_EQ(d[0].color, Color(1, 0, 0, 1));
    text->setText("");
    EXPECT_TRUE(draws().empty());
}
