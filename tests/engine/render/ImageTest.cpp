/*
 * Saves, damages, loads and edits small images, then compares the pixels or the failure that comes
 * back. The tests that touch the disk get their paths from tempPath, which puts them all in one
 * folder, so their file names must differ. A refused save is expected as false and a refused load
 * as an empty result with a message.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.hpp"
#include "engine/render/Image.hpp"

using namespace engine;

namespace {

std::string tempPath(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "image_test";
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

TEST(Image, PngRoundTripKeepsEveryPixel) {
    Image img(7, 5);
    // Red and green each run from 0 to 1 and alpha alternates, so swapped axes or a dropped alpha
    // on loading would change the bytes.
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            img.setPixel(x, y, Color(x / 6.0f, y / 4.0f, 0.5f, (x + y) % 2 ? 1.0f : 0.25f));
    const std::string path = tempPath("round_trip.png");
    ASSERT_TRUE(img.savePng(path));
    const auto back = Image::loadPng(path);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->width(), 7);
    EXPECT_EQ(back->height(), 5);
    EXPECT_EQ(back->bytes(), img.bytes());
}

TEST(Image, DamagedOrMissingPngIsRefusedWithTheReason) {
    Log::setEcho(false);
    const std::string damaged = tempPath("damaged.png");
    // A PNG opens with an 8-byte signature and a 25-byte header chunk, 33 bytes in all, so a cut
    // at 40 falls inside the next chunk.
    Image(4, 4, Color::red()).savePng(damaged);
    // Keep the signature and header, lose the picture data.
    std::filesystem::resize_file(damaged, 40);
    std::string error;
    EXPECT_FALSE(Image::loadPng(damaged, &error).has_value());
    EXPECT_NE(error.find(damaged), std::string::npos) << error;

    const std::string notPng = tempPath("text.png");
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // load.
    std::ofstream(notPng) << "this is not a picture";
    EXPECT_FALSE(Image::loadPng(notPng, &error).has_value());
    EXPECT_NE(error.find(notPng), std::string::npos);

    EXPECT_FALSE(Image::loadPng(tempPath("missing.png"), &error).has_value());
    EXPECT_NE(error.find("no such file"), std::string::npos);
    EXPECT_TRUE(Log::contains(Log::Level::Error, "missing.png"));
}

TEST(Image, SaveIntoAMissingFolderFailsAndLeavesNothing) {
    Log::setEcho(false);
    // tempPath creates only its own folder, not those inside the name, so the parent is missing.
    const std::string path = tempPath("no/such/folder/out.png");
    EXPECT_FALSE(Image(2, 2).savePng(path));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(Image().savePng(tempPath("empty.png")));
}

TEST(Image, BlendOverTransparentKeepsTheShapeColour) {
    Image img(1, 1);
    // Half coverage over nothing gives alpha 1 * 0.5 = 0.5, while red stays 1 instead of fading
    // with it.
    img.blendPixel(0, 0, Color(1, 0, 0, 1), 0.5f);
    const Color c = img.pixel(0, 0);
    EXPECT_NEAR(c.r, 1.0f, 1.0f / 255);
    EXPECT_NEAR(c.a, 0.5f, 1.0f / 255);
    img.blendPixel(0, 0, Color(0, 0, 1, 1), 1.0f);
    EXPECT_EQ(img.pixel(0, 0), Color(0, 0, 1, 1));
    EXPECT_EQ(img.pixel(5, 5), Color::clear());
}

TEST(Image, FlipAndAverage) {
    Image img(2, 2, Color::black());
    img.setPixel(0, 0, Color::white());
    img.flipVertically();
    EXPECT_EQ(img.pixel(0, 1), Color::white());
    // One white pixel in four gives 1 / 4 = 0.25.
    EXPECT_NEAR(img.average(0, 0, 2, 2).r, 0.25f, 1e-3f);
    EXPECT_EQ(img.average(5, 5, 2, 2), Color::clear());
}

}  // namespace
