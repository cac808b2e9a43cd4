/*
 * Checks generated pictures by their properties: a small step across the wrap seam, a mean near
 * mid-grey, known colours at known pixels, and the amount and centre of an icon's alpha. The last
 * test reaches recipes by name and from JSON, where an unknown name gives no picture and a bad
 * JSON value gives an error text that says what is wrong.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/render/TextureRecipes.hpp"

using namespace engine;

namespace {

// Sum of the steps in red, green and blue, 0 to 3 for channels of 0 to 1; alpha is left out.
float difference(Color a, Color b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// Mean colour step across the wrap seam compared with the mean step between interior neighbours.
float seamRatio(const Image& img) {
    // Seam and interior each add up one pair per row and one per column, so the sums can be
    // divided without averaging first.
    float seam = 0, inner = 0;
    const int n = img.height();
    for (int y = 0; y < n; ++y) {
        seam += difference(img.pixel(img.width() - 1, y), img.pixel(0, y));
        inner += difference(img.pixel(img.width() / 2, y), img.pixel(img.width() / 2 + 1, y));
    }
    for (int x = 0; x < img.width(); ++x)
        seam += difference(img.pixel(x, img.height() - 1), img.pixel(x, 0));
    for (int x = 0; x < img.width(); ++x)
        inner += difference(img.pixel(x, n / 2), img.pixel(x, n / 2 + 1));
    // The floor keeps a flat picture, whose interior steps are zero, from dividing by zero.
    return seam / std::max(inner, 1e-6f);
}

TEST(TextureRecipes, GroundTexturesTileWithoutASeam) {
    const std::pair<const char*, Image> textures[] = {
        {"dirt", TextureRecipes::dirt(128)},
        {"grass", TextureRecipes::grass(128)},
        {"rock", TextureRecipes::rock(128)},
        {"noise", TextureRecipes::noise(Color(0.5f, 0.5f, 0.5f), 0.3f, 128, 3, 4)},
    };
    for (const auto& [name, img] : textures) {
        EXPECT_LT(seamRatio(img), 1.6f) << name;
        // Not flat either: there is variation to tile.
        float spread = 0;
        for (int i = 0; i < 128; ++i)
            spread += difference(img.pixel(i, i), img.pixel(0, 0));
        EXPECT_GT(spread / 128, 0.02f) << name;
    }
}

TEST(TextureRecipes, DetailVersionAveragesMidGrey) {
    const Color mean = [] {
        const Image d = TextureRecipes::asDetail(TextureRecipes::grass(64));
        return d.average(0, 0, d.width(), d.height());
    }();
    EXPECT_NEAR(mean.r, 0.5f, 0.02f);
    EXPECT_NEAR(mean.g, 0.5f, 0.02f);
    EXPECT_NEAR(mean.b, 0.5f, 0.02f);
}

TEST(TextureRecipes, GradientsCheckerAndParticle) {
    // Eleven rows give ten steps, so the first and last row hold the end colours exactly; in the
    // horizontal one below, column 5 of 11 lies at 5/10.
    const Image v = TextureRecipes::verticalGradient(Color::red(), Color::blue(), 2, 11);
    EXPECT_EQ(v.pixel(0, 0), Color::red());
    EXPECT_EQ(v.pixel(1, 10), Color::blue());
    const Image h = TextureRecipes::horizontalGradient(Color::black(), Color::white(), 11, 2);
    EXPECT_NEAR(h.pixel(5, 1).r, 0.5f, 1.0f / 255);
    // Four cells over 8 pixels are 2 pixels each, so x = 2 starts the second cell and (2, 2) is
    // back on the first colour.
    const Image c = TextureRecipes::checker(Color::black(), Color::white(), 4, 8);
    EXPECT_EQ(c.pixel(0, 0), Color::black());
    EXPECT_EQ(c.pixel(2, 0), Color::white());
    EXPECT_EQ(c.pixel(2, 2), Color::black());
    const Image p = TextureRecipes::softParticle(32);
    EXPECT_GT(p.pixel(16, 16).a, 0.9f);
    EXPECT_EQ(p.pixel(0, 0).a, 0.0f);
    // 8 pixels from the centre against 13: alpha falls off outwards.
    EXPECT_GT(p.pixel(16, 8).a, p.pixel(16, 3).a);
}

TEST(TextureRecipes, EveryIconIsDrawnCentredWithSoftEdges) {
    ASSERT_EQ(TextureRecipes::iconNames().size(), 22u);
    for (const std::string& name : TextureRecipes::iconNames()) {
        const auto img = TextureRecipes::icon(name, 128);
        ASSERT_TRUE(img.has_value()) << name;
        // solid counts pixels that are nearly opaque, partial the ones in between, which soft
        // edges leave. cx and cy divided by mass give the centre of the alpha, which may lie up to
        // 16 pixels from 64.
        int solid = 0, partial = 0;
        float cx = 0, cy = 0, mass = 0;
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x) {
                const float a = img->pixel(x, y).a;
                if (a > 0.99f) ++solid;
                if (a > 0.05f && a < 0.95f) ++partial;
                cx += a * x;
                cy += a * y;
                mass += a;
            }
        // 16384 / 12 gives 1365 pixels, about a twelfth of the picture.
        EXPECT_GT(solid, 128 * 128 / 12) << name << " draws too little";
        EXPECT_GT(partial, 100) << name << " has hard edges";
        EXPECT_LT(img->pixel(0, 127).a, 0.05f) << name << " fills its corner";
        EXPECT_NEAR(cx / mass, 64.0f, 16.0f) << name;
        EXPECT_NEAR(cy / mass, 64.0f, 16.0f) << name;
    }
    EXPECT_FALSE(TextureRecipes::icon("teapot").has_value());
}

TEST(TextureRecipes, ArrowsPointTheirWay) {
    // The arrow head is the narrow end: more ink on the shaft side, the tip reaches the edge it names.
    const auto right = *TextureRecipes::icon("arrow_right", 64);
    const auto left = *TextureRecipes::icon("arrow_left", 64);
    const auto up = *TextureRecipes::icon("arrow_up", 64);
    // At x = 50 the arrow covers the middle row but not row 16, as the head narrows towards its
    // tip; 13 is the mirror of 50 in a picture 64 wide.
    EXPECT_GT(right.pixel(50, 32).a, 0.9f);
    EXPECT_LT(right.pixel(50, 16).a, 0.1f);
    EXPECT_GT(left.pixel(13, 32).a, 0.9f);
    EXPECT_LT(left.pixel(13, 16).a, 0.1f);
    EXPECT_GT(up.pixel(32, 13).a, 0.9f);
    EXPECT_LT(up.pixel(16, 13).a, 0.1f);
}

TEST(TextureRecipes, FromNameAndJson) {
    EXPECT_EQ(TextureRecipes::byName("icon/coin")->width(), 128);
    EXPECT_EQ(TextureRecipes::byName("icon/coin", 32)->width(), 32);
    EXPECT_TRUE(TextureRecipes::byName("detail/rock", 16).has_value());
    EXPECT_FALSE(TextureRecipes::byName("icon/teapot").has_value());

    std::string error;
    const auto checker = TextureRecipes::fromJson(
        nlohmann::json::parse(
            R"({"type": "checker", "colors": ["#000000", "#ffffff"], "cells": 2, "size": 4})"),
        error);
    ASSERT_TRUE(checker.has_value()) << error;
    EXPECT_EQ(checker->pixel(2, 0), Color::white());
    EXPECT_TRUE(TextureRecipes::fromJson(
        nlohmann::json::parse(R"({"type": "icon", "name": "lock", "size": 48})"), error));
    EXPECT_TRUE(TextureRecipes::fromJson(
        nlohmann::json::parse(R"({"type": "grass", "detail": true, "size": 16})"), error));

    // Each row pairs a JSON text with a part of the message it must give. The first is valid JSON
    // but a bare string, not an object.
    const std::pair<const char*, const char*> broken[] = {
        {R"("checker")", "expected an object"},
        {R"({"colors": []})", "'type'"},
        {R"({"type": "plaid"})", "unknown type 'plaid'"},
        {R"({"type": "flat", "colors": ["red"]})", "'colors[0]'"},
        {R"({"type": "checker", "colors": ["#000000"]})", "'colors' must list 2"},
        {R"({"type": "flat", "colors": ["#000000"], "size": 0})", "'size'"},
        {R"({"type": "noise", "colors": ["#808080"], "variation": "lots"})", "'variation'"},
        {R"({"type": "icon", "name": "teapot"})", "unknown icon name 'teapot'"},
        {R"({"type": "icon"})", "'name'"},
    };
    for (const auto& [text, expected] : broken) {
        // Cleared, or the message of the row before could satisfy the check.
        error.clear();
        EXPECT_FALSE(TextureRecipes::fromJson(nlohmann::json::parse(text), error).has_value()) << text;
        EXPECT_NE(error.find(expected), std::string::npos) << text << " gave: " << error;
    }
}

}  // namespace
