/*
 * Checks the game's own sound recipes through a default SoundLibrary: the needed names are there,
 * each recipe renders within limits of level and length, and looping is set where it must be. The
 * tests share the global Log, which is cleared before each sound is fetched, so that errors() then
 * holds only what that fetch logged.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/audio/ClipStats.hpp"
#include "engine/audio/SoundLibrary.hpp"
#include "engine/core/Log.hpp"

using engine::ClipStats;
using engine::Log;
using engine::SoundLibrary;

namespace {
constexpr double kMaxPeakDb = -1.0;
constexpr double kMaxSeam = 0.01;  // of the peak

// Joins the text of the logged errors, one to a line, so a failed comparison with "" prints the
// messages themselves.
std::string errors() {
    std::string out;
    for (const auto& e : Log::entries())
        if (e.level == Log::Level::Error) out += e.text + "\n";
    return out;
}
}  // namespace

TEST(SoundAssets, TheGameFindsEverySoundItNeeds) {
    SoundLibrary library;
    auto names = library.names();
    std::set<std::string> have(names.begin(), names.end());
    for (const char* name :
         {"engine_truck0", "engine_truck1", "engine_truck2", "engine_truck3", "engine_truck4", "coin", "fuel",
          "clock_tick", "purchase", "coin_loop", "horn0", "horn1", "air_brake", "gear_shift", "menu_music"})
        EXPECT_TRUE(have.count(name)) << name;
}

// Every recipe in assets/sounds: renders without an error, stays below -1 dBFS without clipping, and joins
// its start without a click when it loops (or ends in silence when it does not).
TEST(SoundAssets, EveryRecipeRendersWithinLimits) {
    Log::setEcho(false);
    SoundLibrary library;
    auto names = library.names();
    // With no names the loop below would pass without checking anything, so the test stops here
    // and shows the folder it searched.
    ASSERT_FALSE(names.empty()) << library.folder();
    for (const auto& name : names) {
        Log::clear();
        auto clip = library.get(name);
        EXPECT_EQ(errors(), "") << name;
        auto s = ClipStats::measure(*clip);
        EXPECT_GE(s.length, 0.05) << name;
        EXPECT_LE(s.length, 60.0) << name;
        // A recipe scaled to exactly -1 dB can measure a hair above it through rounding, hence the
        // extra 0.001 dB.
        EXPECT_LE(s.peakDb, kMaxPeakDb + 1e-3) << name;
        EXPECT_GT(s.peakDb, -12.0) << name << " is near silent";
        EXPECT_EQ(s.clipped, 0u) << name;
        if (clip->loop()) {
            EXPECT_LT(s.seamStep, kMaxSeam) << name;
            EXPECT_LT(s.seamSlope, kMaxSeam) << name;
        } else {
            EXPECT_LT(s.endLevel, kMaxSeam) << name;
        }
    }
}

TEST(SoundAssets, LoopsAreTheOnesThatMustLoop) {
    Log::setEcho(false);
    SoundLibrary library;
    for (const char* name : {"engine_truck0", "engine_truck1", "engine_truck2", "engine_truck3",
                             "engine_truck4", "coin_loop", "menu_music", "horn0", "horn1"})
        EXPECT_TRUE(library.get(name)->loop()) << name;
    for (const char* name : {"coin", "fuel", "clock_tick", "purchase", "air_brake", "gear_shift"})
        EXPECT_FALSE(library.get(name)->loop()) << name;
    auto music = library.get("menu_music");
    // The music must be stereo and last 30 to 60 s.
    EXPECT_GE(music->length(), 30.0);
    EXPECT_LE(music->length(), 60.0);
    EXPECT_EQ(music->channels(), 2);
}
