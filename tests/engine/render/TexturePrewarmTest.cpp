/*
 * Checks that a prewarm object makes pictures in the background and hands each out once. take is
 * asked by name and returns nothing while a picture is not ready, once it is taken or when the
 * name has no recipe, so the tests poll it; takeAny empties what is left. Pictures are compared
 * byte for byte with what TextureRecipes makes for the same name.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/render/TexturePrewarm.hpp"
#include "engine/render/TextureRecipes.hpp"

using engine::TexturePrewarm;
using engine::TextureRecipes;

TEST(TexturePrewarm, MakesTheRecipePicturesOnceEach) {
    TexturePrewarm prewarm;
    // The last name made: once it is there, every name before it is too.
    const auto names = TexturePrewarm::usualNames();
    ASSERT_FALSE(names.empty());
    std::optional<engine::Image> last;
    // Up to 2000 tries 5 ms apart: about ten seconds before the test gives up.
    for (int i = 0; i < 2000 && !last; ++i) {
        last = prewarm.take(names.back());
        if (!last) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(last) << names.back() << " was never made";
    EXPECT_EQ(last->bytes(), TextureRecipes::byName(names.back())->bytes());
    EXPECT_FALSE(prewarm.take(names.back())) << "handed out twice";

    const auto grass = prewarm.take("grass");
    ASSERT_TRUE(grass);
    EXPECT_EQ(grass->bytes(), TextureRecipes::byName("grass")->bytes());
    EXPECT_FALSE(prewarm.take("no such recipe"));
    int left = 0;
    while (prewarm.takeAny())
        ++left;
    // Two were taken by name, the last one and "grass"; the unknown name took nothing.
    EXPECT_EQ(left, int(names.size()) - 2);
}

// There is no assertion: the test passes if the three destructors return.
TEST(TexturePrewarm, StopsEarlyWhenDroppedAtOnce) {
    // Dropped while still making: it waits for the picture in hand and leaves the rest.
    for (int i = 0; i < 3; ++i)
        TexturePrewarm prewarm;
}

namespace {
std::optional<engine::Image> waitFor(TexturePrewarm& prewarm, const std::string& name) {
    for (int i = 0; i < 2000; ++i) {
        if (auto picture = prewarm.take(name)) return picture;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return std::nullopt;
}
}  // namespace

TEST(TexturePrewarm, MakesNamesAddedAfterItsFirstOnesAreDone) {
    TexturePrewarm prewarm({"particle"});
    ASSERT_TRUE(waitFor(prewarm, "particle"));
    // Its thread has nothing left by now: the added names start another.
    prewarm.add({"icon/coin", "icon/coin", "no such recipe"});
    const auto coin = waitFor(prewarm, "icon/coin");
    ASSERT_TRUE(coin);
    EXPECT_EQ(coin->bytes(), TextureRecipes::byName("icon/coin")->bytes());
    EXPECT_FALSE(prewarm.take("icon/coin")) << "a name asked for twice was made twice";
    // The repeated name and the unknown one leave nothing behind.
    EXPECT_FALSE(prewarm.takeAny());
}

TEST(TexturePrewarm, TheMenuAndDrivingSetsHoldEveryUsualNameOnce) {
    std::vector<std::string> both = TexturePrewarm::menuNames();
    for (const std::string& name : TexturePrewarm::drivingNames())
        both.push_back(name);
    std::vector<std::string> usual = TexturePrewarm::usualNames();
    // Sorting both makes the comparison one of contents and counts, not of order; a name in both
    // sets would show up as an extra entry.
    std::sort(both.begin(), both.end());
    std::sort(usual.begin(), usual.end());
    EXPECT_EQ(both, usual);
    // Needs the sorted list, where equal names stand side by side.
    EXPECT_EQ(std::adjacent_find(usual.begin(), usual.end()), usual.end());
    for (const std::string& icon : TextureRecipes::iconNames())
        EXPECT_TRUE(std::binary_search(usual.begin(), usual.end(), "icon/" + icon)) << icon;
    // The menu's own ground is made ahead of it.
    const auto menu = TexturePrewarm::menuNames();
    for (const char* name : {"grass", "dirt"})
        EXPECT_NE(std::find(menu.begin(), menu.end(), name), menu.end()) << name;
}
