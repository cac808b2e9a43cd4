#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/audio/SoundLibrary.hpp"
#include "engine/core/Log.hpp"

using engine::Log;
using engine::SoundLibrary;

namespace {

int errorCount() {
    int n = 0;
    for (const auto& e : Log::entries())
        n += e.level == Log::Level::Error;
    return n;
}

class SoundLibraryFolder : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEcho(false);
        dir = std::filesystem::temp_directory_path() /
              ("offroad-sounds-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir / "sounds");
        write("beep", R"({"length": 0.25, "layers": [{"osc": "sine", "freq": 880}]})");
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
    EXPECT_EQ(library.get("beep"), a);
    library.clear();
    EXPECT_NEAR(library.get("beep")->length(), 1.0, 1e-4);
}

TEST_F(SoundLibraryFolder, MissingOrBrokenGiveSilenceWithOneError) {
    SoundLibrary library(dir / "sounds");
    for (const char* name : {"broken", "nosuch", "../sounds/beep"}) {
        int before = errorCount();
        auto clip = library.get(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_EQ(clip->name(), name);
        EXPECT_GT(clip->frames(), 0u);
        EXPECT_EQ(errorCount(), before + 1) << name;
        EXPECT_NE(Log::entries().back().text.find(name), std::string::npos) << Log::entries().back().text;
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
