#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/audio/ClipStats.hpp"
#include "engine/audio/SoundRecipe.hpp"
#include "engine/audio/SoundSynth.hpp"

using engine::ClipStats;
using engine::SoundClipHandle;
using engine::SoundRecipe;
using engine::SoundSynth;

namespace {

SoundClipHandle render(const std::string& text) {
    return SoundSynth::render(SoundRecipe::parse(text), "test");
}

int risingZeroCrossings(const engine::SoundClip& clip, std::size_t from, std::size_t to) {
    int n = 0;
    for (std::size_t i = from + 1; i < to; ++i)
        n += clip.sample(i - 1, 0) < 0.0f && clip.sample(i, 0) >= 0.0f;
    return n;
}

double rms(const engine::SoundClip& clip, int channel, std::size_t from, std::size_t to) {
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i)
        sum += double(clip.sample(i, channel)) * clip.sample(i, channel);
    return std::sqrt(sum / double(to - from));
}

}  // namespace

TEST(SoundSynth, SineHasItsLengthPitchAndPeak) {
    auto clip = render(R"({"length": 1.0, "peak": -6, "layers": [{"osc": "sine", "freq": 441}]})");
    EXPECT_EQ(clip->sampleRate(), 44100);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frames(), 44100u);
    EXPECT_FALSE(clip->loop());
    EXPECT_NEAR(risingZeroCrossings(*clip, 0, clip->frames()), 441, 1);
    EXPECT_NEAR(ClipStats::measure(*clip).peakDb, -6.0, 0.01);
}

TEST(SoundSynth, SameRecipeGivesTheSameSamples) {
    // Noise, jitter, unison phases and a song: everything random is seeded from the recipe.
    const std::string text = R"({"loop": true, "channels": 2, "reverb": {},
        "layers": [{"osc": "noise", "gain": 0.2, "filters": [{"type": "lowpass", "cutoff": 900}]},
                   {"osc": "square", "freq": 50, "jitter": 0.5, "accents": [1, 0.5]}],
        "music": {"tempo": 140, "instruments": {
            "pad": {"layers": [{"osc": "saw", "unison": {"voices": 3, "spread": 20}}]},
            "hat": {"layers": [{"osc": "noise", "env": {"decay": 0.05, "sustain": 0}}]}},
          "patterns": {"a": {"instrument": "pad", "stepsPerBeat": 1, "steps": "Am:3 - G:3 -"},
                       "b": {"instrument": "hat", "steps": "x x X o"}},
          "song": [{"bars": 2, "patterns": ["a", "b"]}]}})";
    auto a = render(text);
    auto b = render(text);
    ASSERT_EQ(a->frames(), b->frames());
    EXPECT_EQ(a->int16Samples(), b->int16Samples());
    // Two noise layers with different places in the recipe do not get the same noise.
    auto twins = render(
        R"({"length": 0.1, "channels": 2, "layers": [{"osc": "noise", "pan": -1}, {"osc": "noise", "pan": 1}]})");
    int same = 0;
    for (std::size_t i = 0; i < twins->frames(); ++i)
        same += twins->sample(i, 0) == twins->sample(i, 1);
    EXPECT_LT(same, 100);
}

TEST(SoundSynth, HeldLoopMakesWholePeriods) {
    // 440.3 Hz does not fit a 0.5 s loop; the synth bends it to whole periods so the seam does not jump.
    auto clip = render(R"({"length": 0.5, "loop": true, "layers": [{"osc": "saw", "freq": 440.3,
        "vibrato": {"rate": 5.3, "depth": 0.5}, "filters": [{"type": "lowpass", "cutoff": 3000}]}]})");
    ASSERT_TRUE(clip->loop());
    auto s = ClipStats::measure(*clip);
    EXPECT_LE(s.seamStep, s.typicalStep * 1.5);
    EXPECT_LT(s.seamSlope, 0.05);
    auto plain = render(R"({"length": 0.5, "loop": true, "layers": [{"osc": "sine", "freq": 440.3}]})");
    // Counted round the ring: the crossing at the seam is one of them.
    int crossings = risingZeroCrossings(*plain, 0, plain->frames());
    crossings += plain->sample(plain->frames() - 1, 0) < 0.0f && plain->sample(0, 0) >= 0.0f;
    EXPECT_EQ(crossings, 220);
}

TEST(SoundSynth, OneShotCutAtItsEndStillEndsInSilence) {
    auto clip = render(R"({"length": 0.5, "layers": [{"osc": "saw", "freq": 440.3}]})");
    EXPECT_LT(ClipStats::measure(*clip).endLevel, 0.01);
}

TEST(SoundSynth, LoopTailsWrapToTheStart) {
    // A blip near the end of a loop rings on past the seam into the start.
    auto clip =
        render(R"({"length": 0.5, "loop": true, "layers": [{"osc": "sine", "freq": 1000, "start": 0.45,
        "duration": 0.1, "env": {"attack": 0.001, "release": 0.01}}]})");
    EXPECT_GT(rms(*clip, 0, 0, 2000), 0.2);
    EXPECT_LT(rms(*clip, 0, 10000, 18000), 1e-4);
    auto s = ClipStats::measure(*clip);
    EXPECT_LT(s.seamStep, 0.2);
}

TEST(SoundSynth, EnvelopeShapesTheNote) {
    auto clip =
        render(R"({"length": 1.0, "layers": [{"osc": "sine", "freq": 1000, "start": 0.1, "duration": 0.4,
        "env": {"attack": 0.05, "decay": 0.1, "sustain": 0.5, "release": 0.2}}]})");
    auto at = [&](double t0, double t1) {
        return rms(*clip, 0, std::size_t(t0 * 44100), std::size_t(t1 * 44100));
    };
    EXPECT_LT(at(0.0, 0.099), 1e-6);                         // before the start
    EXPECT_NEAR(at(0.3, 0.5) / at(0.15, 0.152), 0.5, 0.05);  // sustain after the decay from the attack's top
    EXPECT_GT(at(0.5, 0.55), at(0.65, 0.7));                 // falling in the release
    EXPECT_LT(at(0.71, 1.0), 1e-6);                          // silent after it
}

TEST(SoundSynth, StruckNoteRingsOutPastAShortGate) {
    auto clip = render(R"({"music": {"tempo": 120, "instruments": {"bell": {"layers": [
        {"osc": "sine", "env": {"attack": 0.001, "decay": 0.5, "sustain": 0, "release": 0.01}}]}},
        "patterns": {"p": {"instrument": "bell", "steps": "A5 . . . . . . . . . . . . . . ."}},
        "song": [{"patterns": ["p"]}]}})");
    // The step is 0.125 s; the decay still sounds at 0.3 s.
    EXPECT_GT(rms(*clip, 0, 13000, 14000), 0.005);
}

TEST(SoundSynth, PanPlacesLayersInStereo) {
    auto clip = render(R"({"length": 0.2, "channels": 2, "layers": [{"osc": "sine", "freq": 300, "pan": -1},
        {"osc": "sine", "freq": 500, "start": 0.1, "pan": 1}]})");
    ASSERT_EQ(clip->channels(), 2);
    EXPECT_GT(rms(*clip, 0, 100, 4000), 0.3);
    EXPECT_LT(rms(*clip, 1, 100, 4000), 1e-4);
    EXPECT_GT(rms(*clip, 1, 5000, 8000), 0.3);
}

TEST(SoundSynth, FiltersCutWhatTheySay) {
    // Equal sines at 200 Hz and 6 kHz; a 1 kHz low-pass leaves mostly the low one.
    auto clip = render(R"({"length": 0.5, "peak": -1, "layers": [
        {"osc": "sine", "freq": 200, "filters": [{"type": "lowpass", "cutoff": 1000}]},
        {"osc": "sine", "freq": 6000, "filters": [{"type": "lowpass", "cutoff": 1000}]}]})");
    // Rising zero crossings count the dominant frequency.
    EXPECT_NEAR(risingZeroCrossings(*clip, 4410, 22050), 80, 3);
}

TEST(SoundSynth, SequencerPlaysTheWrittenNotes) {
    // One note per beat: A4, rest, A5 held for two beats; each note's pitch is where the song puts it.
    auto clip = render(R"({"music": {"tempo": 60, "instruments": {"s": {"layers": [{"osc": "sine",
        "env": {"attack": 0.005, "release": 0.005}}]}},
        "patterns": {"p": {"instrument": "s", "stepsPerBeat": 1, "steps": "A4 . A5 -"}},
        "song": [{"patterns": ["p"]}]}})");
    EXPECT_DOUBLE_EQ(clip->length(), 4.0);
    EXPECT_NEAR(risingZeroCrossings(*clip, 4410, 39690), 0.8 * 440, 3);
    EXPECT_LT(rms(*clip, 0, 46000, 84000), 1e-4);
    EXPECT_NEAR(risingZeroCrossings(*clip, 92610, 172000), 1.8 * 880, 4);
}
