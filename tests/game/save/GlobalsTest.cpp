#include "game/boot/Globals.hpp"

#include <gtest/gtest.h>

#include "tests/support/GameState.hpp"

namespace game {
namespace {

// Start values of the process. The fixture puts back what the process started with (taken before any
// test ran), so this reads the fields' own start values in whatever order the tests run.
class GlobalsAtStart : public ::testing::Test {
  protected:
    void SetUp() override { testsupport::resetGameState(); }
};

TEST_F(GlobalsAtStart, StartsWithTheValuesOfAppStart) {
    EXPECT_EQ(Globals::levelStars.size(), 20u);
    EXPECT_EQ(Globals::levelStars[0], 0);
    for (std::size_t i = 1; i < Globals::levelStars.size(); ++i)
        EXPECT_EQ(Globals::levelStars[i], -1) << i;
    EXPECT_EQ(Globals::levelBestTimes.size(), 20u);
    for (const float best : Globals::levelBestTimes)
        EXPECT_EQ(best, 0.0f);
    EXPECT_EQ(Globals::availableCars.size(), 5u);
    for (const bool owned : Globals::availableCars)
        EXPECT_FALSE(owned);
    EXPECT_EQ(Globals::coinMultiplier, 1);
    EXPECT_EQ(Globals::totalCoins, 0);
    EXPECT_EQ(Globals::controlMode, Globals::ControlMode::TILT);
    EXPECT_EQ(static_cast<int>(Globals::ControlMode::TOUCH), 1);
    EXPECT_FALSE(Globals::hasNotch);
    EXPECT_TRUE(Globals::levelToggleTriggers.empty());
    EXPECT_TRUE(Globals::sceneToLoad.empty());
    EXPECT_FALSE(Globals::leaderBoardID_Android.empty());
}

}  // namespace
}  // namespace game
