/*
 * Checks how SoundSequencer::schedule turns a parsed song into a flat list of notes with start,
 * gate, pitch and velocity. Times are in seconds and worked out by hand from tempo, steps per beat
 * and bars.
 */
#include <gtest/gtest.h>

#include "engine/audio/SoundRecipe.hpp"
#include "engine/audio/SoundSequencer.hpp"

using engine::SoundRecipe;
using engine::SoundSequencer;

TEST(SoundSequencer, TiesSectionsRepeatsAndSwing) {
    auto r = SoundRecipe::parse(R"({"music": {"tempo": 120, "swing": 0.2, "instruments": {
        "bass": {"gate": 0.5, "layers": [{"osc": "saw"}]}, "drum": {"note": "C2", "layers": [{"osc": "noise"}]}},
        "patterns": {"line": {"instrument": "bass", "stepsPerBeat": 2, "steps": "C3 - - . E3 . . ."},
                     "beat": {"instrument": "drum", "stepsPerBeat": 1, "steps": "x . X ."}},
        "song": [{"bars": 1, "patterns": ["line"]}, {"bars": 2, "repeat": 2, "patterns": ["beat"]}]}})");
    // One bar plus two bars played twice makes 5.
    EXPECT_DOUBLE_EQ(r.length, 10.0);  // 5 bars of 2 s
    auto notes = SoundSequencer::schedule(*r.music);
    ASSERT_EQ(notes.size(), 2u + 8u);
    // C3 is held over two ties: 3 steps of 0.25 s, half of that gated.
    EXPECT_EQ(notes[0].midi, 48);
    EXPECT_DOUBLE_EQ(notes[0].start, 0.0);
    EXPECT_DOUBLE_EQ(notes[0].gate, 0.375);
    EXPECT_EQ(notes[1].midi, 52);
    // E3 is step 4 of 0.25 s. Swing is on, but it moves only the odd steps, and neither bass note
    // falls on one.
    EXPECT_DOUBLE_EQ(notes[1].start, 1.0);
    // The one-bar beat fills both bars of its section, and the section plays twice: hits every second beat.
    for (int i = 0; i < 8; ++i) {
        EXPECT_DOUBLE_EQ(notes[2 + i].start, 2.0 + i * 1.0) << i;
        EXPECT_EQ(notes[2 + i].midi, 36);
        // The pattern alternates "x" at 0.8 and "X" at 1.0.
        EXPECT_DOUBLE_EQ(notes[2 + i].velocity, i % 2 ? 1.0 : 0.8);
    }
    EXPECT_NEAR(SoundSequencer::frequency(69), 440.0, 1e-9);
    EXPECT_NEAR(SoundSequencer::frequency(57), 220.0, 1e-9);
}

TEST(SoundSequencer, SwingDelaysOffSteps) {
    auto r = SoundRecipe::parse(
        R"({"music": {"tempo": 60, "swing": 0.5, "instruments": {"h": {"layers": [{"osc": "noise"}]}},
        "patterns": {"p": {"instrument": "h", "stepsPerBeat": 2, "steps": "x x"}}, "song": [{"bars": 1, "patterns": ["p"]}]}})");
    auto notes = SoundSequencer::schedule(*r.music);
    // The two-step pattern fills 4 beats of two steps each.
    ASSERT_EQ(notes.size(), 8u);
    EXPECT_DOUBLE_EQ(notes[0].start, 0.0);
    // The off step would fall at 0.5 s; swing moves it on by half a step, 0.5 * 0.5 = 0.25 s.
    EXPECT_DOUBLE_EQ(notes[1].start, 0.75);
    EXPECT_DOUBLE_EQ(notes[2].start, 1.0);
}

TEST(SoundSequencer, ChordsSoundTogether) {
    auto r = SoundRecipe::parse(R"({"music": {"instruments": {"k": {"layers": [{"osc": "sine"}]}},
        "patterns": {"p": {"instrument": "k", "steps": "Dm7:3 . . ."}}, "song": [{"bars": 1, "patterns": ["p"]}]}})");
    auto notes = SoundSequencer::schedule(*r.music);
    ASSERT_EQ(notes.size(), 16u);  // a 4-step pattern fills the 16 steps of a bar
    for (int i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ(notes[i].start, 0.0);
    // Dm7 from octave 3 is D3, F3, A3 and C4, listed from the lowest up.
    EXPECT_EQ(notes[0].midi, 50);
    EXPECT_EQ(notes[1].midi, 53);
    EXPECT_EQ(notes[2].midi, 57);
    EXPECT_EQ(notes[3].midi, 60);
}
