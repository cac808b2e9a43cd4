/*
 * Checks that a stored value which parses but lies outside its allowed range is replaced by its
 * default and logged once, and that coin sums stop at their limits. A table pairs each bad text
 * with the load that reads it and a test for the default. The values are saved through SaveHelper,
 * so both copies agree and it is the range check that rejects them. Warnings are counted in the
 * engine log, which is cleared before each load.
 */
#include "engine/core/Log.hpp"
#include "game/boot/Globals.hpp"
#include "game/core/AudioManager.hpp"
#include "game/save/SaveConstants.hpp"
#include "game/save/SaveHelper.hpp"
#include "game/save/SaveManager.hpp"
#include "tests/game/save/SaveStoreFixture.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <string>

namespace game {
namespace {

using SaveRangeTest = testing::SaveStoreTest;

// Counts warnings whose text begins with "Save:". Calling rfind with position 0 can match only at
// the very start, and each true condition adds one to the sum.
int warningCount() {
    int n = 0;
    for (const auto& e : engine::Log::entries())
        n += e.level == engine::Log::Level::Warning && e.text.rfind("Save:", 0) == 0;
    return n;
}

// One row per kind of stored value: a value out of its range loads as the default, with one warning,
// and a value at the edge of its range is kept.
TEST_F(SaveRangeTest, EveryValueOutsideItsRangeLoadsAsItsDefaultWithOneWarning) {
    struct Case {
        const char* what;
        std::string key;
        std::string stored;  // the text both copies hold
        std::function<void()> load;
        // Run once, after load and before the warnings are counted. The collected coins depend on
        // this: their load is empty, because LoadCoinsCollected returns its value instead of
        // filling a global, so the read and its warning happen here.
        std::function<bool()> holdsDefault;
    };
    auto coins = [] { SaveManager::LoadCoins(); };
    auto stars = [] { SaveManager::LoadLevelStars(); };
    auto settings = [] { SaveManager::LoadSettings(); };
    auto car = [] { SaveManager::LoadSelectedCar(); };
    auto volume = [] { return SingletonComponent<AudioManager>::Instance()->SfxVolume() == 0.85f; };
    const std::string star5 = SaveConstants::levelStar + "5", best5 = SaveConstants::yourBest + "5";
    const Case cases[] = {
        {"negative coins", SaveConstants::totalCoins, "-2147483648", coins,
         [] { return Globals::totalCoins == 0; }},
        {"stars above 3", star5, "99", stars, [] { return Globals::levelStars[5] == -1; }},
        {"stars below -1", star5, "-2", stars, [] { return Globals::levelStars[5] == -1; }},
        {"best time NaN", best5, "NaN", stars, [] { return Globals::levelBestTimes[5] == 9999.0f; }},
        {"best time infinite", best5, "Infinity", stars,
         [] { return Globals::levelBestTimes[5] == 9999.0f; }},
        {"best time below 0", best5, "-1", stars, [] { return Globals::levelBestTimes[5] == 9999.0f; }},
        {"volume NaN", SaveConstants::sfxVolume, "NaN", settings, volume},
        {"volume above 1", SaveConstants::sfxVolume, "5", settings, volume},
        {"volume below 0", SaveConstants::sfxVolume, "-0.5", settings, volume},
        {"sensitivity infinite", SaveConstants::sensitivity, "-Infinity", settings,
         [] { return Globals::sensitivity == 0.5f; }},
        {"control mode beyond the enumeration", SaveConstants::controlMode, "7", settings,
         [] { return Globals::controlMode == Globals::ControlMode::TOUCH; }},
        {"selected truck beyond the slots", SaveConstants::selectedCar, "5", car,
         [] { return Globals::selectedCar == 0; }},
        {"negative collected coins", SaveConstants::coinsCollected, "-3", [] {},
         [] { return SaveManager::LoadCoinsCollected() == 0; }},
    };
    for (const Case& c : cases) {
        // Each row starts with an empty store, so the bad text is the only entry. The same load
        // also reads keys that are now missing, and the count of exactly one shows that a missing
        // value gives no warning.
        SaveHelper::DeleteAllKeys();
        SaveHelper::SaveString(c.key, c.stored);
        engine::Log::clear();
        c.load();
        EXPECT_TRUE(c.holdsDefault()) << c.what;
        EXPECT_EQ(warningCount(), 1) << c.what;
        for (const auto& e : engine::Log::entries()) {
            if (e.text.rfind("Save:", 0) == 0) {
                // The warning must quote the rejected text, so that the log shows what was stored.
                EXPECT_NE(e.text.find(c.stored), std::string::npos) << e.text;
            }
        }
    }

    // The edges of each range are values a player can have.
    SaveHelper::DeleteAllKeys();
    SaveHelper::SaveInt(SaveConstants::totalCoins, INT_MAX);
    SaveHelper::SaveInt(star5, 3);
    SaveHelper::SaveFloat(best5, 0.0f);
    SaveHelper::SaveFloat(SaveConstants::sfxVolume, 1.0f);
    // Zero is TILT while the default is TOUCH, so the check below tells a kept value from a
    // replaced one.
    SaveHelper::SaveInt(SaveConstants::controlMode, 0);
    // Index 4 is the last of the five car slots, next to the rejected 5 in the table.
    SaveHelper::SaveInt(SaveConstants::selectedCar, 4);
    engine::Log::clear();
    SaveManager::LoadCoins();
    SaveManager::LoadLevelStars();
    SaveManager::LoadSettings();
    SaveManager::LoadSelectedCar();
    EXPECT_EQ(warningCount(), 0);
    EXPECT_EQ(Globals::totalCoins, INT_MAX);
    EXPECT_EQ(Globals::levelStars[5], 3);
    EXPECT_EQ(Globals::levelBestTimes[5], 0.0f);
    EXPECT_EQ(SingletonComponent<AudioManager>::Instance()->SfxVolume(), 1.0f);
    EXPECT_EQ(Globals::controlMode, Globals::ControlMode::TILT);
    EXPECT_EQ(Globals::selectedCar, 4);
}

TEST_F(SaveRangeTest, CoinAddsSaturateInsteadOfOverflowing) {
    SaveHelper::SaveInt(SaveConstants::totalCoins, INT_MAX - 10);
    // Only 10 below the maximum, so adding 500 stops at INT_MAX; a plain int addition would
    // overflow.
    SaveManager::AddCoins(500);
    EXPECT_EQ(Globals::totalCoins, INT_MAX);
    EXPECT_EQ(SaveHelper::LoadInt(SaveConstants::totalCoins, 0), INT_MAX);
    // INT_MAX plus INT_MIN is -1, just below zero, so the balance is held at 0.
    SaveManager::AddCoins(INT_MIN);
    EXPECT_EQ(Globals::totalCoins, 0) << "a price larger than the balance leaves nothing, not a debt";

    SaveHelper::SaveInt(SaveConstants::coinsCollected, INT_MAX);
    // The collected total has its own sum in the store and needs the same upper limit.
    SaveManager::AddAndSaveCoinsCollected(INT_MAX);
    EXPECT_EQ(SaveManager::LoadCoinsCollected(), INT_MAX);
}

TEST_F(SaveRangeTest, AReplacedVolumeIsNotSavedBack) {
    SaveHelper::SaveString(SaveConstants::sfxVolume, "NaN");
    SaveManager::LoadSettings();
    // Writes the volume the audio side holds after the load, which is the default and not the NaN,
    // so the bad text is gone from the store after one load and save.
    SaveManager::SaveSettings();
    EXPECT_EQ(SaveHelper::LoadString(SaveConstants::sfxVolume, ""), "0.85");
}

}  // namespace
}  // namespace game
