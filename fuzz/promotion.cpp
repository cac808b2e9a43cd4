// The promotion contents text: read as the promotion prefab reads it, then shown by the start-up scene's
// promotion screens for a few frames.
#include <cstddef>
#include <cstdint>
#include <fstream>

#include "engine/scene/SceneLoader.hpp"
#include "fuzz/support/FuzzEngine.hpp"
#include "game/services/MoreGames.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& f = fuzzing::FuzzEngine::instance();
    f.reset();
    const std::string text = fuzzing::text(data, size);
    game::MoreGames::SetContents(text);
    const auto file = f.assetDir / "promotion/apps.txt";
    std::error_code ec;
    std::filesystem::remove(file, ec);
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << text;
    }
    if (f.runner.loadSceneFromText(R"({"objects": [{"prefab": "services/promotion"}]})", "fuzz"))
        f.stepFrames(5);
    f.reset();
    return 0;
}
