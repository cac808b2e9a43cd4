/*
 * Tests the step from recipe text to a SoundRecipe, and what happens when that step fails.
 * SoundRecipe::parse throws a SoundRecipeError that carries the path of the bad field, while
 * SoundSynth's fromText and fromFile turn such a failure into one logged error and a short silent
 * clip. Valid recipes are checked field by field, including notes and steps of the music notation;
 * broken ones are checked by field path and by a piece of the message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/SoundClip.hpp"
#include "engine/audio/SoundRecipe.hpp"
#include "engine/audio/SoundRecipeError.hpp"
#include "engine/audio/SoundSynth.hpp"
#include "engine/core/Log.hpp"

using engine::Log;
using engine::SoundRecipe;
using engine::SoundRecipeError;

namespace {

// Builds a looping one-bar song with one instrument, "keys", and one pattern, "p", whose steps are
// the first argument. The second argument is pasted inside the sine layer's object right after
// "osc", so it has to begin with a comma, as in , "duration": 1.
std::string music(const std::string& patternSteps, const std::string& extraInstrumentLayer = "") {
    return R"({"loop": true, "music": {"tempo": 120, "instruments": {"keys": {"layers": [{"osc": "sine")" +
           extraInstrumentLayer + R"(}]}}, "patterns": {"p": {"instrument": "keys", "steps": ")" +
           patternSteps + R"("}}, "song": [{"bars": 1, "patterns": ["p"]}]}})";
}

// Counts errors left by earlier tests too, so only the difference between two calls means
// anything.
int errorCount() {
    int n = 0;
    for (const auto& e : Log::entries())
        n += e.level == Log::Level::Error;
    return n;
}

}  // namespace

TEST(SoundRecipe, ReadsAFullRecipe) {
    auto r = SoundRecipe::parse(R"({
        "length": 0.5, "loop": true, "channels": 2, "peak": -3, "seam": "auto",
        "reverb": {"room": 0.3},
        "layers": [{"osc": "square", "freq": [[0, 100], [0.2, 400]], "duty": 0.25, "start": 0.1, "duration": 0.2,
                    "gain": 0.5, "pan": -0.5, "env": {"attack": 0.01, "decay": 0.1, "sustain": 0.3, "release": 0.05},
                    "filters": [{"type": "bandpass", "cutoff": 800, "q": 2}, {"type": "highpass", "cutoff": 50, "poles": 1}],
                    "vibrato": {"rate": 6, "depth": 0.2}, "accents": [1, 0.5], "repeat": {"count": 3, "every": 0.1},
                    "comment": "comments are allowed anywhere"}]})");
    EXPECT_DOUBLE_EQ(r.length, 0.5);
    EXPECT_TRUE(r.loop);
    // The text "auto" for seam arrives as a flag of its own.
    EXPECT_TRUE(r.autoSeam);
    EXPECT_EQ(r.channels, 2);
    // The recipe has no on/off field for this: giving a reverb object turns it on.
    EXPECT_TRUE(r.reverb.on);
    EXPECT_DOUBLE_EQ(r.reverb.room, 0.3);
    ASSERT_EQ(r.layers.size(), 1u);
    const auto& L = r.layers[0];
    EXPECT_EQ(L.wave, SoundRecipe::Wave::Square);
    // Each point is a time and a frequency. At 0.1 s, half way from 100 to 400, the value is
    // sqrt(100 * 400) = 200, where a straight line would give 250.
    ASSERT_EQ(L.freq.points.size(), 2u);
    // Frequency points join exponentially: half way in time is half way in pitch.
    EXPECT_NEAR(L.freq.at(0.1), 200.0, 1e-9);
    // After the last point the curve holds its last value.
    EXPECT_DOUBLE_EQ(L.freq.at(5.0), 400.0);
    EXPECT_DOUBLE_EQ(*L.duration, 0.2);
    EXPECT_EQ(L.repeatCount, 3);
    EXPECT_DOUBLE_EQ(L.env.sustain, 0.3);
    ASSERT_EQ(L.filters.size(), 2u);
    EXPECT_EQ(L.filters[0].type, SoundRecipe::FilterType::BandPass);
    EXPECT_EQ(L.filters[1].poles, 1);
    EXPECT_EQ(L.accents, (std::vector<double>{1.0, 0.5}));
}

// The recipe gives no length of its own. One bar is 4 beats of 60 / 120 = 0.5 s, so 2 s; the
// pattern has only four steps, yet the length follows the bars.
TEST(SoundRecipe, MusicLengthComesFromTheSong) {
    auto r = SoundRecipe::parse(music("x . . ."));
    ASSERT_TRUE(r.music);
    EXPECT_DOUBLE_EQ(r.length, 2.0);  // one 4/4 bar at 120 beats a minute
}

TEST(SoundRecipe, NoteNamesAndSteps) {
    // These are MIDI numbers, with C4 at 60 and 12 to an octave: C#3 is 48 + 1 = 49, and Bb2 is 36
    // + 10 = 46.
    EXPECT_EQ(SoundRecipe::noteNumber("A4"), 69);
    EXPECT_EQ(SoundRecipe::noteNumber("C4"), 60);
    EXPECT_EQ(SoundRecipe::noteNumber("C#3"), 49);
    EXPECT_EQ(SoundRecipe::noteNumber("Bb2"), 46);
    // Refused in turn: a letter that is no note, a missing octave, a two-digit octave, a
    // lower-case letter, empty text, and a sharp without an octave.
    for (const char* bad : {"H4", "A", "A10", "a4", "", "C#"})
        EXPECT_FALSE(SoundRecipe::noteNumber(bad)) << bad;

    auto r = SoundRecipe::parse(music("Am:3 G3+B3+D4 X o A4! C5' - . | x"));
    const auto& steps = r.music->patterns.at("p").steps;
    using Kind = SoundRecipe::Step::Kind;
    // The text has ten marks but nine steps, because the bar line "|" only helps the reader and
    // takes no time.
    ASSERT_EQ(steps.size(), 9u);
    // "Am:3" is a chord built up from A in octave 3, so A3, C4 and E4; the next step spells its
    // notes out, joined by plus signs.
    EXPECT_EQ(steps[0].notes, (std::vector<int>{57, 60, 64}));
    EXPECT_EQ(steps[1].notes, (std::vector<int>{55, 59, 62}));
    EXPECT_EQ(steps[2].kind, Kind::Hit);
    // Loudness is written in two ways: a hit is "X" for full and "o" for half, while a note takes
    // "!" for full and an apostrophe for half.
    EXPECT_DOUBLE_EQ(steps[2].velocity, 1.0);
    EXPECT_DOUBLE_EQ(steps[3].velocity, 0.5);
    EXPECT_DOUBLE_EQ(steps[4].velocity, 1.0);
    EXPECT_EQ(steps[4].notes, (std::vector<int>{69}));
    EXPECT_DOUBLE_EQ(steps[5].velocity, 0.5);
    EXPECT_EQ(steps[6].kind, Kind::Tie);
    EXPECT_EQ(steps[7].kind, Kind::Rest);
    EXPECT_EQ(steps[8].kind, Kind::Hit);
}

// One bad recipe and the error it must give. The field is the full path, such as layers[0].freq,
// and stays empty when the text as a whole is at fault; says need only be a part of the message.
struct BrokenRecipe {
    const char* what;
    std::string text;
    std::string field;
    std::string says;
};

TEST(SoundRecipe, RefusesBrokenRecipesNamingTheField) {
    const std::vector<BrokenRecipe> cases = {
        {"not JSON", R"({"length": 1, "layers": [)", "", "not valid JSON"},
        {"JSON but not an object", R"([1, 2])", "", "expected an object"},
        {"unknown top-level field", R"({"length": 1, "layers": [], "lenght": 2})", "lenght", "unknown field"},
        {"unknown layer field", R"({"length": 1, "layers": [{"osc": "sine", "freq": 1, "fitlers": []}]})",
         "layers[0].fitlers", "unknown field"},
        {"unknown oscillator", R"({"length": 1, "layers": [{"osc": "sin", "freq": 440}]})", "layers[0].osc",
         "unknown oscillator 'sin'"},
        {"number as text", R"({"length": 1, "layers": [{"osc": "sine", "freq": "440"}]})", "layers[0].freq",
         "expected a number"},
        {"flag as text", R"({"length": 1, "loop": "yes", "layers": []})", "loop", "expected true or false"},
        {"whole number expected", R"({"length": 1, "channels": 1.5, "layers": []})", "channels",
         "whole number"},
        {"layers not a list", R"({"length": 1, "layers": {}})", "layers", "expected a list"},
        {"value out of range",
         R"({"length": 1, "layers": [{"osc": "sine", "freq": 1, "env": {"sustain": 2}}]})",
         "layers[0].env.sustain", "at most 1"},
        {"missing length", R"({"layers": []})", "length", "missing"},
        {"missing layers and music", R"({"length": 1})", "layers", "missing"},
        {"missing frequency", R"({"length": 1, "layers": [{"osc": "saw"}]})", "layers[0].freq", "missing"},
        {"unknown filter",
         R"({"length": 1, "layers": [{"osc": "noise", "filters": [{"type": "notch", "cutoff": 9}]}]})",
         "layers[0].filters[0].type", "unknown filter 'notch'"},
        {"points out of order",
         R"({"length": 1, "layers": [{"osc": "sine", "freq": [[0.5, 100], [0.1, 200]]}]})",
         "layers[0].freq[1]", "time order"},
        {"fm on a square", R"({"length": 1, "layers": [{"osc": "square", "freq": 9, "fm": {"index": 1}}]})",
         "layers[0].fm", "needs osc sine"},
        {"unknown instrument", R"({"music": {"instruments": {"a": {"layers": [{"osc": "sine"}]}},
            "patterns": {"p": {"instrument": "b", "steps": "x"}}, "song": [{"patterns": ["p"]}]}})",
         "music.patterns.p.instrument", "unknown instrument 'b'"},
        {"unknown step", music("x H9 ."), "music.patterns.p.steps", "unknown step 'H9' (step 2"},
        {"unknown chord", music("Cmaj13:3"), "music.patterns.p.steps", "unknown step 'Cmaj13:3'"},
        {"unknown pattern", R"({"music": {"instruments": {"a": {"layers": [{"osc": "sine"}]}},
            "patterns": {"p": {"instrument": "a", "steps": "x"}}, "song": [{"patterns": ["q"]}]}})",
         "music.song[0].patterns[0]", "unknown pattern 'q'"},
        {"note length in an instrument", music("x", R"(, "duration": 1)"),
         "music.instruments.keys.layers[0].duration", "the note sets it"},
    };
    // An accepted recipe is noted with ADD_FAILURE, which does not end the test, so one run
    // reports on all the cases.
    for (const auto& c : cases) {
        try {
            SoundRecipe::parse(c.text);
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const SoundRecipeError& e) {
            EXPECT_EQ(e.field(), c.field) << c.what << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << c.what << ": " << e.what();
        }
    }
}

TEST(SoundRecipe, BadJsonErrorSaysWhere) {
    try {
        // The list opened on the third line is closed by the wrong bracket, so that is the line
        // the message has to name.
        SoundRecipe::parse("{\n  \"length\": 1,\n  \"layers\": [}\n");
        FAIL() << "accepted";
    } catch (const SoundRecipeError& e) {
        EXPECT_NE(std::string(e.what()).find("line 3"), std::string::npos) << e.what();
    }
}

TEST(SoundRecipe, BrokenRecipeLogsOneErrorAndGivesSilence) {
    Log::setEcho(false);
    int before = errorCount();
    // The last two arguments are the clip's name and the source to show in the log; the error must
    // hold the source as well as the field.
    auto clip = engine::SoundSynth::fromText(R"({"length": 1, "layers": [{"osc": "sin", "freq": 440}]})",
                                             "beep", "sounds/beep.json");
    EXPECT_EQ(errorCount(), before + 1);
    const auto& line = Log::entries().back().text;
    EXPECT_NE(line.find("sounds/beep.json"), std::string::npos) << line;
    EXPECT_NE(line.find("layers[0].osc"), std::string::npos) << line;
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "beep");
    // The silent clip lasts 0.1 s, whatever the recipe asked for, which here was 1 s.
    EXPECT_NEAR(clip->length(), 0.1, 1e-3);
    for (std::size_t i = 0; i < clip->frames(); ++i)
        ASSERT_EQ(clip->sample(i, 0), 0.0f);
}

TEST(SoundRecipe, UnreadableFileLogsOneErrorAndGivesSilence) {
    Log::setEcho(false);
    int before = errorCount();
    // With no file to read there is no field to name, so the error is only checked for the path.
    auto clip = engine::SoundSynth::fromFile("/nonexistent/sounds/missing.json", "missing");
    EXPECT_EQ(errorCount(), before + 1);
    EXPECT_TRUE(Log::contains(Log::Level::Error, "/nonexistent/sounds/missing.json"));
    ASSERT_TRUE(clip);
    EXPECT_GT(clip->frames(), 0u);
}
