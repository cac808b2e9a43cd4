/*
 * Draws the menu's first frame twice offscreen, once loaded plainly and once preloaded, and
 * compares the two pictures pixel by pixel. A callback installed in MenuPrewarm hands out the
 * render system and counts how often it is asked, which shows whether the warm-up draw ran. The
 * object counts of the two menu scenes are compared as well, so that nothing the warm-up made is
 * left in the world.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Runtime.hpp"
#include "engine/platform/SdlWindow.hpp"
#include "engine/render/GLRenderer.hpp"
#include "engine/render/Image.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/World.hpp"
#include "game/boot/Globals.hpp"
#include "game/boot/MenuPrewarm.hpp"
#include "tests/support/GameTest.hpp"
#include "tests/support/OffscreenGL.hpp"

using namespace engine;

namespace {

constexpr int kW = 480, kH = 270;

// The real menu drawn on Mesa's software renderer offscreen, loaded as the start-up screen loads it.
class MenuPrewarmTest : public testsupport::GameTest {
  protected:
    // A machine without an offscreen window skips the tests, but a window without a renderer is a
    // failure. The render system draws through the renderer, so it is made last and then
    // registered with the runtime.
    void SetUp() override {
        GameTest::SetUp();
        auto opened = testsupport::openOffscreenGL(kW, kH);
        if (!opened.window) GTEST_SKIP() << "no offscreen GL here: " << opened.error;
        window = std::move(opened.window);
        gl = std::move(opened.renderer);
        ASSERT_TRUE(gl) << opened.error;
        system = std::make_unique<RenderSystem>(gl.get(), [] { return std::pair<int, int>{kW, kH}; });
        Runtime::addSystem(system.get());
    }
    // The system is null when SetUp skipped. It is unregistered here because the runtime holds a
    // plain pointer to it, while the object itself lives until the fixture is destroyed.
    void TearDown() override {
        if (system) Runtime::removeSystem(system.get());
        GameTest::TearDown();
    }
    // The menu's first frame after a screen like the start-up one, read ahead or not.
    Image firstMenuFrame(bool ahead) {
        // Reset on each call, so that both menus start from the same state.
        game::Globals::openedMainMenu = false;
        load(
            R"({"objects": [{"name": "Camera", "components": [{"type": "Camera", "clearFlags": "SolidColor"}]}]})",
            "before");
        runner.step();  // the interface learns the screen's size
        if (ahead) {
            SceneManager::preloadScene("menu");
            // The condition does the work: each call advances the preload until it reports that
            // nothing is left. The bound of 1000 keeps a preload that never ends from hanging the
            // test.
            for (int i = 0; i < 1000 && SceneManager::advancePreload(0); ++i) {
            }
        }
        EXPECT_TRUE(runner.loadScene("menu"));
        runner.step();
        return gl->readPixels();
    }
    // Counts pixels whose first three bytes differ; the fourth, alpha, is ignored. Images of
    // different sizes give -1, which cannot be mistaken for a match.
    static int differingPixels(const Image& a, const Image& b) {
        if (a.width() != b.width() || a.height() != b.height()) return -1;
        int n = 0;
        for (std::size_t i = 0; i < a.bytes().size(); i += 4)
            n += a.bytes()[i] != b.bytes()[i] || a.bytes()[i + 1] != b.bytes()[i + 1] ||
                 a.bytes()[i + 2] != b.bytes()[i + 2];
        return n;
    }
    // Members are destroyed in reverse order, so the system goes before the renderer it points to,
    // and the renderer before its window.
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<GLRenderer> gl;
    std::unique_ptr<RenderSystem> system;
};

TEST_F(MenuPrewarmTest, TheMenuReadiedAheadLooksTheSameAsALoadedOne) {
    int draws = 0;
    game::MenuPrewarm::install([&] {
        ++draws;
        return system.get();
    });
    const Image plain = firstMenuFrame(false);
    EXPECT_EQ(draws, 0);
    const Image ahead = firstMenuFrame(true);
    EXPECT_EQ(draws, 1) << "the warm-up draw ran";
    plain.savePng((dataDir / "menu-plain.png").string());
    ahead.savePng((dataDir / "menu-ahead.png").string());
    EXPECT_EQ(differingPixels(plain, ahead), 0);
    // The warm-up's copy of the garage truck is freed: only the menu's own objects remain.
    const std::size_t objects = World::current().objectCount();
    // A plain load supplies the number to compare with; anything left over from the warm-up would
    // have made the earlier count larger.
    firstMenuFrame(false);
    EXPECT_EQ(World::current().objectCount(), objects);
}

}  // namespace
