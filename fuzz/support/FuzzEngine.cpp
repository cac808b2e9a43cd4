/*
 * Builds one engine for the whole process, working on a scratch data folder and a scratch asset
 * folder that mirrors the real one through links. Targets fetch it with instance and call reset
 * around each input, so that nothing carries over between inputs.
 */
#include "fuzz/support/FuzzEngine.hpp"

#include <unistd.h>

#include <cstdlib>

#include "engine/core/Assets.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Preferences.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/platform/EngineTypes.hpp"
#include "engine/render/MeshRecipe.hpp"
#include "engine/scene/SceneLoader.hpp"
#include "game/GameTypes.hpp"

namespace fuzzing {

namespace {
std::filesystem::path makeFolder(const std::string& stem) {
    std::string pattern = (std::filesystem::temp_directory_path() / (stem + "-XXXXXX")).string();
    // mkdtemp writes the final name into the string's own buffer, so pattern holds the real path
    // afterwards.
    if (!::mkdtemp(pattern.data())) std::abort();
    return pattern;
}

void removeAtExit() {
    std::error_code ec;
    std::filesystem::remove_all(FuzzEngine::instance().dataDir, ec);
    std::filesystem::remove_all(FuzzEngine::instance().assetDir, ec);
}
}  // namespace

FuzzEngine& FuzzEngine::instance() {
    static FuzzEngine engine;
    return engine;
}

FuzzEngine::FuzzEngine() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::Log::setEcho(std::getenv("FUZZ_LOG") != nullptr);
    // Must be read before OFFROAD_ASSETS is pointed at the scratch folder below.
    const std::filesystem::path real = engine::Assets::dir();
    dataDir = makeFolder("offroad-fuzz-data");
    assetDir = makeFolder("offroad-fuzz-assets");
    // Folders a target writes its input into are real folders of links; the rest are links.
    for (const auto& entry : std::filesystem::directory_iterator(real)) {
        const auto name = entry.path().filename();
        if (name != "prefabs" && name != "promotion") {
            std::filesystem::create_symlink(entry.path(), assetDir / name);
            continue;
        }
        // A target can remove a link in here and write a plain file in its place, leaving the real
        // asset as it was.
        std::filesystem::create_directories(assetDir / name);
        for (const auto& inner : std::filesystem::directory_iterator(entry.path()))
            std::filesystem::create_symlink(inner.path(), assetDir / name / inner.path().filename());
    }
    std::filesystem::create_directories(assetDir / "prefabs/fuzz");
    setenv("OFFROAD_ASSETS", assetDir.c_str(), 1);
    setenv("OFFROAD_DATA_DIR", dataDir.c_str(), 1);
    engine::registerEngineTypes();
    game::registerGameTypes();
    std::atexit(removeAtExit);
    reset();
}

void FuzzEngine::reset() {
    engine::Runtime::reset();
    // Inputs reuse one prefab name, so a cached prefab would hide the next input.
    engine::SceneLoader::clearPrefabCache();
    // Every input may make meshes of its own; kept, they would add up to the memory limit.
    engine::MeshRecipe::clearCache();
    // Also leads the store back here after a target has opened another file.
    engine::Preferences::open(dataDir / "preferences.json");
    engine::Log::clear();
}

void FuzzEngine::stepFrames(int frames) {
    runner.pressKey(engine::KeyCode::Escape);
    // Gives the key a frame before the click; the frames argument counts the steps after the
    // click.
    runner.step(1);
    runner.click({400, 300});
    runner.step(frames);
}

std::string text(const std::uint8_t* data, std::size_t size) {
    // Built from the length, so zero bytes in the input are kept.
    return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace fuzzing
