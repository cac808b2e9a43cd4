// A scene file: it is refused with one error, or it loads and runs a few frames.
#include <cstddef>
#include <cstdint>

#include "fuzz/support/FuzzEngine.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& f = fuzzing::FuzzEngine::instance();
    f.reset();
    if (f.runner.loadSceneFromText(fuzzing::text(data, size), "fuzz")) f.stepFrames(5);
    f.reset();
    return 0;
}
