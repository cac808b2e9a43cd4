/*
 * Measures a clip in two passes: first peak, loudness and full-scale samples, then how its last
 * frame meets its first. Across channels, the seam values keep the worst one.
 */
#include "engine/audio/ClipStats.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {
// Half of full scale gives about -6 dB; zero gives -200 instead of minus infinity.
double decibels(double v) {
    return v > 0.0 ? 20.0 * std::log10(v) : -200.0;
}
}  // namespace

ClipStats ClipStats::measure(const SoundClip& clip) {
    ClipStats s;
    s.length = clip.length();
    std::size_t n = clip.frames();
    // No frames: the defaults stand, and the mean below never divides by zero.
    if (n == 0) return s;
    double sum = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        for (int ch = 0; ch < clip.channels(); ++ch) {
            double x = clip.sample(i, ch);
            s.peak = std::max(s.peak, std::abs(x));
            sum += x * x;
            bool full =
                clip.format() == SoundClip::Format::Int16
                    ? std::abs(int(
                          clip.int16Samples()[i * std::size_t(clip.channels()) + std::size_t(ch)])) >= 32767
                    : std::abs(x) >= 1.0;
            if (full) ++s.clipped;
        }
    }
    s.peakDb = decibels(s.peak);
    s.rmsDb = decibels(std::sqrt(sum / double(n * std::size_t(clip.channels()))));
    // The slopes need three frames and the ratios a nonzero peak; otherwise the seam fields stay
    // 0.
    if (s.peak <= 0.0 || n < 3) return s;

    std::vector<double> steps;
    steps.reserve((n - 1) * std::size_t(clip.channels()));
    for (int ch = 0; ch < clip.channels(); ++ch) {
        auto x = [&](std::size_t i) { return double(clip.sample(i, ch)); };
        s.seamStep = std::max(s.seamStep, std::abs(x(0) - x(n - 1)));
        s.seamSlope = std::max(s.seamSlope, std::abs((x(1) - x(0)) - (x(n - 1) - x(n - 2))));
        s.startLevel = std::max(s.startLevel, std::abs(x(0)));
        s.endLevel = std::max(s.endLevel, std::abs(x(n - 1)));
        for (std::size_t i = 0; i + 1 < n; ++i)
            steps.push_back(std::abs(x(i + 1) - x(i)));
    }
    // With 101 steps this is index 99, so one larger step is passed over. nth_element places just
    // that value, without a full sort.
    auto at = steps.begin() + std::ptrdiff_t(double(steps.size() - 1) * 0.99);
    std::nth_element(steps.begin(), at, steps.end());
    s.typicalStep = *at;
    for (double* v : {&s.seamStep, &s.seamSlope, &s.typicalStep, &s.startLevel, &s.endLevel})
        *v /= s.peak;
    return s;
}

}  // namespace engine
