// screenshot: renders a scene offscreen (SDL's offscreen driver on Mesa's software renderer, no display
// needed) after some frames or seconds and writes the picture to a PNG file.
//
//   screenshot <scene> --out FILE.png [--seconds S | --frames N] [--dt SECONDS] [--size WxH] [--seed N]
//              [--hold KEY@T0-T1] [--press KEY@T] [--click X,Y@T] [--level N] [--truck K] [--autopilot]
//              [--data-dir DIR]
//
// --level and --truck choose the level and truck of a track scene as scene-run does; --autopilot lets the
// reference driver drive the level until its end, so the picture shows the run at the given time.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/headless/HeadlessRunner.hpp"
#include "engine/headless/InputScript.hpp"
#include "engine/headless/ToolDataFolder.hpp"
#include "engine/platform/EngineTypes.hpp"
#include "engine/platform/SdlWindow.hpp"
#include "engine/render/GLRenderer.hpp"
#include "engine/render/Image.hpp"
#include "engine/render/RenderSystem.hpp"
#include "game/GameTypes.hpp"
#include "game/boot/Globals.hpp"
#include "tests/support/driver/LevelAutopilot.hpp"

using namespace engine;

namespace {
// Exits with 2, while failures after parsing return 1, so a script can tell a bad command line
// from a failed run. Being noreturn, it lets callers go on without a return of their own, as the
// next lambda in main does.
[[noreturn]] void usage(const std::string& problem) {
    std::fprintf(
        stderr,
        "screenshot: %s\n"
        "usage: screenshot <scene> --out FILE.png [--seconds S | --frames N] [--dt SECONDS] [--size WxH]\n"
        "                  [--seed N] [--hold KEY@T0-T1] [--press KEY@T] [--click X,Y@T]\n"
        "                  [--level N] [--truck K] [--autopilot] [--data-dir DIR]\n",
        problem.c_str());
    std::exit(2);
}
}  // namespace

int main(int argc, char** argv) {
    std::string scene, out;
    std::optional<std::string> dataDir;
    // With no options these give 1 / (1/60) = 60 frames. A negative frame count means that
    // --frames was not given and seconds decides.
    double seconds = 1, dt = 1.0 / 60.0;
    long frames = -1;
    int width = 1280, height = 720;
    InputScript script;
    bool autopilot = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Advances the loop's own i, so the value is consumed here and never parsed as an option,
        // even when it starts with a dash.
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) usage(a + " needs a value");
            return argv[++i];
        };
        std::string error;
        if (a == "--out")
            out = next();
        else if (a == "--data-dir")
            dataDir = next();
        else if (a == "--seconds")
            seconds = std::atof(next().c_str());
        else if (a == "--frames")
            frames = std::atol(next().c_str());
        else if (a == "--dt")
            dt = std::atof(next().c_str());
        else if (a == "--seed")
            Random::initState(std::uint32_t(std::atol(next().c_str())));
        else if (a == "--size") {
            std::string s = next();
            // Both numbers must be read and lie within 16 to 8192: "640x480" passes, "640" yields
            // one conversion and is refused. A failed check may leave width or height overwritten,
            // which is harmless because usage does not return.
            if (std::sscanf(s.c_str(), "%dx%d", &width, &height) != 2 || width < 16 || height < 16 ||
                width > 8192 || height > 8192)
                usage("--size wants WxH, got '" + s + "'");
        } else if (a == "--hold") {
            if (!script.addHold(next(), error)) usage(error);
        } else if (a == "--press") {
            if (!script.addPress(next(), error)) usage(error);
        } else if (a == "--click") {
            if (!script.addClick(next(), error)) usage(error);
        } else if (a == "--level") {
            // Goes straight into the game's globals during parsing, so the choice is in place
            // before the scene loads. Indexes count from zero.
            game::Globals::selectedLevelIndex = std::atoi(next().c_str());
            if (game::Globals::selectedLevelIndex < 0 ||
                game::Globals::selectedLevelIndex >= game::Globals::levelCount)
                usage("--level must be 0 to 19");
        } else if (a == "--truck") {
            game::Globals::selectedCar = std::atoi(next().c_str());
            if (game::Globals::selectedCar < 0 || game::Globals::selectedCar >= game::Globals::carSlotCount)
                usage("--truck must be 0 to 4");
        } else if (a == "--autopilot")
            autopilot = true;
        else if (!a.empty() && a[0] == '-')
            usage("unknown option " + a);
        else if (scene.empty())
            scene = a;
        else
            usage("more than one scene named");
    }
    if (scene.empty()) usage("no scene named");
    if (out.empty()) usage("no --out file");
    // The frame count below divides by dt, so zero has to be refused here.
    if (dt <= 0) usage("--dt must be above 0");

    // SDL reads these when its subsystems start, so they must be set before the window is created.
    // The final 1 replaces values already in the caller's environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // A given folder shows a saved game (owned trucks, stars); otherwise a fresh one is used and removed.
    ToolDataFolder data("screenshot", dataDir);

    SdlWindow::Options wo;
    wo.width = width;
    wo.height = height;
    wo.offscreen = true;
    std::string error;
    // Declared before the renderer, so it is destroyed after it and the GL context outlives the
    // objects that use it.
    auto window = SdlWindow::create(wo, &error);
    if (!window) {
        std::fprintf(stderr, "screenshot: no GL context: %s\n", error.c_str());
        return 1;
    }
    auto gl = GLRenderer::create(&error);
    if (!gl) {
        std::fprintf(stderr, "screenshot: no renderer: %s\n", error.c_str());
        return 1;
    }
    // Holds a raw pointer to the renderer and reads width and height by reference, so all three
    // must outlive it.
    RenderSystem renderSystem(gl.get(), [&] { return std::pair<int, int>{width, height}; });
    Runtime::addSystem(&renderSystem);

    registerEngineTypes();
    game::registerGameTypes();
    HeadlessRunner runner{float(dt)};
    if (!runner.loadScene(scene)) return 1;
    // Adding 0.5 rounds to the nearest frame: 0.5 s at a dt of 0.02 gives 25.5, cut to 25. Without
    // it a quotient just under 25 would lose a frame. --frames wins over --seconds when both are
    // given.
    long total = frames >= 0 ? frames : long(seconds / dt + 0.5);
    // At least one frame runs, even for --frames 0.
    if (total < 1) total = 1;
    std::unique_ptr<testsupport::LevelAutopilot> pilot;
    if (autopilot) {
        std::string why;
        // Takes no scene argument, so it has to follow loadScene. An empty route means the scene
        // cannot be driven, with the reason in why.
        const auto route = testsupport::LevelAutopilot::currentRoute(why);
        if (route.empty()) {
            std::fprintf(stderr, "screenshot: cannot drive \"%s\": %s\n", scene.c_str(), why.c_str());
            return 1;
        }
        pilot = std::make_unique<testsupport::LevelAutopilot>(route);
    }
    for (long f = 0; f < total; ++f) {
        // Input is applied before the step so that the same frame sees it. Multiplying instead of
        // summing dt avoids accumulated rounding error. Times start at 0, so a default run ends at
        // 59/60 s and the script is never given a time of 1.
        script.apply(double(f) * dt, runner);
        // The runner is stepped here only without a pilot or when the pilot's step returns false,
        // so the remaining frames still run once it stops driving.
        if (!pilot || !pilot->step(runner)) runner.step();
    }
    Image picture = gl->readPixels();
    bool ok = picture.savePng(out);
    if (!ok) error = "could not write " + out;
    // The system was registered by the address of a local, so it is taken out before main's locals
    // are destroyed.
    Runtime::removeSystem(&renderSystem);
    if (!ok) {
        std::fprintf(stderr, "screenshot: %s\n", error.c_str());
        return 1;
    }
    const auto& s = gl->lastStats();
    std::printf("%s: %dx%d, %d draw calls, %d triangles, %d interface quads\n", out.c_str(), width, height,
                s.drawCalls, s.triangles, s.uiQuads);
    return 0;
}
