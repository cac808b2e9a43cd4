/*
 * Renders a JSON scene into an offscreen 320 by 180 GL window and checks single pixels of the
 * picture read back. The fixture opens the window and renderer, then registers a RenderSystem with
 * the Runtime so that a runner step draws a frame. Pixels are therefore read only after a step.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Runtime.hpp"
#include "engine/platform/SdlWindow.hpp"
#include "engine/render/GLRenderer.hpp"
#include "engine/render/Image.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/RenderTypes.hpp"
#include "tests/support/EngineTest.hpp"
#include "tests/support/OffscreenGL.hpp"

using namespace engine;

namespace {

// Draws a small scene through the whole path (scene file, render system, GL on Mesa's software
// renderer offscreen) and reads figures off the picture.
class SceneRenderGL : public testsupport::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        registerRenderTypes();
        auto opened = testsupport::openOffscreenGL(320, 180);
        // The skip returns from SetUp with system still null, which is why TearDown tests it. A
        // window without a renderer is a failure, not a skip.
        if (!opened.window) GTEST_SKIP() << "no offscreen GL here: " << opened.error;
        window = std::move(opened.window);
        gl = std::move(opened.renderer);
        ASSERT_TRUE(gl) << opened.error;
        system = std::make_unique<RenderSystem>(gl.get(), [] { return std::pair<int, int>{320, 180}; });
        Runtime::addSystem(system.get());
    }
    void TearDown() override {
        if (system) Runtime::removeSystem(system.get());
        EngineTest::TearDown();
    }
    Color pixel(const Image& img, int x, int y) { return img.pixel(x, y); }
    // Members are destroyed in reverse order: the system goes before the renderer it points to,
    // and the renderer before its window.
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<GLRenderer> gl;
    std::unique_ptr<RenderSystem> system;
};

TEST_F(SceneRenderGL, BoxAheadOnTheSky) {
    load(R"({"settings": {"sky": {"top": "#2040c0", "horizon": "#c0d0e0"}},
      "objects": [
      {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera", "fieldOfView": 60}]},
      {"name": "Box", "position": [0, 0, 5], "components": [
        {"type": "MeshRenderer", "mesh": {"type": "box", "size": [1, 1, 1]},
         "material": {"color": "#e02020", "unlit": true}}]}]})");
    runner.step();
    Image shot = gl->readPixels();
    shot.savePng((dataDir / "box-ahead.png").string());
    Color centre = pixel(shot, 160, 90);
    // The unlit #e02020 has red 224/255 = 0.88 and green 0.13, with no shading to change them.
    EXPECT_GT(centre.r, 0.8f);
    EXPECT_LT(centre.g, 0.2f);
    Color top = pixel(shot, 5, 0);
    // The horizon colour has only 0.13 more blue than red, so this passes only well up the
    // gradient.
    EXPECT_GT(top.b, top.r + 0.3f) << "the sky above is blue";

    find("Box")->transform().setPosition(Vector3(30, 0, 5));
    runner.step();
    Image after = gl->readPixels();
    // With the box far off to the right, the sky shows here, and even its horizon colour has only
    // 0.75 red.
    EXPECT_LT(pixel(after, 160, 90).r, 0.8f) << "the box left the middle of the picture";
}

}  // namespace
