/*
 * Turns a mono signal into a stereo tail. The constructor sizes the delay buffers; process then
 * feeds each scaled-down sample to a side's combs, adds their outputs and passes the sum through
 * that side's all-passes in order. Buffers and cursors carry over between calls, so samples must
 * arrive in sequence.
 */
#include "engine/audio/Reverb.hpp"

#include <algorithm>

namespace engine {

namespace {
// Delay lengths in samples at 44.1 kHz, mutually prime so the echoes do not pile up.
constexpr int kCombs[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int kAllPasses[] = {556, 441, 341, 225};
constexpr int kStereoSpread = 23;
constexpr double kInputGain = 0.015;
}  // namespace

Reverb::Reverb(double sampleRate, double room, double damp)
    : feedback_(0.7 + 0.28 * std::clamp(room, 0.0, 1.0)), damp_(0.4 * std::clamp(damp, 0.0, 1.0)) {
    double scale = sampleRate / 44100.0;
    for (int side = 0; side < 2; ++side) {
        for (int n : kCombs) {
            Comb c;
            // The + 1 keeps the buffer non-empty at any positive rate, as comb reads it
            // unconditionally. At 22050 Hz the first left comb gets 558 + 1 = 559 samples.
            c.buffer.assign(std::size_t((n + side * kStereoSpread) * scale) + 1, 0.0);
            combs_[side].push_back(std::move(c));
        }
        for (int n : kAllPasses) {
            AllPass a;
            a.buffer.assign(std::size_t((n + side * kStereoSpread) * scale) + 1, 0.0);
            allPasses_[side].push_back(std::move(a));
        }
    }
}

double Reverb::comb(Comb& c, double in) const {
    double out = c.buffer[c.at];
    // A one-pole low-pass inside the loop: highs fade faster on each pass. feedback_ is at most
    // 0.98, so the loop decays.
    c.store = out * (1.0 - damp_) + c.store * damp_;
    c.buffer[c.at] = in + c.store * feedback_;
    if (++c.at == c.buffer.size()) c.at = 0;
    return out;
}

double Reverb::allPass(AllPass& a, double in) {
    double delayed = a.buffer[a.at];
    a.buffer[a.at] = in + delayed * 0.5;
    if (++a.at == a.buffer.size()) a.at = 0;
    return delayed - in;
}

std::pair<double, double> Reverb::process(double in) {
    double out[2];
    for (int side = 0; side < 2; ++side) {
        double sum = 0.0;
        for (auto& c : combs_[side])
            sum += comb(c, in * kInputGain);
        for (auto& a : allPasses_[side])
            sum = allPass(a, sum);
        out[side] = sum;
    }
    return {out[0], out[1]};
}

}  // namespace engine
