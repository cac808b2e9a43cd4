#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// A sound described as text (assets/sounds/<name>.json): layers of oscillators with envelopes, sweeps and
// filters, and for music a small sequencer. assets/sounds/README.md describes the format.
// parse() throws SoundRecipeError naming the field for bad JSON, unknown fields or oscillators, wrong
// value types and values out of range.
struct SoundRecipe {
    // A value over time (seconds from the layer's or note's start): a constant, or points that are joined
    // linearly (exponentially for frequencies, so a sweep moves evenly in pitch).
    struct Curve {
        std::vector<std::pair<double, double>> points;
        bool exponential = false;

        bool empty() const { return points.empty(); }
        bool constant() const { return points.size() == 1; }
        double at(double seconds) const;
    };

    enum class Wave { Sine, Square, Saw, Triangle, Noise };

    struct Envelope {
        double attack = 0.001;   // s
        double decay = 0.0;      // s
        double sustain = 1.0;    // 0..1
        double release = 0.001;  // s
    };

    enum class FilterType { LowPass, HighPass, BandPass };
    struct Filter {
        FilterType type = FilterType::LowPass;
        int poles = 2;  // 1 = one-pole, 2 = biquad
        Curve cutoff;   // Hz
        double q = 0.7071;
    };

    struct Layer {
        Wave wave = Wave::Sine;
        Curve freq;                      // Hz; empty in an instrument layer that follows the note
        double ratio = 1.0;              // times the note's frequency, in instrument layers
        double detune = 0.0;             // cents
        double start = 0.0;              // s, from the clip's (or note's) start
        std::optional<double> duration;  // s of held gate; unset = to the end of the clip
        int repeatCount = 1;
        double repeatEvery = 0.0;  // s
        double gain = 1.0;
        double pan = 0.0;  // -1 left .. 1 right
        Envelope env;
        bool hasEnv = false;
        std::vector<Filter> filters;
        double vibratoRate = 0.0, vibratoDepth = 0.0;  // Hz, semitones
        double tremoloRate = 0.0, tremoloDepth = 0.0;  // Hz, 0..1
        bool hasFm = false;
        double fmRatio = 1.0;
        Curve fmIndex;
        double duty = 0.5;            // square waves
        std::vector<double> accents;  // gain per successive cycle, repeating
        double jitter = 0.0;          // random gain loss per cycle, 0..1
        double drive = 0.0;           // soft saturation, 0 = clean
        double send = 1.0;            // share sent to the reverb
        std::uint32_t seed = 0;
        int unisonVoices = 1;
        double unisonSpread = 0.0;  // cents between the outermost voices
    };

    struct Instrument {
        std::vector<Layer> layers;
        double gain = 1.0;
        double pan = 0.0;
        double gate = 1.0;  // share of the written note length that is held
        double send = 1.0;
        int note = 69;  // MIDI note that a plain hit ("x") plays
    };

    struct Step {
        enum class Kind { Rest, Tie, Hit, Notes };
        Kind kind = Kind::Rest;
        std::vector<int> notes;  // MIDI note numbers
        double velocity = 0.8;
    };

    struct Pattern {
        std::string instrument;
        int stepsPerBeat = 4;
        std::vector<Step> steps;
        double gain = 1.0;
    };

    struct Section {
        int bars = 1;
        int repeat = 1;
        std::vector<std::string> patterns;
    };

    struct Music {
        double tempo = 120.0;  // beats per minute
        int beatsPerBar = 4;
        double swing = 0.0;  // share of a step by which odd steps are late, 0..0.5
        std::map<std::string, Instrument> instruments;
        std::map<std::string, Pattern> patterns;
        std::vector<Section> song;

        double secondsPerBeat() const { return 60.0 / tempo; }
        int totalBars() const;
        double length() const { return totalBars() * beatsPerBar * secondsPerBeat(); }
    };

    struct Reverb {
        bool on = false;
        double room = 0.6;  // 0..1, longer tail
        double damp = 0.4;  // 0..1, darker tail
        double wet = 0.2;   // 0..1
    };

    int sampleRate = 44100;
    int channels = 1;
    double length = 0.0;  // s
    bool loop = false;
    bool autoSeam = false;  // loops: start the clip where the wave joins most smoothly
    double peakDb = -1.0;   // the clip is scaled so its peak sits here (dBFS)
    double drive = 0.0;     // soft saturation of the whole mix, 0 = clean
    std::vector<Layer> layers;
    std::optional<Music> music;
    Reverb reverb;
    std::vector<Filter> filters;  // on the whole mix

    static SoundRecipe parse(std::string_view jsonText);
    // MIDI note number of a name such as "A4", "C#3" or "Bb2"; nullopt when it is not one.
    static std::optional<int> noteNumber(std::string_view name);
};

}  // namespace engine
