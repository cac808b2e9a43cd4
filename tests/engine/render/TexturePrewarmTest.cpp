#include <gtest/gtest.h>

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
    EXPECT_EQ(left, int(names.size()) - 2);
}

TEST(TexturePrewarm, StopsEarlyWhenDroppedAtOnce) {
    // Dropped while still making: it waits for the picture in hand and leaves the rest.
    for (int i = 0; i < 3; ++i)
        TexturePrewarm prewarm;
}
