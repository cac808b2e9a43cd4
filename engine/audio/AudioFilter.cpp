/*
 * Filters a signal one sample at a time. set() turns cutoff and q into coefficients, and process()
 * applies them while carrying its memory in z1_ and z2_. set() leaves that memory alone, so the
 * cutoff can change mid-sound; reset() clears it before an unrelated signal.
 */
#include "engine/audio/AudioFilter.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

AudioFilter::AudioFilter(Type type, int poles) : type_(type), poles_(type == Type::BandPass ? 2 : poles) {}

void AudioFilter::set(double cutoff, double q, double sampleRate) {
    double fc = std::clamp(cutoff, 1.0, 0.49 * sampleRate);
    double w0 = 2.0 * std::numbers::pi * fc / sampleRate;
    if (poles_ == 1) {
        // The share of the gap to the input closed per sample; q has no effect with one pole.
        onePole_ = 1.0 - std::exp(-w0);
        return;
    }
    double cosw = std::cos(w0);
    double alpha = std::sin(w0) / (2.0 * std::max(q, 1e-3));
    double a0 = 1.0 + alpha;
    switch (type_) {
        case Type::LowPass:
            b0_ = (1.0 - cosw) / 2.0;
            b1_ = 1.0 - cosw;
            b2_ = b0_;
            break;
        case Type::HighPass:
            b0_ = (1.0 + cosw) / 2.0;
            b1_ = -(1.0 + cosw);
            b2_ = b0_;
            break;
        case Type::BandPass:
            b0_ = alpha;
            b1_ = 0.0;
            b2_ = -alpha;
            break;
    }
    // Dividing by a0 here spares process() a division per sample.
    b0_ /= a0;
    b1_ /= a0;
    b2_ /= a0;
    a1_ = -2.0 * cosw / a0;
    a2_ = (1.0 - alpha) / a0;
}

double AudioFilter::process(double x) {
    if (poles_ == 1) {
        z1_ += onePole_ * (x - z1_);
        // The high-pass is what the low-pass leaves over.
        return type_ == Type::LowPass ? z1_ : x - z1_;
    }
    // Transposed direct form II: the state stays well scaled when the cutoff moves.
    double y = b0_ * x + z1_;
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return y;
}

void AudioFilter::reset() {
    z1_ = z2_ = 0.0;
}

}  // namespace engine
