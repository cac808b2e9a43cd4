#pragma once

namespace engine {

// Attack, decay, sustain, release. The attack rises linearly; decay and release fall in a near-exponential
// curve that reaches its target exactly at the end of its time, so a released note ends at zero.
class Envelope {
public:
    // Seconds, sustain 0..1.
    Envelope(double attack, double decay, double sustain, double release);

    // Level 0..1 at `t` seconds after the note starts, with the gate held for `gate` seconds.
    double level(double t, double gate) const;
    double release() const { return release_; }

private:
    double held(double t) const;

    double attack_, decay_, sustain_, release_;
};

}  // namespace engine
