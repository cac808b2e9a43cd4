#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/headless/HeadlessRunner.hpp"

namespace fuzzing {

// The engine and game set up once per fuzzer process: every type registered, a private data folder, an
// asset folder that mirrors the game's (so scenes find their prefabs and sounds) with a writable
// prefabs/fuzz/ folder, and no log echo.
class FuzzEngine {
  public:
    static FuzzEngine& instance();

    // Back to an empty world with an empty log, as before the first input.
    void reset();
    // Runs a loaded scene for a few frames, pressing a key and clicking the middle of the screen.
    void stepFrames(int frames);

    engine::HeadlessRunner runner;
    std::filesystem::path dataDir;
    std::filesystem::path assetDir;

  private:
    FuzzEngine();
};

std::string text(const std::uint8_t* data, std::size_t size);

}  // namespace fuzzing
