#include "engine/audio/Envelope.hpp"

#include <cmath>

namespace engine {

namespace {
// exp(-k u) bent so it meets 0 at u = 1; k = 6 ends about 52 dB down before the bend takes over.
double fall(double u) {
    constexpr double k = 6.0;
    static const double tail = std::exp(-k);
    if (u >= 1.0) return 0.0;
    return std::exp(-k * u) - tail * u;
}
}  // namespace

Envelope::Envelope(double attack, double decay, double sustain, double release)
    : attack_(attack), decay_(decay), sustain_(sustain), release_(release) {}

double Envelope::held(double t) const {
    if (t < 0.0) return 0.0;
    if (t < attack_) return t / attack_;
    t -= attack_;
    if (decay_ <= 0.0) return sustain_;
    if (t >= decay_) return sustain_;
    return sustain_ + (1.0 - sustain_) * fall(t / decay_);
}

double Envelope::level(double t, double gate) const {
    if (t < gate) return held(t);
    double atGate = held(gate);
    if (release_ <= 0.0) return 0.0;
    return atGate * fall((t - gate) / release_);
}

}  // namespace engine
