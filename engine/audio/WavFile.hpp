#pragma once

#include <filesystem>

#include "engine/audio/SoundClip.hpp"

namespace engine {

// Writes clips as 16-bit PCM WAV files, to listen to them in any player.
class WavFile {
public:
    // False when the file cannot be written.
    static bool write(const SoundClip& clip, const std::filesystem::path& file);
};

}  // namespace engine
