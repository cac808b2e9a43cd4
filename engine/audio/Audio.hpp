#pragma once

#include "engine/audio/AudioDevice.hpp"
#include "engine/audio/SoundLibrary.hpp"

namespace engine {

// The process-wide sound output and clip library. Until open() is called (the desktop backend does it)
// the device runs silent, which is what headless runs and tests get.
class Audio {
public:
    static AudioDevice& device();
    static SoundLibrary& library();
    static bool open(bool silent = false);
    // Advances the device's clock once a frame (registered with the frame loop on first use).
    static void ensureFrameSystem();
    static void reset();
};

}  // namespace engine
