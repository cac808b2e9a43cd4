// Frames at 1280x720 on the offscreen software renderer.
// - ReferenceFrame: a fixed synthetic frame (a height-field terrain with a detail texture, a road ribbon,
//   30 crates, a truck-ish group and coins, about 30,000 triangles under fog and a sky gradient, with 40 UI
//   quads and text runs on top), so renderer changes can be compared over time.
// - Scene/<name>: the game's own scenes as a player sees them (startup, menu, proving_ground driving, and
//   each track scene in assets/scenes once it exists), drawn through the RenderSystem as the game does.
//
//   bench_render [--save=/tmp/frame.png] [benchmark flags]
//   LP_NUM_THREADS=0 valgrind --tool=callgrind --collect-atstart=no bench_render
//   --benchmark_filter=Scene/menu
//       --benchmark_min_time=0.01   (instructions of the timed frames; divide by the iterations)
// Reports the median and 99th percentile of the frame time (render plus glFinish) and the CPU time of
// all threads per frame (cpu_ms), which a busy machine disturbs less.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/headless/HeadlessRunner.hpp"
#include "engine/headless/ToolDataFolder.hpp"
#include "engine/math/Matrix4x4.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/platform/EngineTypes.hpp"
#include "engine/platform/SdlApp.hpp"
#include "engine/platform/SdlWindow.hpp"
#include "engine/render/Font.hpp"
#include "engine/render/GLRenderer.hpp"
#include "engine/render/MeshRecipes.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/TextLayout.hpp"
#include "engine/render/TextureRecipes.hpp"
#include "game/GameTypes.hpp"

#include <GL/gl.h>
#include <sys/resource.h>

#include <filesystem>
#include <optional>

// Under `valgrind --tool=callgrind --collect-atstart=no` only the timed frames are counted, which gives
// instructions a frame that a busy machine does not disturb.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define BENCH_COLLECT() CALLGRIND_TOGGLE_COLLECT
#else
#define BENCH_COLLECT()
#endif

using namespace engine;

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

float roadX(float z) {
    return 200.0f + 30.0f * std::sin(z / 60.0f);
}
float roadY(float z) {
    return 2.0f * std::sin(z / 80.0f);
}

float terrainHeight(float x, float z) {
    const float hills = 7.0f * std::sin(x / 37.0f) * std::cos(z / 53.0f) +
                        3.0f * std::sin(x / 17.0f + z / 23.0f) +
                        1.2f * std::sin(x / 7.0f) * std::sin(z / 9.0f) + 10.0f;
    const float d = std::abs(x - roadX(z));
    float t = std::clamp((d - 7.0f) / 25.0f, 0.0f, 1.0f);
    t = t * t * (3 - 2 * t);
    return roadY(z) - 0.15f + t * hills;
}

struct Scene {
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<GLRenderer> renderer;
    std::shared_ptr<Font> font, bold;
    RenderFrame frame;       // tiled terrain
    RenderFrame wholeFrame;  // the terrain as one mesh
    int sceneTriangles = 0;
};

UiDraw textRun(Font& font, const std::string& text, Rect rect, int size, Color color,
               TextLayout::HorizontalAlign h = TextLayout::HorizontalAlign::Left) {
    TextLayout::Style style;
    style.size = size;
    style.horizontal = h;
    style.vertical = TextLayout::VerticalAlign::Middle;
    const TextLayout::Result r = TextLayout::layout(font, text, rect, style);
    UiDraw d;
    d.atlas = r.atlas;
    d.glyphs = r.glyphs;
    d.color = color;
    return d;
}

UiDraw quad(Rect rect, TextureId tex, Color color = Color::white()) {
    UiDraw d;
    d.rect = rect;
    d.texture = tex;
    d.color = color;
    return d;
}

bool buildScene(Scene& s) {
    SdlWindow::Options wo;
    wo.width = kWidth;
    wo.height = kHeight;
    wo.offscreen = true;
    wo.title = "bench_render";
    s.window = SdlWindow::create(wo);
    if (!s.window) return false;
    s.renderer = GLRenderer::create();
    if (!s.renderer) return false;
    s.font = Font::defaultFont(false);
    s.bold = Font::defaultFont(true);
    if (!s.font || !s.bold) return false;
    GLRenderer& r = *s.renderer;

    CameraPass cam;
    const Vector3 truckPos(roadX(60.0f), roadY(60.0f), 60.0f);
    const Vector3 ahead(roadX(64.0f), roadY(64.0f), 64.0f);
    const Quaternion truckRot = Quaternion::lookRotation(ahead - truckPos);
    const Vector3 eye = truckPos + truckRot * Vector3(-3.0f, 3.0f, -8.0f);
    const Quaternion camRot =
        Quaternion::lookRotation((truckPos + Vector3(0, 1.0f, 0)) - eye + truckRot * Vector3(0, 0, 4));
    cam.view = Matrix4x4::trs(eye, camRot, Vector3::one()).inverse();
    cam.projection = Matrix4x4::perspective(60.0f, float(kWidth) / kHeight, 0.3f, 600.0f);
    cam.fog.enabled = true;
    cam.fog.color = Color(0.78f, 0.86f, 0.93f);
    cam.skyHorizon = cam.fog.color;
    cam.skyTop = Color(0.28f, 0.50f, 0.86f);
    cam.fog.start = 40.0f;
    cam.fog.end = 320.0f;
    cam.light.direction = Vector3(0.6f, -0.6f, -0.45f);
    cam.light.color = Color(1.0f, 0.96f, 0.88f);
    cam.light.intensity = 1.0f;
    cam.light.ambient = Color(0.42f, 0.46f, 0.55f);

    auto add = [&](MeshId mesh, const Matrix4x4& world, const Material& m) {
        cam.items.push_back({mesh, world, m});
    };

    // Terrain: 400 m square, 112 x 112 cells, cut into 8 x 8 tiles so the frustum can drop the tiles behind.
    Material ground;
    ground.texture = r.texture("grass", [] { return TextureRecipes::grass(256); });
    const TextureId dirtDetail =
        r.texture("detail/dirt", [] { return TextureRecipes::asDetail(TextureRecipes::dirt(256)); });
    constexpr int kTiles = 8, kCells = 14;
    constexpr float kTile = 400.0f / kTiles;
    constexpr float kGrassRepeats = 60.0f, kDetailRepeats = 9.0f;
    for (int tz = 0; tz < kTiles; ++tz)
        for (int tx = 0; tx < kTiles; ++tx) {
            const float ox = tx * kTile, oz = tz * kTile;
            const MeshId tile = r.mesh("bench/terrain/" + std::to_string(tx) + "," + std::to_string(tz), [&] {
                return MeshRecipes::heightField(kTile, kTile, kCells, kCells, [&](float x, float z) {
                    return terrainHeight(x + ox, z + oz);
                });
            });
            Material m = ground;
            // Tile uvs run 0..1; scale and offset them so the repeats run on across tiles.
            m.textureScale = Vector2(kGrassRepeats / kTiles, kGrassRepeats / kTiles);
            m.textureOffset = Vector2(tx * kGrassRepeats / kTiles, tz * kGrassRepeats / kTiles);
            m.details["_DetailAlbedoMap"] = {
                dirtDetail, Vector2(kDetailRepeats / kTiles, kDetailRepeats / kTiles),
                Vector2(tx * kDetailRepeats / kTiles, tz * kDetailRepeats / kTiles)};
            add(tile, Matrix4x4::translate(Vector3(ox, 0.0f, oz)), m);
        }
    // The same ground as one mesh, for the variant in which nothing can be culled.
    const MeshId whole = r.mesh("bench/terrain", [] {
        return MeshRecipes::heightField(400.0f, 400.0f, kTiles * kCells, kTiles * kCells, terrainHeight);
    });
    Material wholeGround = ground;
    wholeGround.textureScale = Vector2(kGrassRepeats, kGrassRepeats);
    wholeGround.details["_DetailAlbedoMap"] = {dirtDetail, Vector2(kDetailRepeats, kDetailRepeats),
                                               Vector2(0, 0)};
    const DrawItem wholeItem{whole, Matrix4x4::identity(), wholeGround};

    // Road along the valley.
    std::vector<Vector3> pts;
    for (int i = 0; i <= 200; ++i) {
        const float z = i * 2.0f;
        pts.push_back(Vector3(roadX(z), roadY(z) + 0.06f, z));
    }
    const MeshId road = r.mesh("bench/road", [&] { return MeshRecipes::ribbon(pts, 8.0f, {}, 8.0f, 0.3f); });
    Material roadMat;
    roadMat.texture = r.texture("dirt", [] { return TextureRecipes::dirt(256); });
    roadMat.color = Color(0.95f, 0.88f, 0.80f);
    add(road, Matrix4x4::identity(), roadMat);

    // Crates beside the road.
    const MeshId crate = r.mesh("bench/crate", [] { return MeshRecipes::box(Vector3(1.2f, 1.2f, 1.2f)); });
    Material crateMat;
    crateMat.texture = r.texture(
        "crate", [] { return TextureRecipes::noise(Color(0.62f, 0.45f, 0.26f), 0.12f, 128, 5, 4); });
    for (int i = 0; i < 30; ++i) {
        const float z = 70.0f + i * 6.5f;
        const float side = (i % 2 == 0) ? -1.0f : 1.0f;
        const float x = roadX(z) + side * (6.0f + float(i % 3));
        const Matrix4x4 w = Matrix4x4::trs(Vector3(x, terrainHeight(x, z) + 0.55f, z),
                                           Quaternion::euler(0.0f, float(i * 37 % 90), 0.0f), Vector3::one());
        Material m = crateMat;
        m.color = (i % 5 == 0) ? Color(0.9f, 0.55f, 0.3f) : Color::white();
        add(crate, w, m);
    }

    // The truck: chassis, cab, bed, lights and four wheels.
    const Matrix4x4 truck = Matrix4x4::trs(truckPos + Vector3(0, 0.06f, 0), truckRot, Vector3::one());
    const MeshId unit = r.mesh("bench/box", [] { return MeshRecipes::box(); });
    Material paint;
    paint.color = Color(0.85f, 0.16f, 0.12f);
    Material dark;
    dark.color = Color(0.12f, 0.13f, 0.15f);
    Material glass;
    glass.color = Color(0.25f, 0.35f, 0.45f);
    auto part = [&](Vector3 at, Vector3 size, const Material& m) {
        add(unit, truck * Matrix4x4::trs(at, Quaternion::identity(), size), m);
    };
    part(Vector3(0, 0.95f, 0), Vector3(1.9f, 0.45f, 4.2f), paint);
    part(Vector3(0, 1.55f, 0.45f), Vector3(1.75f, 0.8f, 1.6f), paint);
    part(Vector3(0, 1.62f, 1.27f), Vector3(1.6f, 0.55f, 0.05f), glass);
    part(Vector3(0, 0.7f, 0), Vector3(1.2f, 0.3f, 3.6f), dark);
    part(Vector3(0, 1.3f, -1.4f), Vector3(1.9f, 0.25f, 0.1f), paint);
    part(Vector3(0.93f, 1.3f, -0.95f), Vector3(0.06f, 0.25f, 1.0f), paint);
    part(Vector3(-0.93f, 1.3f, -0.95f), Vector3(0.06f, 0.25f, 1.0f), paint);
    const MeshId wheel = r.mesh("bench/wheel", [] { return MeshRecipes::wheel(0.55f, 0.45f, 0.3f, 24); });
    Material tyre;
    for (float x : {-1.05f, 1.05f})
        for (float z : {-1.35f, 1.35f})
            add(wheel, truck * Matrix4x4::translate(Vector3(x, 0.55f, z)), tyre);

    // Coins hovering over the road ahead.
    const MeshId coin = r.mesh("bench/coin", [] { return MeshRecipes::coin(0.45f, 0.08f, 32); });
    Material gold;
    gold.color = Color(1.0f, 0.78f, 0.2f);
    for (int i = 0; i < 5; ++i) {
        const float z = 72.0f + i * 4.0f;
        add(coin,
            Matrix4x4::trs(Vector3(roadX(z), roadY(z) + 1.2f, z), Quaternion::euler(0.0f, 20.0f * i, 0.0f),
                           Vector3::one()),
            gold);
    }
    s.frame.width = kWidth;
    s.frame.height = kHeight;
    for (const DrawItem& item : cam.items)
        s.sceneTriangles += r.meshTriangles(item.mesh);
    CameraPass wholeCam = cam;
    wholeCam.items.erase(wholeCam.items.begin(), wholeCam.items.begin() + kTiles * kTiles);
    wholeCam.items.insert(wholeCam.items.begin(), wholeItem);
    s.frame.cameras.push_back(std::move(cam));
    s.wholeFrame.width = kWidth;
    s.wholeFrame.height = kHeight;
    s.wholeFrame.cameras.push_back(std::move(wholeCam));

    // 40 UI quads and text runs.
    auto icon = [&](const std::string& n) { return r.recipeTexture("icon/" + n); };
    const TextureId white = r.texture("white", [] { return TextureRecipes::flat(Color::white()); });
    std::vector<UiDraw>& ui = s.frame.ui;
    ui.push_back(quad(Rect(16, 16, 230, 64), white, Color(0, 0, 0, 0.35f)));
    ui.push_back(quad(Rect(24, 20, 56, 56), icon("coin")));
    ui.push_back(textRun(*s.bold, "1,250", Rect(90, 16, 150, 64), 36, Color::white()));
    ui.push_back(quad(Rect(16, 92, 230, 44), white, Color(0, 0, 0, 0.35f)));
    ui.push_back(quad(Rect(24, 96, 36, 36), icon("fuel")));
    ui.push_back(quad(Rect(70, 106, 164, 16), white, Color(0.2f, 0.2f, 0.2f, 0.8f)));
    ui.push_back(quad(Rect(70, 106, 110, 16), white, Color(0.35f, 0.85f, 0.3f)));
    ui.push_back(quad(Rect(kWidth - 88, 16, 72, 72), white, Color(0, 0, 0, 0.35f)));
    ui.push_back(quad(Rect(kWidth - 80, 24, 56, 56), icon("pause")));
    ui.push_back(textRun(*s.bold, "DISTANCE 347 m", Rect(0, 16, kWidth, 48), 30, Color::white(),
                         TextLayout::HorizontalAlign::Center));
    ui.push_back(textRun(*s.font, "Best: 512 m", Rect(0, 56, kWidth, 32), 20, Color(1, 1, 1, 0.85f),
                         TextLayout::HorizontalAlign::Center));
    for (int i = 0; i < 3; ++i)
        ui.push_back(quad(Rect(kWidth / 2 - 66 + i * 44, 92, 40, 40), icon(i < 2 ? "star" : "star_empty")));
    UiDraw brake = quad(Rect(24, kHeight - 170, 150, 150), icon("pedal_brake"), Color(1, 1, 1, 0.9f));
    UiDraw gas = quad(Rect(kWidth - 174, kHeight - 170, 150, 150), icon("pedal_gas"), Color(1, 1, 1, 0.9f));
    ui.push_back(quad(Rect(16, kHeight - 178, 166, 166), white, Color(0, 0, 0, 0.25f)));
    ui.push_back(brake);
    ui.push_back(quad(Rect(kWidth - 182, kHeight - 178, 166, 166), white, Color(0, 0, 0, 0.25f)));
    ui.push_back(gas);
    ui.push_back(textRun(*s.bold, "BRAKE", Rect(16, kHeight - 40, 166, 30), 18, Color::white(),
                         TextLayout::HorizontalAlign::Center));
    ui.push_back(textRun(*s.bold, "GAS", Rect(kWidth - 182, kHeight - 40, 166, 30), 18, Color::white(),
                         TextLayout::HorizontalAlign::Center));
    const char* names[] = {"home",     "restart",    "settings",       "sound_on",   "music_on",
                           "lock",     "truck",      "play",           "arrow_left", "arrow_right",
                           "arrow_up", "arrow_down", "steering_wheel", "sound_off",  "music_off",
                           "coin",     "fuel"};
    for (int i = 0; ui.size() < 39; ++i) {
        const float x = 260.0f + float(i % 17) * 44.0f;
        ui.push_back(quad(Rect(x, kHeight - 60, 40, 40), icon(names[i % 17])));
    }
    ui.push_back(textRun(*s.font, "Collect coins, watch your fuel, and mind the hills!",
                         Rect(0, kHeight - 110, kWidth, 40), 22, Color(1, 1, 1, 0.95f),
                         TextLayout::HorizontalAlign::Center));
    s.wholeFrame.ui = ui;
    return true;
}

Scene& scene() {
    static Scene s;
    static bool ok = buildScene(s);
    if (!ok) {
        std::fprintf(stderr, "bench_render: cannot set up the offscreen GL scene\n");
        std::exit(1);
    }
    return s;
}

double processCpuMs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

template <typename Draw>
void timeFrames(benchmark::State& state, GLRenderer& renderer, Draw draw) {
    std::vector<double> ms;
    const double cpu0 = processCpuMs();
    BENCH_COLLECT();
    for (auto _ : state) {
        // Every frame is drawn in full: the cost of a frame that changed.
        renderer.invalidate();
        const auto t0 = std::chrono::steady_clock::now();
        draw();
        glFinish();
        const auto t1 = std::chrono::steady_clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    BENCH_COLLECT();
    const double cpu = processCpuMs() - cpu0;
    std::sort(ms.begin(), ms.end());
    if (!ms.empty()) {
        // CPU time of all the renderer's threads per frame: the work done, less sensitive to a busy machine.
        state.counters["cpu_ms"] = cpu / double(ms.size());
        state.counters["median_ms"] = ms[ms.size() / 2];
        state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    }
    state.counters["drawn_tris"] = renderer.lastStats().triangles;
    state.counters["draws"] = renderer.lastStats().drawCalls;
    state.counters["culled"] = renderer.lastStats().culled;
    state.counters["ui_quads"] = renderer.lastStats().uiQuads;
}

void runFrames(benchmark::State& state, const RenderFrame& frame) {
    Scene& s = scene();
    // Textures and glyphs are made on first use: outside the timing, as in the scene cases.
    s.renderer->render(frame);
    glFinish();
    timeFrames(state, *s.renderer, [&] { s.renderer->render(frame); });
    state.counters["scene_tris"] = s.sceneTriangles;
}

// A game scene: loaded and run for `settle` seconds of game time (holding the gas where a truck should
// be driving), then drawn again and again as it stands.
struct SceneCase {
    std::string name;
    float settle;
    bool drive;
};

void runScene(benchmark::State& state, const SceneCase& c) {
    Scene& s = scene();
    static const bool registered = [] {
        registerEngineTypes();
        game::registerGameTypes();
        return true;
    }();
    (void)registered;
    RenderSystem system(s.renderer.get(), [] { return std::pair<int, int>{kWidth, kHeight}; });
    HeadlessRunner runner;
    if (!runner.loadScene(c.name)) {
        state.SkipWithError(("scene " + c.name + " does not load").c_str());
        return;
    }
    if (c.drive) runner.holdKey(KeyCode::UpArrow);
    runner.stepSeconds(c.settle);
    // The first frame uploads meshes and textures and merges the static scenery: timed apart.
    const auto first0 = std::chrono::steady_clock::now();
    system.render();
    glFinish();
    const double firstMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - first0).count();
    timeFrames(state, *s.renderer, [&] { system.render(); });
    state.counters["first_frame_ms"] = firstMs;
    // The merged static scenery: how many meshes, and what they hold (as uploaded: 36 bytes a vertex, 4
    // an index).
    double bytes = 0;
    for (const StaticBatches::Batch& b : system.staticBatches().batches())
        bytes += 36.0 * b.vertices + 12.0 * b.triangles;
    state.counters["static_batches"] = double(system.staticBatches().batches().size());
    state.counters["static_mb"] = bytes / (1024.0 * 1024.0);
    if (c.drive) runner.releaseKey(KeyCode::UpArrow);
    Runtime::reset();
}

std::vector<SceneCase> sceneCases() {
    std::vector<SceneCase> cases = {
        {"startup", 0.5f, false},
        {"menu", 2.0f, false},
        {"proving_ground", 4.0f, true},
    };
    // Track scenes join the table as they are added.
    const std::filesystem::path scenes = std::filesystem::path(OFFROAD_ASSET_DIR) / "scenes";
    for (int i = 1; i <= 9; ++i) {
        const std::string name = "track" + std::to_string(i);
        if (std::filesystem::exists(scenes / (name + ".json"))) cases.push_back({name, 4.0f, true});
    }
    return cases;
}

void BM_ReferenceFrame(benchmark::State& state) {
    runFrames(state, scene().frame);
}
BENCHMARK(BM_ReferenceFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_ReferenceFrameOneTerrainMesh(benchmark::State& state) {
    runFrames(state, scene().wholeFrame);
}
BENCHMARK(BM_ReferenceFrameOneTerrainMesh)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

int main(int argc, char** argv) {
    // The heap behaves as in the game.
    SdlApp::keepFreedMemory();
    std::string save;
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--save=", 7) == 0)
            save = argv[i] + 7;
        else
            rest.push_back(argv[i]);
    }
    if (!save.empty()) {
        Scene& s = scene();
        s.renderer->render(s.frame);
        s.renderer->readPixels().savePng(save);
        std::printf("saved %s (%d of the scene's %d triangles drawn)\n", save.c_str(),
                    s.renderer->lastStats().triangles, s.sceneTriangles);
        return 0;
    }
    // Scenes read and write the game's settings and save: keep them in a throwaway folder.
    ToolDataFolder data("bench_render", std::nullopt);
    Log::setEcho(false);
    for (const SceneCase& c : sceneCases())
        benchmark::RegisterBenchmark(("Scene/" + c.name).c_str(),
                                     [c](benchmark::State& state) { runScene(state, c); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->MinTime(3.0);
    int n = int(rest.size());
    benchmark::Initialize(&n, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
