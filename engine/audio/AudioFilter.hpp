#pragma once

namespace engine {

// A low-, high- or band-pass filter: one-pole (6 dB/octave) or biquad (12 dB/octave, resonance q).
class AudioFilter {
public:
    enum class Type { LowPass, HighPass, BandPass };

    // poles 1 or 2; a band-pass is always a biquad.
    AudioFilter(Type type, int poles);

    // cutoff in Hz (clamped below the Nyquist frequency), q usually 0.707 (no peak) to 10 (ringing).
    void set(double cutoff, double q, double sampleRate);
    double process(double x);
    void reset();

private:
    Type type_;
    int poles_;
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double z1_ = 0, z2_ = 0;
    double onePole_ = 1;
};

}  // namespace engine
