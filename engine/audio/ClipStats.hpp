#pragma once

#include <cstddef>

#include "engine/audio/SoundClip.hpp"

namespace engine {

// Levels of a clip and, for loops, how smoothly its end joins its start. Ratios are of the clip's peak.
struct ClipStats {
    double length = 0.0;       // s
    double peak = 0.0;         // 0..1
    double peakDb = -200.0;    // dBFS
    double rmsDb = -200.0;     // dBFS
    std::size_t clipped = 0;   // samples at full scale
    double seamStep = 0.0;     // |first - last|
    double seamSlope = 0.0;    // |(second - first) - (last - second last)|
    double typicalStep = 0.0;  // 99th percentile of |x[i+1] - x[i]| inside the clip, for comparison
    double startLevel = 0.0;   // |first sample|
    double endLevel = 0.0;     // |last sample|

    static ClipStats measure(const SoundClip& clip);
};

}  // namespace engine
