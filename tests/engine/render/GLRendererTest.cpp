/*
 * Renders small frames off screen with a real GL context, reads the pixels back and compares them
 * with colours worked out by hand from the light, fog and blending rules. A test fills a
 * RenderFrame with camera passes, their items and UI quads, and the fixture's draw() renders it,
 * saves a picture and returns the pixels. Other tests look at the renderer's own account of its
 * work: culled items, triangles, draw calls and whether the last picture was reused. Those figures
 * describe the latest render call, so they are read before the next one.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "engine/core/Log.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/platform/SdlWindow.hpp"
#include "engine/render/Font.hpp"
#include "engine/render/GLRenderer.hpp"
#include "engine/render/MeshRecipes.hpp"
#include "engine/render/TextLayout.hpp"
#include "engine/render/TextureRecipes.hpp"
#include "tests/support/OffscreenGL.hpp"

using namespace engine;

namespace {

// The pixel positions in the tests rest on this size: the centre is (80, 60), and with a 60 degree
// view one unit at depth 1 covers 60 / tan(30°) = 104 pixels.
constexpr int kW = 160;
constexpr int kH = 120;

// Alpha is not compared; the text names the checked spot in a failure message.
void expectColor(Color actual, Color expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.r, expected.r, tolerance) << what;
    EXPECT_NEAR(actual.g, expected.g, tolerance) << what;
    EXPECT_NEAR(actual.b, expected.b, tolerance) << what;
}

class GLRendererTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto gl = testsupport::openOffscreenGL(kW, kH);
        window = std::move(gl.window);
        renderer = std::move(gl.renderer);
        // A fatal failure here makes GoogleTest skip the test body, so the tests can use the
        // renderer without checking it.
        ASSERT_NE(renderer, nullptr) << gl.error;
        box = renderer->mesh("box", [] { return MeshRecipes::box(); });
    }

    // A camera at the origin looking down +Z, light travelling the same way (so faces towards the camera
    // are fully lit and the sun is behind it), a sky from `horizon` to `top`.
    CameraPass camera() const {
        CameraPass c;
        // The cast keeps this from being an integer division: 160 / 120 would give 1, not 1.33.
        c.projection = Matrix4x4::perspective(60.0f, float(kW) / kH, 0.3f, 100.0f);
        c.skyTop = Color(0.1f, 0.3f, 0.8f);
        c.skyHorizon = Color(0.8f, 0.9f, 1.0f);
        c.light.direction = Vector3::forward();
        c.light.ambient = Color(0.2f, 0.2f, 0.2f);
        return c;
    }

    DrawItem boxAt(Vector3 p, Color color) const {
        DrawItem d;
        d.mesh = box;
        d.world = Matrix4x4::translate(p);
        d.material.color = color;
        return d;
    }

    // The picture is saved for a person to look at; the tests judge the returned pixels. Each
    // caller passes its own file name, so that pictures do not overwrite each other.
    Image draw(const RenderFrame& f, const std::string& png) {
        renderer->render(f);
        Image img = renderer->readPixels();
        const auto dir = std::filesystem::path(::testing::TempDir()) / "offroad_render";
        // Does nothing when an earlier test has already made the folder.
        std::filesystem::create_directories(dir);
        const auto path = dir / png;
        EXPECT_TRUE(img.savePng(path.string()));
        std::printf("picture: %s\n", path.c_str());
        return img;
    }

    // The same size as the window opened in SetUp, so that frame, window and picture share one set
    // of pixel coordinates.
    RenderFrame frame() const {
        RenderFrame f;
        f.width = kW;
        f.height = kH;
        return f;
    }

    // Declared before the renderer because members are destroyed in reverse order: the renderer
    // goes first, while its window still exists.
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<GLRenderer> renderer;
    MeshId box;
};

TEST(SdlWindow, OffscreenContextHasTheAskedSize) {
    // The last argument 0 keeps a driver already chosen outside the test. The variable has to be
    // set before the window is created, since SDL picks its video driver when it starts up.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SdlWindow::Options o;
    o.width = 320;
    o.height = 200;
    o.offscreen = true;
    auto w = SdlWindow::create(o);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->offscreen());
    EXPECT_EQ(w->size().width, 320);
    EXPECT_EQ(w->size().height, 200);
    EXPECT_FALSE(w->glRendererName().empty());
}

TEST_F(GLRendererTest, RedBoxOnSkyWithUiQuadInTheCorner) {
    RenderFrame f = frame();
    CameraPass cam = camera();
    // Dark enough to stay below full brightness when lit: 0.6 * 1.165 = 0.699. A brighter red
    // would be clamped at 1 and hide an error in the light.
    const Color red(0.6f, 0.1f, 0.1f);
    cam.items.push_back(boxAt(Vector3(0, 0, 4), red));
    f.cameras.push_back(cam);
    const TextureId white = renderer->recipeTexture("white");
    UiDraw corner;
    corner.rect = Rect(0, 0, 20, 16);  // top left, y down
    corner.texture = white;
    corner.color = Color(0, 1, 0, 1);
    f.ui.push_back(corner);
    UiDraw glass = corner;
    glass.rect = Rect(kW - 20, kH - 16, 20, 16);  // bottom right, half see-through black
    glass.color = Color(0, 0, 0, 0.5f);
    f.ui.push_back(glass);
    const Image img = draw(f, "red_box_on_sky.png");

    // The front face looks straight at the light: colour x (ambient x 0.825 for a sideways normal + 1).
    const float lit = 0.2f * 0.825f + 1.0f;
    // The factor is 0.2 * 0.825 + 1 = 1.165, so the centre should come out near (0.70, 0.12,
    // 0.12).
    expectColor(img.average(kW / 2 - 2, kH / 2 - 2, 4, 4), red * lit, 0.02f, "box centre");
    // Looking level, the top row sees 30 degrees up: mix(horizon, top, sqrt(sin 30)); the bottom row
    // looks below the horizon.
    const Color topRow = Color::lerp(cam.skyHorizon, cam.skyTop, std::sqrt(0.5f));
    // The strip covers x from 30 to 129, clear of both 20 pixel wide UI quads. For red, the mix
    // gives 0.8 - 0.7 * 0.707 = 0.305.
    expectColor(img.average(30, 0, kW - 60, 1), topRow, 0.03f, "top row");
    expectColor(img.average(30, kH - 1, kW - 60, 1), cam.skyHorizon, 0.02f, "bottom row");
    // The sky brightens towards the horizon on the way down.
    EXPECT_GT(img.average(30, kH / 3, kW - 60, 1).r, img.average(30, 2, kW - 60, 1).r);
    expectColor(img.pixel(2, 2), Color(0, 1, 0), 0.01f, "UI quad top left");
    // Near the corner the ray points sideways as well as up, so it rises less than 30 degrees and
    // the sky is a little paler there; hence the wider tolerance.
    expectColor(img.pixel(22, 2), topRow, 0.06f, "beside the UI quad");
    // Half black over the horizon leaves half of it: (0.4, 0.45, 0.5).
    expectColor(img.pixel(kW - 3, kH - 3), cam.skyHorizon * 0.5f, 0.02f, "half black over the horizon");
    EXPECT_EQ(renderer->lastStats().culled, 0);
    // Six faces of two triangles each; the two UI quads are not part of this figure.
    EXPECT_EQ(renderer->lastStats().triangles, 12);
}

TEST_F(GLRendererTest, BoxOutOfViewIsCulledAndLeavesTheSky) {
    RenderFrame f = frame();
    CameraPass cam = camera();
    cam.items.push_back(boxAt(Vector3(0, 0, -4), Color::red()));
    // At depth 4 the view reaches 4 * tan(30°) * 1.33 = 3.1 to the side, far short of 40. The box
    // before it is dropped for being behind the camera.
    cam.items.push_back(boxAt(Vector3(40, 0, 4), Color::red()));
    f.cameras.push_back(cam);
    const Image img = draw(f, "box_out_of_view.png");
    EXPECT_EQ(renderer->lastStats().culled, 2);
    EXPECT_EQ(renderer->lastStats().triangles, 0);
    // Just below the centre the camera looks under the horizon.
    expectColor(img.average(kW / 2 - 2, kH / 2 + 2, 4, 4), cam.skyHorizon, 0.02f, "centre shows the horizon");
}

TEST_F(GLRendererTest, NearerBoxHidesFartherAndTransparentBlendsOver) {
    RenderFrame f = frame();
    CameraPass cam = camera();
    cam.clear = CameraPass::Clear::SolidColor;
    cam.clearColor = Color::black();
    DrawItem wall = boxAt(Vector3(0, 0, 8), Color(0, 0, 1));  // far, blue, filling the view
    wall.world = Matrix4x4::trs(Vector3(0, 0, 8), Quaternion::identity(), Vector3(12, 12, 1));
    cam.items.push_back(wall);
    cam.items.push_back(boxAt(Vector3(-0.4f, 0, 4), Color(0, 0.5f, 0)));  // near, green, left of centre
    DrawItem glass = boxAt(Vector3(0.5f, 0, 3), Color(1, 1, 1, 0.5f));    // nearest, right, half clear
    glass.material.transparent = true;
    // Without light the glass keeps its exact colour, so the expected blend stays a plain half and
    // half.
    glass.material.unlit = true;
    cam.items.push_back(glass);
    f.cameras.push_back(cam);
    // For boxes one unit wide, the green front at depth 3.5 ends at x = 0.1, pixel 83, and the
    // glass front at depth 2.5 covers pixels 80 to 121. So pixel 60 shows green without glass, and
    // pixel 102 shows glass with just the blue wall behind it.
    const Image img = draw(f, "depth_and_blend.png");
    const float lit = 0.2f * 0.825f + 1.0f;
    // Left of centre the green box is in front of the blue one.
    expectColor(img.average(kW / 2 - 20, kH / 2, 3, 3), Color(0, 0.5f * lit, 0), 0.03f, "near box wins");
    // Through the glass: half white over what lies behind (the blue box lit).
    const Color behind = Color(0, 0, std::min(1.0f, lit));
    // The lit blue of 1.165 is clamped to 1 when it is stored, before the glass blends over it:
    // half of (0, 0, 1) plus half of white gives (0.5, 0.5, 1).
    expectColor(img.average(kW / 2 + 22, kH / 2, 3, 3), behind * 0.5f + Color(0.5f, 0.5f, 0.5f), 0.03f,
                "glass");
}

TEST_F(GLRendererTest, FogFadesFarItemsToTheFogColour) {
    RenderFrame f = frame();
    CameraPass cam = camera();
    cam.clear = CameraPass::Clear::SolidColor;
    cam.fog.enabled = true;
    cam.fog.color = Color(0.7f, 0.7f, 0.7f);
    cam.fog.start = 5.0f;
    cam.fog.end = 25.0f;
    DrawItem nearBox = boxAt(Vector3(-1, 0, 4), Color(0, 0, 0));
    nearBox.material.unlit = true;
    // With a depth of one unit, the face towards the camera stands at 15 and not at 15.5, which
    // gives (15 - 5) / (25 - 5) = 0.5 of the fog.
    DrawItem midBox = boxAt(Vector3(0, 0, 15.5f), Color(0, 0, 0));
    midBox.world = Matrix4x4::trs(Vector3(2, 0, 15.5f), Quaternion::identity(), Vector3(2, 2, 1));
    midBox.material.unlit = true;
    cam.items = {nearBox, midBox};
    f.cameras.push_back(cam);
    const Image img = draw(f, "fog.png");
    // At 4 m, before the fog starts, black stays black; about half way into the fog (15 m of 5..25)
    // black has become half the fog colour.
    expectColor(img.average(kW / 2 - 22, kH / 2, 2, 2), Color(0, 0, 0), 0.02f, "near");
    // Finds the column of the box's centre: x = 2 at depth 15 lies 2 / 15 * 104 = 13.9 pixels
    // right of the middle, which is column 93.
    const Color mid =
        img.pixel(int(kW / 2 + (2.0f / 15.0f) * (kH / 2) / std::tan(30.0f * Mathf::Deg2Rad)), kH / 2);
    // The fog is grey and the box black, so the three channels are equal and one of them is
    // enough: 0.35.
    EXPECT_NEAR(mid.r, 0.7f * 0.5f, 0.05f);
}

TEST_F(GLRendererTest, TexturesDetailsAndTextReachThePicture) {
    RenderFrame f = frame();
    CameraPass cam = camera();
    cam.clear = CameraPass::Clear::SolidColor;
    cam.clearColor = Color::black();
    DrawItem quad = boxAt(Vector3(0, 0, 2), Color::white());
    // Four units wide at depth 2, the quad fills the view, so pixels without text show its
    // material and not the clear colour.
    quad.world = Matrix4x4::trs(Vector3(0, 0, 2), Quaternion::identity(), Vector3(4, 4, 0.1f));
    quad.material.unlit = true;
    // Both textures are one flat colour, so the expected pixel does not depend on where or how
    // densely they are sampled.
    quad.material.texture = renderer->uploadTexture(TextureRecipes::flat(Color(0.8f, 0.6f, 0.4f), 4));
    quad.material.details["_DetailAlbedoMap"] = {
        renderer->uploadTexture(TextureRecipes::flat(Color(0.25f, 0.25f, 0.25f), 4)), Vector2(3, 3),
        Vector2(0, 0)};
    cam.items.push_back(quad);
    f.cameras.push_back(cam);
    auto font = Font::defaultFont(true);
    ASSERT_NE(font, nullptr);
    TextLayout::Style style;
    style.size = 28;
    const auto text = TextLayout::layout(*font, "GO", Rect(10, 10, 100, 40), style);
    UiDraw run;
    run.atlas = text.atlas;
    run.glyphs = text.glyphs;
    run.color = Color(0, 0, 0, 1);
    f.ui.push_back(run);
    // Tinted text shows the tint itself where a glyph covers a pixel fully.
    const auto tinted = TextLayout::layout(*font, "GO", Rect(10, 60, 100, 40), style);
    UiDraw tintedRun;
    tintedRun.atlas = tinted.atlas;
    tintedRun.glyphs = tinted.glyphs;
    tintedRun.color = Color(1.0f, 0.8f, 0.2f, 1);
    f.ui.push_back(tintedRun);
    const Image img = draw(f, "texture_detail_text.png");
    // Which pixel a glyph covers fully depends on its shape, so the block is searched for the
    // brightest red. The background there has a red of 0.4, so a value near 1 can come only from
    // the text.
    Color brightest = Color::black();
    for (int y = int(tinted.bounds.y); y < int(tinted.bounds.yMax()); ++y)
        for (int x = int(tinted.bounds.x); x < int(tinted.bounds.xMax()); ++x)
            if (img.pixel(x, y).r > brightest.r) brightest = img.pixel(x, y);
    expectColor(brightest, Color(1.0f, 0.8f, 0.2f), 0.03f, "inside a tinted glyph");
    // Texture x (detail x 2): 0.8, 0.6, 0.4 x 0.5.
    expectColor(img.pixel(kW / 2, kH / 2 + 30), Color(0.4f, 0.3f, 0.2f), 0.02f, "detail multiplied in");
    // The black text covers part of its block and nothing outside it.
    int dark = 0;
    // The background's red of 0.4 is far above the 0.05 limit, so the pixels counted are those
    // that the black text covers almost fully.
    for (int y = int(text.bounds.y); y < int(text.bounds.yMax()); ++y)
        for (int x = int(text.bounds.x); x < int(text.bounds.xMax()); ++x)
            if (img.pixel(x, y).r < 0.05f) ++dark;
    // The lower bound shows that glyphs were drawn at all, the upper one that they are shapes and
    // not a filled block.
    const float area = text.bounds.width * text.bounds.height;
    EXPECT_GT(dark, area * 0.15f);
    EXPECT_LT(dark, area * 0.8f);
    expectColor(img.pixel(int(text.bounds.xMax()) + 10, int(text.bounds.y) + 10), Color(0.4f, 0.3f, 0.2f),
                0.02f, "beside the text");
}

TEST_F(GLRendererTest, CameraViewportAndDepthOnlyLayering) {
    RenderFrame f = frame();
    CameraPass world = camera();
    world.clear = CameraPass::Clear::SolidColor;
    world.clearColor = Color(0, 0, 1);
    CameraPass overlay = camera();
    // The viewport is given in fractions of the frame, so this covers columns 80 to 159.
    overlay.viewport = Rect(0.5f, 0.0f, 0.5f, 1.0f);  // right half
    // The aspect ratio is that of the camera's own half, 80 / 120; with the ratio of the whole
    // frame the box would look squeezed.
    overlay.projection = Matrix4x4::perspective(60.0f, (kW * 0.5f) / kH, 0.3f, 100.0f);
    overlay.clear = CameraPass::Clear::DepthOnly;
    DrawItem item = boxAt(Vector3(0, 0, 3), Color(1, 1, 0));
    item.material.unlit = true;
    overlay.items.push_back(item);
    f.cameras = {world, overlay};
    const Image img = draw(f, "viewport_layers.png");
    expectColor(img.pixel(10, kH / 2), Color(0, 0, 1), 0.01f, "left half keeps the first camera");
    // Column 120 is the middle of the right half, where a camera looking straight ahead shows its
    // box.
    expectColor(img.pixel(kW * 3 / 4, kH / 2), Color(1, 1, 0), 0.01f, "right half's own centre");
    // This pixel lies inside the second camera's viewport but beside its box, so the blue must be
    // what the first camera left there.
    expectColor(img.pixel(kW / 2 + 3, 3), Color(0, 0, 1), 0.01f, "depth-only clear keeps colour");
}

TEST_F(GLRendererTest, RotatedAndClippedUiQuads) {
    RenderFrame f = frame();
    CameraPass cam = camera();
    cam.clear = CameraPass::Clear::SolidColor;
    cam.clearColor = Color::black();
    f.cameras.push_back(cam);
    const TextureId white = renderer->recipeTexture("white");
    UiDraw bar;
    bar.rect = Rect(60, 55, 40, 10);
    bar.texture = white;
    bar.rotation = 90.0f;  // now 10 wide, 40 tall about (80, 60)
    f.ui.push_back(bar);
    UiDraw clipped;
    clipped.rect = Rect(0, 0, 50, 50);
    clipped.texture = white;
    clipped.color = Color(1, 0, 0);
    // Half as wide as the quad: x = 10 stays visible, while x = 40 is inside the quad but cut
    // away.
    clipped.clip = Rect(0, 0, 25, 50);
    f.ui.push_back(clipped);
    const Image img = draw(f, "ui_rotate_clip.png");
    // Each of these two points separates the turned bar from the unturned one. (80, 45) is covered
    // only after the turn, when the bar spans rows 40 to 80; (95, 60) only before it, when it
    // spans columns 60 to 100.
    EXPECT_GT(img.pixel(80, 45).r, 0.9f);
    EXPECT_LT(img.pixel(95, 60).r, 0.1f);
    EXPECT_GT(img.pixel(10, 10).r, 0.9f);
    EXPECT_LT(img.pixel(40, 10).r, 0.1f);
}

TEST_F(GLRendererTest, CachesByNameAndRefusesBrokenUploads) {
    // The errors below are provoked on purpose, and the checks read them from the log's entries,
    // so they need not be printed.
    Log::setEcho(false);
    int made = 0;
    // Counts how often the recipe really runs. The second request for "ball" must be answered from
    // the cache, so the count stays at 1.
    auto make = [&] {
        ++made;
        return MeshRecipes::sphere();
    };
    const MeshId a = renderer->mesh("ball", make);
    const MeshId b = renderer->mesh("ball", make);
    EXPECT_TRUE(a.valid());
    EXPECT_EQ(a, b);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(renderer->findMesh("ball"), a);
    EXPECT_NEAR(renderer->meshBounds(a).max.y, 0.5f, 1e-5f);
    renderer->releaseMesh(a);
    // Releasing a mesh also frees its name; otherwise a lookup would hand out the id of a mesh
    // that is gone.
    EXPECT_FALSE(renderer->findMesh("ball").valid());

    Mesh broken = MeshRecipes::box();
    // A box of 12 triangles has at most 36 vertices, so index 1000 points past the end. The upload
    // must be refused, because drawing it would read outside the vertex buffer.
    broken.indices.back() = 1000;
    EXPECT_FALSE(renderer->uploadMesh(broken, "broken crate").valid());
    EXPECT_TRUE(Log::contains(Log::Level::Error, "broken crate"));
    EXPECT_FALSE(renderer->recipeTexture("icon/teapot").valid());
    EXPECT_TRUE(Log::contains(Log::Level::Error, "icon/teapot"));
    const TextureId coin = renderer->recipeTexture("icon/coin");
    EXPECT_EQ(renderer->recipeTexture("icon/coin"), coin);
    EXPECT_EQ(renderer->textureSize(coin).x, 128.0f);

    // A draw item naming nothing uploaded is skipped with one warning, and the frame still draws.
    RenderFrame f = frame();
    CameraPass cam = camera();
    // 999 is an id the renderer has not handed out, unlike an invalid one from a failed upload.
    cam.items.push_back(DrawItem{MeshId{999}, Matrix4x4::identity(), Material{}});
    f.cameras.push_back(cam);
    renderer->render(f);
    EXPECT_TRUE(Log::contains(Log::Level::Warning, "999"));
}

}  // namespace

TEST_F(GLRendererTest, AnUnchangedFrameKeepsItsPictureAndAnyChangeRedrawsIt) {
    RenderFrame f = frame();
    CameraPass cam = camera();
    cam.items.push_back(boxAt(Vector3(0, 0, 4), Color(0.6f, 0.1f, 0.1f)));
    f.cameras.push_back(cam);
    // Uploaded by the test itself because one of the changes below replaces its picture.
    const TextureId tex = renderer->uploadTexture(Image(2, 2, Color::white()));
    UiDraw quad;
    quad.rect = Rect(0, 0, 20, 16);
    quad.texture = tex;
    f.ui.push_back(quad);

    const Image first = draw(f, "reused_first.png");
    EXPECT_FALSE(renderer->lastFrameReused());
    // Kept for comparison with the reused frame: reuse must not reset the figures to zero.
    const int draws = renderer->lastStats().drawCalls;
    renderer->render(f);
    EXPECT_TRUE(renderer->lastFrameReused());
    EXPECT_EQ(renderer->readPixels().bytes(), first.bytes());
    EXPECT_EQ(renderer->lastStats().drawCalls, draws) << "the stats stay those of the picture shown";

    // One way in which a picture can become outdated: either the frame's content differs, or the
    // frame is equal but something behind it has changed.
    struct Change {
        const char* what;
        std::function<void(RenderFrame&)> apply;
        bool inFrame = true;  // else the frame stays as it was and the renderer's state changes
    };
    const std::vector<Change> changes = {
        {"an item moved",
         [](RenderFrame& g) { g.cameras[0].items[0].world = Matrix4x4::translate(Vector3(0.5f, 0, 4)); }},
        {"a material colour", [](RenderFrame& g) { g.cameras[0].items[0].material.color = Color::green(); }},
        {"the camera", [](RenderFrame& g) { g.cameras[0].view = Matrix4x4::translate(Vector3(0, 0.2f, 0)); }},
        {"the light", [](RenderFrame& g) { g.cameras[0].light.intensity = 0.5f; }},
        {"a UI quad's colour", [](RenderFrame& g) { g.ui[0].color = Color::red(); }},
        {"the frame size", [](RenderFrame& g) { g.width = kW - 10; }},
        {"a texture's picture",
         [&](RenderFrame&) { renderer->updateTexture(tex, Image(2, 2, Color::blue())); }, false},
        {"the window lost it", [&](RenderFrame&) { renderer->invalidate(); }, false},
    };
    for (const Change& c : changes) {
        // A copy, so that a change does not carry over into f or into the next round.
        RenderFrame g = f;
        c.apply(g);
        renderer->render(g);
        EXPECT_FALSE(renderer->lastFrameReused()) << c.what;
        // The same frame again with nothing changed in between, so the picture just drawn must
        // serve.
        renderer->render(g);
        EXPECT_TRUE(renderer->lastFrameReused()) << c.what << ", drawn twice";
        renderer->render(f);
        // After a change in the frame, f differs from g, and it must be redrawn even though it was
        // drawn in an earlier round: only the latest frame counts. After a change in the
        // renderer's state, g equals f, so this is a third equal frame in a row and is reused.
        EXPECT_EQ(renderer->lastFrameReused(), !c.inFrame) << c.what << ", back to the first frame";
    }
}

TEST_F(GLRendererTest, ALargeMeshIsDrawnInPiecesAndOnlyThePiecesInView) {
    // The same ground as 20,000 triangles and as two: the pieces give the same picture, and those
    // behind the camera are not drawn.
    const MeshId fine = renderer->mesh("fine ground", [] { return MeshRecipes::plane(200, 200, 100); });
    const MeshId plain = renderer->mesh("plain ground", [] { return MeshRecipes::plane(200, 200, 1); });
    // 100 by 100 cells of two triangles each. The triangle limits below rest on this number, so
    // the test stops here if it is wrong.
    ASSERT_EQ(renderer->meshTriangles(fine), 20000);
    auto frameWith = [&](MeshId ground, const Matrix4x4& view) {
        RenderFrame f = frame();
        CameraPass cam = camera();
        cam.view = view;
        // The far plane is moved out to 400 because one of the views looks at the ground from 300
        // away; at the fixture's 100 nothing would be left to see.
        cam.projection = Matrix4x4::perspective(60.0f, float(kW) / kH, 0.3f, 400.0f);
        DrawItem item;
        item.mesh = ground;
        item.material.color = Color(0.3f, 0.6f, 0.2f);
        cam.items.push_back(item);
        f.cameras.push_back(cam);
        return f;
    };
    // From 300 up the view reaches 300 * tan(30°) = 173 in its narrower direction, more than the
    // 100 that the ground extends from its centre. All pieces are therefore in view, and all
    // 20,000 triangles must be drawn.
    const Matrix4x4 fromAbove =
        Matrix4x4::trs(Vector3(0, 300, 0), Quaternion::euler(90, 0, 0), Vector3::one()).inverse();
    // Standing at z = 60 and looking along +Z, the camera has 40 units of ground ahead and 160
    // behind it, so well under half of the triangles should remain.
    const Matrix4x4 alongIt =
        Matrix4x4::trs(Vector3(0, 2, 60), Quaternion::identity(), Vector3::one()).inverse();
    for (const auto& [what, view] : {std::pair{"from-above", fromAbove}, std::pair{"along-it", alongIt}}) {
        const Image whole = draw(frameWith(plain, view), std::string("ground_plain_") + what + ".png");
        const Image pieces = draw(frameWith(fine, view), std::string("ground_pieces_") + what + ".png");
        // Read straight after the finely divided ground was drawn, since the figures are those of
        // the latest render.
        const int drawn = renderer->lastStats().triangles;
        int differing = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const Color a = whole.pixel(x, y), b = pieces.pixel(x, y);
                // The comparison yields 0 or 1, so this counts the pixels whose three channel
                // differences add up to more than 0.05.
                differing += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 0.05f;
            }
        // Allows 96 of the 19,200 pixels, room for small differences along edges but not for a
        // missing piece.
        EXPECT_LE(differing, kW * kH / 200) << what;
        if (std::string(what) == "from-above")
            EXPECT_EQ(drawn, 20000) << what;
        else
            EXPECT_LT(drawn, 10000) << what << ": the ground behind the camera is left out";
    }
}

namespace {

TEST_F(GLRendererTest, ItemsOfOneMeshAndMaterialAreDrawnTogetherAndLookTheSame) {
    // 70 turned boxes of one material, then the same boxes each with a colour a hair apart (drawn one
    // by one): the same picture from far fewer draws. Blended items stay one draw each.
    auto frameWith = [&](bool alike) {
        RenderFrame f = frame();
        CameraPass cam = camera();
        // Ten columns and seven rows centred on the view's axis, at depths of 9, 10 and 11 in
        // turn.
        for (int i = 0; i < 70; ++i) {
            DrawItem d = boxAt(Vector3(float(i % 10) - 4.5f, float(i / 10) - 3.0f, 9.0f + float(i % 3)),
                               Color(0.7f, 0.3f, 0.2f));
            // Each box gets its own turn and its own height, from 0.5 up to 1.19, so drawing them
            // together with a wrong or shared matrix would show in the picture. The factor on the
            // right is applied first, in the box's own space, before the box is moved to its
            // place.
            d.world = d.world * Matrix4x4::trs(Vector3::zero(), Quaternion::euler(10.0f * i, 7.0f * i, 0),
                                               Vector3(0.5f, 0.5f + 0.01f * i, 0.5f));
            // The largest offset is 0.000069, far below one step of an 8-bit channel (0.0039). The
            // materials are no longer equal, but the picture should be.
            if (!alike) d.material.color.r -= 1e-6f * float(i);
            cam.items.push_back(d);
        }
        for (int i = 0; i < 3; ++i) {
            DrawItem glass = boxAt(Vector3(float(i) - 1.0f, 0, 5), Color(0.2f, 0.4f, 0.9f, 0.5f));
            glass.material.transparent = true;
            cam.items.push_back(glass);
        }
        f.cameras.push_back(cam);
        return f;
    };
    const Image apart = draw(frameWith(false), "instances_apart.png");
    // 70 boxes and 3 blended items, one draw each; the sky is not counted.
    EXPECT_EQ(renderer->lastStats().drawCalls, 73);
    // Saved now because the next draw replaces the figures.
    const int triangles = renderer->lastStats().triangles;
    const Image together = draw(frameWith(true), "instances_together.png");
    EXPECT_LE(renderer->lastStats().drawCalls, 5) << "70 boxes in a draw or two, and the three blended ones";
    // Drawing together saves calls, not geometry: a lower figure would mean that boxes were lost.
    EXPECT_EQ(renderer->lastStats().triangles, triangles);
    // Tracks the largest difference of a single byte over the whole picture. One step is allowed,
    // since the tiny colour offset can tip a rounding.
    int worst = 0;
    for (std::size_t i = 0; i < apart.bytes().size(); ++i)
        worst = std::max(worst, std::abs(int(apart.bytes()[i]) - int(together.bytes()[i])));
    EXPECT_LE(worst, 1);
}

}  // namespace
