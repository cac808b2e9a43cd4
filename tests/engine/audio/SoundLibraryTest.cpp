/*
 * Tests how SoundLibrary finds, keeps and caches clips, using a temporary folder that holds one
 * good and one broken recipe. A fetched clip knows its length at once but makes its samples on
 * first demand, and the expected samples come from running SoundSynth directly on the same file.
 * Failures are watched through the shared Log, by comparing the number of errors before and after
 * a call.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/audio/AudioDevice.hpp"
#include "engine/audio/SoundLibrary.hpp"
#include "engine/audio/SoundSynth.hpp"
#include "engine/core/Log.hpp"

using engine::Log;
using engine::SoundLibrary;

namespace {

// Counts over the whole log, which the tests here do not clear, so callers compare two counts
// instead of expecting a fixed number.
int errorCount() {
    int n = 0;
    for (const auto& e : Log::entries())
        n += e.level == Log::Level::Error;
    return n;
}

// Gives each test its own folder with a sounds subfolder, and removes the whole tree afterwards,
// including cache files written under it.
class SoundLibraryFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::setEcho(false);
        // The test's name is part of the path, so different tests of this fixture do not share
        // files.
        dir = std::filesystem::temp_directory_path() /
              ("offroad-sounds-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir / "sounds");
        write("beep", R"({"length": 0.25, "layers": [{"osc": "sine", "freq": 880}]})");
        // This is valid JSON with the wrong type for freq, so it fails in the check of the fields
        // and the error can name layers[0].freq.
        write("broken", R"({"length": 0.25, "layers": [{"osc": "sine", "freq": true}]})");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    void write(const std::string& name, const std::string& text) {
        std::ofstream(dir / "sounds" / (name + ".json")) << text;
    }

    std::filesystem::path dir;
};

}  // namespace

TEST_F(SoundLibraryFolder, LoadsOnceAndKeepsTheClip) {
    SoundLibrary library(dir / "sounds");
    EXPECT_EQ(library.names(), (std::vector<std::string>{"beep", "broken"}));
    auto a = library.get("beep");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->name(), "beep");
    EXPECT_NEAR(a->length(), 0.25, 1e-4);
    // Changing the file later does not change the kept clip.
    write("beep", R"({"length": 1.0, "layers": [{"osc": "sine", "freq": 880}]})");
    // Handles are compared here, so this asks for the very same clip and not just an equal one.
    // Only after clear() is the changed file read, giving 1 s in place of 0.25 s.
    EXPECT_EQ(library.get("beep"), a);
    library.clear();
    EXPECT_NEAR(library.get("beep")->length(), 1.0, 1e-4);
}

TEST_F(SoundLibraryFolder, MissingOrBrokenGiveSilenceWithOneError) {
    SoundLibrary library(dir / "sounds");
    // Three ways to fail: a bad recipe, a name without a file, and a name with a path in it. The
    // last would reach the existing beep.json if it were simply joined to the folder, so it shows
    // that such names are refused.
    for (const char* name : {"broken", "nosuch", "../sounds/beep"}) {
        int before = errorCount();
        auto clip = library.get(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_EQ(clip->name(), name);
        EXPECT_GT(clip->frames(), 0u);
        EXPECT_EQ(errorCount(), before + 1) << name;
        EXPECT_NE(Log::entries().back().text.find(name), std::string::npos) << Log::entries().back().text;
        // The silent clip is kept like a good one, so asking again logs nothing more.
        library.get(name);
        EXPECT_EQ(errorCount(), before + 1) << name << " was reported again";
    }
    EXPECT_TRUE(Log::contains(Log::Level::Error, "layers[0].freq"));
    EXPECT_FALSE(library.has("nosuch"));
    EXPECT_TRUE(library.has("beep"));
}

TEST_F(SoundLibraryFolder, AssetFolderFromTheEnvironment) {
    ::setenv("OFFROAD_ASSETS", dir.c_str(), 1);
    EXPECT_EQ(SoundLibrary::defaultFolder(), dir / "sounds");
    EXPECT_TRUE(SoundLibrary().has("beep"));
    ::unsetenv("OFFROAD_ASSETS");
    EXPECT_EQ(SoundLibrary::defaultFolder(), std::filesystem::path(OFFROAD_ASSET_DIR) / "sounds");
}

TEST_F(SoundLibraryFolder, SamplesAreMadeOnlyWhenNeededAndMatchTheSynth) {
    SoundLibrary library(dir / "sounds");
    auto clip = library.get("beep");
    // Made without the library, as the reference for both the frame count and the samples.
    const auto direct = engine::SoundSynth::fromFile(dir / "sounds" / "beep.json", "beep");
    EXPECT_FALSE(clip->ready());
    EXPECT_EQ(clip->frames(), direct->frames());
    EXPECT_EQ(clip->channels(), direct->channels());

    // A silent device plays it to its end on the clock alone: nothing asks for the samples.
    engine::AudioDevice device;
    device.open(true);
    auto voice = device.createVoice(clip);
    device.play(voice);
    // The clip lasts 0.25 s: at 0.2 s it is still playing, and at 0.3 s it is over.
    device.advance(0.2);
    EXPECT_TRUE(device.isPlaying(voice));
    device.advance(0.1);
    EXPECT_FALSE(device.isPlaying(voice));
    EXPECT_FALSE(clip->ready());

    EXPECT_EQ(clip->int16Samples(), direct->int16Samples());
    EXPECT_TRUE(clip->ready());
    // Released samples (the sound device holds its own copy) are made again, the same, when next asked for.
    clip->releaseSamples();
    EXPECT_FALSE(clip->ready());
    EXPECT_EQ(clip->int16Samples(), direct->int16Samples());
    // Made on a worker: the same samples.
    library.clear();
    auto again = library.get("beep");
    again->prepare();
    EXPECT_EQ(again->toInt16(), direct->int16Samples());
}

TEST_F(SoundLibraryFolder, CachedClipsComeBackAndBadCacheFilesAreMadeAgain) {
    const auto cacheDir = dir / "cache";
    const auto direct = engine::SoundSynth::fromFile(dir / "sounds" / "beep.json", "beep")->int16Samples();
    // Each call builds a new library, so no clip is left in memory and the samples must come from
    // the cache file or be made again.
    auto fromLibrary = [&] {
        SoundLibrary library(dir / "sounds");
        library.setCacheFolder(cacheDir);
        return library.get("beep")->int16Samples();
    };
    EXPECT_EQ(fromLibrary(), direct);
    const auto file = cacheDir / "beep.pcm";
    ASSERT_TRUE(std::filesystem::exists(file));
    const auto size = std::filesystem::file_size(file);

    // A kept file is used as it is: mark its samples and see the mark come back.
    {
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        // The last two bytes are the last 16-bit sample. Changing them keeps the file's size, so
        // the file still passes as whole.
        f.seekp(std::streamoff(size - 2));
        const std::int16_t mark = 12345;
        f.write(reinterpret_cast<const char*>(&mark), 2);
    }
    EXPECT_EQ(fromLibrary().back(), 12345);

    // Cut short, grown, or made from another recipe text: made again and written anew.
    const std::vector<std::function<void()>> damage = {
        [&] { std::filesystem::resize_file(file, size - 7); },
        [&] { std::ofstream(file, std::ios::app | std::ios::binary) << "xx"; },
        [&] { write("beep", R"({"length": 0.25, "layers": [{"osc": "sine", "freq": 880}]} )"); },
    };
    // The cases run in order, each on the file that the one before had rewritten. The third adds
    // only a space after the JSON: the sound is the same, but the recipe text no longer matches.
    // Comparing the size as well shows that the file was replaced and not just ignored.
    for (std::size_t i = 0; i < damage.size(); ++i) {
        damage[i]();
        EXPECT_EQ(fromLibrary(), direct) << "damage " << i;
        EXPECT_EQ(std::filesystem::file_size(file), size) << "damage " << i;
    }
}
