// A prefab file, used as a scene's instance (with an override and an extra child) and instantiated while
// the scene runs.
#include <cstddef>
#include <cstdint>
#include <fstream>

#include "engine/scene/Instantiate.hpp"
#include "engine/scene/SceneLoader.hpp"
#include "fuzz/support/FuzzEngine.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& f = fuzzing::FuzzEngine::instance();
    f.reset();
    {
        std::ofstream out(f.assetDir / "prefabs/fuzz/input.json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    const char* scene = R"({"objects": [{"name": "Holder"},
        {"prefab": "fuzz/input", "position": [1, 2, 3], "set": {"": {"active": true}},
         "children": [{"name": "Extra"}]}]})";
    if (f.runner.loadSceneFromText(scene, "fuzz")) {
        f.stepFrames(2);
        if (auto prefab = engine::SceneLoader::loadPrefab("fuzz/input")) {
            engine::SceneLoader::instantiate(*prefab, nullptr, nullptr, nullptr);
            f.stepFrames(3);
        }
    }
    f.reset();
    return 0;
}
