/*
 * Checks how rectangles on a canvas become pixels on the screen, and what is handed on for
 * drawing. The tests load a small canvas, call draws for a screen size, and compare corners,
 * quads, colours and clip rectangles with numbers worked out by hand. Canvas units are based on a
 * reference of 1280 x 720, which is also the screen size behind the numbers of tests that name
 * none. Corners and canvas points count y upwards from the bottom, while the quads for drawing
 * count it downwards from the top.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/UiGeometry.hpp"
#include "engine/ui/UiImage.hpp"
#include "tests/engine/ui/UiTest.hpp"

using namespace engine;

namespace {

// Compares within a hundredth of a pixel by default, since scaling leaves small rounding errors.
// The checks do not abort, so a failure reports both coordinates.
void expectNear(Vector2 got, Vector2 want, float tol = 0.01f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
}

void expectRect(Rect got, Rect want, float tol = 0.01f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.width, want.width, tol);
    EXPECT_NEAR(got.height, want.height, tol);
}

// Corner has both anchors at one point, so sizeDelta is its size. Bottom has its anchors apart, so
// sizeDelta is added to the area between them: 1280 - 20 = 1260 wide and 360 - 10 = 350 high.
const char* kBoxes = R"(
    {"name": "Corner", "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
                                "anchoredPosition": [-10, -20], "sizeDelta": [100, 50]}},
    {"name": "Bottom", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 0.5], "sizeDelta": [-20, -10]}})";

}  // namespace

TEST_F(UiTest, CanvasScaleFollowsTheScreenAgainstTheReference) {
    struct Case {
        int w, h;
        // 0 follows the width, 1 follows the height, and values between blend the two ratios.
        float match;
        float scale;
    };
    // The blend is geometric. For 2560 x 720 at 0.5 the ratios are 2 and 1, which gives the square
    // root of 2, about 1.414, and not the average of 1.5.
    const Case cases[] = {
        {1280, 720, 0.0f, 1.0f},
        {1920, 1080, 0.0f, 1.5f},
        {640, 360, 1.0f, 0.5f},
        {1280, 1024, 1.0f, 1024.0f / 720.0f},
        {1280, 1024, 0.5f, std::sqrt(1024.0f / 720.0f)},
        {2560, 720, 0.5f, std::sqrt(2.0f)},
    };
    loadCanvas("");
    Canvas* canvas = get<Canvas>("Canvas");
    ASSERT_NE(canvas, nullptr);
    for (const Case& c : cases) {
        canvas->setMatchWidthOrHeight(c.match);
        // Called for its effect: the scale must be read after the canvas has been laid out for
        // this screen size.
        draws(c.w, c.h);
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f) << c.w << "x" << c.h << " match " << c.match;
        RectTransform* rt = find("Canvas")->rectTransform();
        // The rectangle is in canvas units, so it is the scale that brings it back to pixels: at
        // 1920 wide it is 1280 units, times 1.5.
        EXPECT_NEAR(rt->rect().width * c.scale, float(c.w), 0.01f);
        EXPECT_NEAR(rt->rect().height * c.scale, float(c.h), 0.01f);
        // The canvas covers the screen exactly.
        auto corners = UiGeometry::screenCorners(*rt);
        // Corner 0 is the bottom left and corner 2 the top right.
        expectNear(corners[0], {0, 0});
        expectNear(corners[2], {float(c.w), float(c.h)});
    }
}

TEST_F(UiTest, AnchorsPivotAndSizeOnAScaledCanvasGiveScreenCorners) {
    loadCanvas(kBoxes);
    draws(1920, 1080);  // scale 1.5
    auto corner = UiGeometry::screenCorners(*find("Canvas/Corner")->rectTransform());
    // Pivot at the top-right corner, 10 and 20 units in from the screen's top right, 100 x 50 units.
    expectNear(corner[2], {1920 - 15, 1080 - 30});
    // 100 x 50 units at scale 1.5 are 150 x 75 pixels, taken off the top-right corner.
    expectNear(corner[0], {1920 - 15 - 150, 1080 - 30 - 75});
    expectNear(corner[1], {1920 - 165, 1080 - 30});

    // 1260 x 350 units become 1890 x 525 pixels, and the margins of 10 and 5 units become 15 and
    // 7.5.
    auto bottom = UiGeometry::screenRect(*find("Canvas/Bottom")->rectTransform());
    // Stretched over the lower half, 10 units in on the sides and 5 at top and bottom.
    expectRect(bottom, Rect(15, 7.5f, 1890, 525));

    // A new screen size moves everything with the canvas.
    runner.step();
    UiSystem::instance().setScreenSize(640, 360);
    // The new size takes effect with this frame. The scale drops to 0.5, so the margins of 10 and
    // 20 units shrink to 5 and 10 pixels.
    runner.step();
    corner = Canvas::screenCorners(*find("Canvas/Corner")->rectTransform());
    expectNear(corner[2], {640 - 5, 360 - 10});
}

TEST_F(UiTest, ScreenAndCanvasPointsConvertBothWays) {
    loadCanvas("");
    draws(1920, 1080);
    Canvas* canvas = get<Canvas>("Canvas");
    expectNear(canvas->screenToCanvas({0, 0}), {0, 0});
    expectNear(canvas->screenToCanvas({1920, 1080}), {1280, 720});
    // Both axes are divided by the scale of 1.5: 960 / 1.5 = 640 and 270 / 1.5 = 180.
    expectNear(canvas->screenToCanvas({960, 270}), {640, 180});
    expectNear(canvas->canvasToScreen({640, 180}), {960, 270});
}

TEST_F(UiTest, ImagesBecomeQuadsInTopDownPixels) {
    loadCanvas(R"(
        {"name": "Panel", "rect": {"sizeDelta": [200, 100]}, "components": [{"type": "Image", "color": [1, 0, 0, 1]}]},
        {"name": "Turned", "rect": {"sizeDelta": [200, 100]}, "rotation": [0, 0, 90],
         "components": [{"type": "Image"}]},
        {"name": "Low", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [50, 20]},
         "components": [{"type": "Image"}]})");
    // Panel is centred, so its left edge is (1280 - 200) / 2 = 540 and its top (720 - 100) / 2 =
    // 310. Low sits on the bottom edge, 20 high, so its top is 720 - 20 = 700.
    auto d = draws();
    ASSERT_EQ(d.size(), 3u);
    expectRect(d[0].rect, Rect(540, 310, 200, 100));
    EXPECT_EQ(d[0].color, Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(d[0].rotation, 0.0f);
    // Turned a quarter counter-clockwise: the same rectangle about its centre, -90 degrees clockwise.
    expectRect(d[1].rect, Rect(540, 310, 200, 100));
    EXPECT_NEAR(d[1].rotation, -90.0f, 1e-3f);
    // The bottom-left corner of the screen is the top-down rectangle's lower edge.
    expectRect(d[2].rect, Rect(0, 700, 50, 20));
}

TEST_F(UiTest, FilledImagesShowPartOfTheSprite) {
    struct Case {
        const char* method;
        const char* origin;
        Rect rect;
        Rect uv;
    };
    // At a quarter, a horizontal fill is 200 * 0.25 = 50 wide. From the end it begins at 540 + 150
    // = 690, and its texture part at 0.75. A vertical fill starts at the bottom, so in top-down
    // pixels its top is 310 + 75 = 385, while the texture's y still counts from the bottom.
    const Case cases[] = {
        {"Horizontal", "Start", Rect(540, 310, 50, 100), Rect(0, 0, 0.25f, 1)},
        {"Horizontal", "End", Rect(690, 310, 50, 100), Rect(0.75f, 0, 0.25f, 1)},
        {"Vertical", "Start", Rect(540, 385, 200, 25), Rect(0, 0, 1, 0.25f)},
        {"Vertical", "End", Rect(540, 310, 200, 25), Rect(0, 0.75f, 1, 0.25f)},
    };
    for (const Case& c : cases) {
        // Loaded anew for each case, so no fill setting is carried over from the one before.
        load(std::string(R"({"objects": [{"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}],
            "children": [{"name": "Gauge", "rect": {"sizeDelta": [200, 100]}, "components": [{"type": "Image",
            "sprite": "white", "imageType": "Filled"}]}]}]})"));
        UiImage* image = get<UiImage>("Canvas/Gauge");
        image->setFillMethod(std::string(c.method) == "Vertical" ? UiImage::FillMethod::Vertical
                                                                 : UiImage::FillMethod::Horizontal);
        image->setFillOrigin(std::string(c.origin) == "End" ? UiImage::FillOrigin::End
                                                            : UiImage::FillOrigin::Start);
        image->setFillAmount(0.25f);
        auto d = draws();
        ASSERT_EQ(d.size(), 1u);
        SCOPED_TRACE(std::string(c.method) + " " + c.origin);
        expectRect(d[0].rect, c.rect);
        expectRect(d[0].uv, c.uv);
    }
}

TEST_F(UiTest, PreserveAspectAndTexturesComeFromTheResolvers) {
    // Names other than "wide" get an empty id, so the 7 below shows that the sprite's name reached
    // the resolver.
    UiSystem::instance().setTextureResolver(
        [](const std::string& name) { return name == "wide" ? TextureId{7} : TextureId{}; });
    UiSystem::instance().setTextureSizer([](const std::string&) { return Vector2(64, 32); });
    loadCanvas(R"({"name": "Icon", "rect": {"sizeDelta": [100, 100], "pivot": [0.5, 0]},
        "components": [{"type": "Image", "sprite": "wide", "preserveAspect": true}]})");
    // The 64 x 32 texture fits into the 100 x 100 square as 100 x 50. The pivot is at mid-screen,
    // y = 360, and is the lower edge, so the quad's top is 360 - 50 = 310 and the empty space lies
    // above it.
    auto d = draws();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].texture.value, 7u);
    // 2:1 inside a square, resting on the pivot's bottom edge.
    expectRect(d[0].rect, Rect(590, 310, 100, 50));
}

TEST_F(UiTest, GroupsMultiplyOpacityAndMasksClip) {
    loadCanvas(R"(
        {"name": "Outer", "rect": {"sizeDelta": [400, 400]}, "components": [{"type": "CanvasGroup", "alpha": 0.5}],
         "children": [{"name": "Inner", "rect": {"sizeDelta": [400, 400]},
                       "components": [{"type": "CanvasGroup", "alpha": 0.5}],
                       "children": [{"name": "Dot", "rect": {"sizeDelta": [10, 10]},
                                     "components": [{"type": "Image", "color": [1, 1, 1, 0.8]}]}]}]},
        {"name": "View", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [100, 100]},
         "components": [{"type": "RectMask"}],
         "children": [{"name": "Half", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                                "anchoredPosition": [50, 0], "sizeDelta": [100, 100]},
                       "components": [{"type": "Image"}]},
                      {"name": "Out", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                               "anchoredPosition": [300, 0], "sizeDelta": [100, 100]},
                       "components": [{"type": "Image"}]}]})");
    auto d = draws();
    ASSERT_EQ(d.size(), 2u);  // the image wholly outside the mask is dropped
    // The image's own 0.8 times 0.5 for each of the two groups.
    EXPECT_NEAR(d[0].color.a, 0.2f, 1e-5f);
    ASSERT_TRUE(d[1].clip.has_value());
    // The mask is 100 high at the bottom of the screen, so its top is 720 - 100 = 620. Half
    // reaches from 50 to 150 and is still handed on, with the clip attached to cut it at 100.
    expectRect(*d[1].clip, Rect(0, 620, 100, 100));

    // An inner group that ignores its parents starts afresh.
    get<CanvasGroup>("Canvas/Outer/Inner")->setIgnoreParentGroups(true);
    d = draws();
    // Only the inner group counts now: 0.8 * 0.5 = 0.4.
    EXPECT_NEAR(d[0].color.a, 0.4f, 1e-5f);
}

// Top comes first in the file but has the higher order, so its blue image is drawn last, over the
// others. Within Back the siblings keep their order in the file.
TEST_F(UiTest, CanvasesDrawBySortingOrderAndSiblingsInOrder) {
    load(R"({"objects": [
        {"name": "Top", "rect": {}, "components": [{"type": "Canvas", "sortingOrder": 5}],
         "children": [{"name": "T", "rect": {}, "components": [{"type": "Image", "color": [0, 0, 1, 1]}]}]},
        {"name": "Back", "rect": {}, "components": [{"type": "Canvas", "sortingOrder": -1}],
         "children": [{"name": "A", "rect": {}, "components": [{"type": "Image", "color": [1, 0, 0, 1]}]},
                      {"name": "B", "rect": {}, "components": [{"type": "Image", "color": [0, 1, 0, 1]}]}]}]})");
    auto d = draws();
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(d[0].color, Color(1, 0, 0, 1));
    EXPECT_EQ(d[1].color, Color(0, 1, 0, 1));
    EXPECT_EQ(d[2].color, Color(0, 0, 1, 1));
    // Hidden and switched-off graphics draw nothing.
    find("Back/A")->setActive(false);
    get<UiImage>("Top/T")->setEnabled(false);
    // Of the three images only B is left.
    EXPECT_EQ(draws().size(), 1u);
}

TEST_F(UiTest, ACanvasWithoutARectangleIsReported) {
    // The object has no "rect", which a canvas needs to lay out its children.
    load(R"({"objects": [{"name": "Flat", "components": [{"type": "Canvas"}]}]})");
    EXPECT_TRUE(logged(Log::Level::Error, "needs a rectangle"));
}

TEST_F(UiTest, ColoursWrittenAsBytesShowOpaqueAndStillFade) {
    loadCanvas(R"({"name": "Dot", "rect": {}, "components": [{"type": "CanvasGroup", "alpha": 0.5},
        {"type": "Image", "color": [255, 255, 255, 255]}]})");
    auto d = draws();
    ASSERT_EQ(d.size(), 1u);
    // The bytes have to be brought down to 0..1 before the group's opacity is applied: 255 * 0.5
    // would give an alpha of 127.5, and the fade would not show.
    EXPECT_EQ(d[0].color, Color(1, 1, 1, 0.5f));
}
