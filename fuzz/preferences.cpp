// The preference file: a damaged one is set aside and the store starts empty; a good one is read by the
// save store at start-up, runs the start-up scene a few frames, and writes back a file that loads the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "engine/core/PreferenceStore.hpp"
#include "engine/core/Preferences.hpp"
#include "fuzz/support/FuzzEngine.hpp"
#include "game/save/SaveManager.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& f = fuzzing::FuzzEngine::instance();
    f.reset();
    const auto file = f.dataDir / "input.json";
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(f.dataDir, ec))
        if (entry.path().filename().string().rfind("input.json", 0) == 0)
            std::filesystem::remove(entry.path(), ec);
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    engine::Preferences::open(file);
    const bool loaded = std::filesystem::exists(file);
    game::SaveManager::LoadSettings();
    game::SaveManager::LoadCoins();
    game::SaveManager::LoadCars();
    game::SaveManager::LoadLevelStars();
    game::SaveManager::LoadSelectedCar();
    game::SaveManager::LoadCoinsCollected();
    game::SaveManager::AddCoins(1);
    if (f.runner.loadScene("startup")) f.stepFrames(3);
    if (loaded) {
        // What a store loaded, written and read again, is what it held.
        engine::PreferenceStore& store = engine::Preferences::store();
        store.setString("fuzz", "x");
        if (!store.writeToDisk()) std::abort();
        engine::PreferenceStore again(file);
        if (!again.load() || again.size() != store.size()) std::abort();
    }
    f.reset();
    return 0;
}
