/*
 * Tests the step between the game's global state and the store: save calls write groups of Globals
 * fields, and load calls fill them again or apply defaults. Most tests set fields, save, overwrite
 * the fields and load, so that a matching value must have come from the store. Audio settings take
 * another path, since LoadSettings pushes them to the audio side and SaveSettings reads them from
 * there. Later tests look beneath the loads, at the stored text under a comma locale and at the
 * bytes of the file.
 */
#include "engine/core/Preferences.hpp"
#include "game/boot/Globals.hpp"
#include "game/save/SaveConstants.hpp"
#include "game/save/SaveHelper.hpp"
#include "game/save/SaveManager.hpp"
#include "game/save/StringEncryptor.hpp"
#include "tests/game/save/CommaLocale.hpp"
#include "tests/game/save/SaveStoreFixture.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace game {
namespace {

using SaveManagerTest = testing::SaveStoreTest;

TEST_F(SaveManagerTest, FirstRunLoadsEveryDefault) {
    // Values in memory that the loads must replace.
    Globals::levelStars.fill(3);
    Globals::levelBestTimes.fill(1.0f);
    Globals::availableCars.fill(true);
    Globals::totalCoins = 77;
    Globals::selectedCar = 4;
    Globals::sensitivity = 0.9f;
    Globals::appRated = true;

    SaveManager::LoadSettings();
    SaveManager::LoadCoins();
    SaveManager::LoadCars();
    SaveManager::LoadLevelStars();
    SaveManager::LoadSelectedCar();

    // With nothing stored, level zero starts at 0 while the others start at -1, so a new player
    // has one level open.
    EXPECT_EQ(Globals::levelStars[0], 0);
    for (std::size_t i = 1; i < Globals::levelStars.size(); ++i)
        EXPECT_EQ(Globals::levelStars[i], -1) << i;
    for (const float best : Globals::levelBestTimes)
        EXPECT_EQ(best, 9999.0f);
    for (const bool owned : Globals::availableCars)
        EXPECT_FALSE(owned);
    EXPECT_EQ(Globals::totalCoins, 0);
    EXPECT_EQ(Globals::selectedCar, 0);
    EXPECT_FLOAT_EQ(Globals::sensitivity, 0.5f);
    EXPECT_EQ(Globals::controlMode, Globals::ControlMode::TOUCH);
    EXPECT_FALSE(Globals::appRated);
    EXPECT_TRUE(SaveManager::LoadWillAuthGoogle());
    EXPECT_FALSE(SaveManager::LoadGDPRAccepted());
    EXPECT_EQ(SaveManager::LoadCoinsCollected(), 0);

    // The audio values LoadSettings pushed are the defaults: a save writes them back.
    SaveManager::SaveSettings();
    // The default passed here is the opposite of the expected value, so a missing entry would fail
    // instead of looking like a saved false.
    EXPECT_FALSE(SaveHelper::LoadBool(SaveConstants::musicMuted, true));
    EXPECT_EQ(SaveHelper::LoadString(SaveConstants::sfxVolume, ""), "0.85");
}

TEST_F(SaveManagerTest, EveryGroupComesBackAfterASave) {
    Globals::sensitivity = 0.75f;
    Globals::controlMode = Globals::ControlMode::TILT;
    Globals::appRated = true;
    Globals::availableCars = {true, false, true, false, true};
    for (std::size_t i = 0; i < Globals::levelStars.size(); ++i) {
        // Cycles through -1, 0, 1, 2 and 3, so each allowed star value is stored at several
        // indexes.
        Globals::levelStars[i] = static_cast<int>(i % 5) - 1;
        // Halves are exact as floats and short as text, which allows the whole array to be
        // compared for equality after the load.
        Globals::levelBestTimes[i] = 30.5f + static_cast<float>(i);
    }
    // The pattern gives level zero -1, which a load would raise to 0 and so break the array
    // comparison below.
    Globals::levelStars[0] = 2;
    Globals::selectedCar = 3;
    Globals::totalCoins = 1234;
    SaveManager::SaveSettings();
    SaveManager::SaveCars();
    SaveManager::SaveLevelStars();
    SaveManager::SaveSelectedCar();
    SaveManager::SaveCoins();
    SaveManager::SaveWillAuthGoogle(false);
    SaveManager::SaveGDPRAccepted(true);

    // These are copies, taken before the globals are overwritten; references would follow the
    // arrays and compare them with themselves.
    const auto stars = Globals::levelStars;
    const auto bests = Globals::levelBestTimes;
    // From here on the fields hold other values, so a load that left them alone would fail the
    // checks below.
    Globals::sensitivity = 0;
    Globals::appRated = false;
    Globals::availableCars.fill(false);
    Globals::levelStars.fill(0);
    Globals::levelBestTimes.fill(0);
    Globals::selectedCar = 0;
    Globals::totalCoins = 0;

    SaveManager::LoadSettings();
    SaveManager::LoadCars();
    SaveManager::LoadLevelStars();
    SaveManager::LoadSelectedCar();
    SaveManager::LoadCoins();
    EXPECT_FLOAT_EQ(Globals::sensitivity, 0.75f);
    EXPECT_EQ(Globals::controlMode, Globals::ControlMode::TILT);
    EXPECT_TRUE(Globals::appRated);
    EXPECT_EQ(Globals::availableCars, (std::array<bool, 5>{true, false, true, false, true}));
    EXPECT_EQ(Globals::levelStars, stars);
    EXPECT_EQ(Globals::levelBestTimes, bests);
    EXPECT_EQ(Globals::selectedCar, 3);
    EXPECT_EQ(Globals::totalCoins, 1234);
    EXPECT_FALSE(SaveManager::LoadWillAuthGoogle());
    EXPECT_TRUE(SaveManager::LoadGDPRAccepted());
}

TEST_F(SaveManagerTest, IndexedKeysAppendTheDecimalIndex) {
    Globals::levelStars[12] = 2;
    Globals::levelBestTimes[12] = 61.25f;
    Globals::availableCars[4] = true;
    SaveManager::SaveLevelStars();
    SaveManager::SaveCars();
    // The keys are spelled out instead of built from SaveConstants, so a changed prefix or index
    // format fails here; with such a change, entries already stored would no longer be found. The
    // fallback -9 is no valid star value and exposes a missing entry.
    EXPECT_EQ(SaveHelper::LoadInt("lvlsrr311112", -9), 2);
    EXPECT_EQ(SaveHelper::LoadString("cccerert4312", ""), "61.25");
    EXPECT_TRUE(SaveHelper::LoadBool("vbtg43663q4", false));
    // One past the last index must not be written: cars end at 4 and levels at 19.
    EXPECT_FALSE(SaveHelper::HasKey("vbtg43663q5"));
    EXPECT_FALSE(SaveHelper::HasKey("lvlsrr311120"));
}

TEST_F(SaveManagerTest, SettingsRestoreTheAudioValues) {
    // LoadSettings hands the stored mute flag and volume to the audio side; SaveSettings reads them back.
    SaveHelper::SaveBool(SaveConstants::musicMuted, true);
    SaveHelper::SaveFloat(SaveConstants::sfxVolume, 0.3f);
    SaveManager::LoadSettings();
    // With the store emptied, the values checked below can only come from the audio side.
    SaveHelper::DeleteAllKeys();
    SaveManager::SaveSettings();
    EXPECT_TRUE(SaveHelper::LoadBool(SaveConstants::musicMuted, false));
    EXPECT_FLOAT_EQ(SaveHelper::LoadFloat(SaveConstants::sfxVolume, 0.0f), 0.3f);
}

TEST_F(SaveManagerTest, LevelZeroIsRaisedToOpenOthersStayAsStored) {
    struct Case {
        int storedLevel0, storedLevel5;
        int level0, level5;
    };
    // Level zero ends at 0 for both -1 and -5, but a stored 3 is kept. Level five keeps its -1,
    // which shows that the raise applies to level zero alone.
    for (const Case& c : {Case{-1, -1, 0, -1}, Case{-5, 2, 0, 2}, Case{0, 0, 0, 0}, Case{3, 3, 3, 3}}) {
        SaveHelper::SaveInt(SaveConstants::levelStar + "0", c.storedLevel0);
        SaveHelper::SaveInt(SaveConstants::levelStar + "5", c.storedLevel5);
        SaveManager::LoadLevelStars();
        EXPECT_EQ(Globals::levelStars[0], c.level0) << "stored " << c.storedLevel0;
        EXPECT_EQ(Globals::levelStars[5], c.level5) << "stored " << c.storedLevel5;
    }
}

TEST_F(SaveManagerTest, AddCoinsStartsFromTheStoredBalance) {
    Globals::totalCoins = 1000;
    SaveManager::SaveCoins();
    Globals::totalCoins = 5000;  // changed in memory, never saved
    // The stored 1000 is reloaded before the add, giving 700; working from memory would give 4700.
    // Code that changes the coins in memory must therefore save them before calling AddCoins, or
    // the change is lost.
    SaveManager::AddCoins(-300);
    EXPECT_EQ(Globals::totalCoins, 700);
    EXPECT_EQ(SaveHelper::LoadInt(SaveConstants::totalCoins, 0), 700);
    // Starts from the 700 that the previous call stored, so AddCoins saves its result without a
    // separate SaveCoins.
    SaveManager::AddCoins(500);
    EXPECT_EQ(Globals::totalCoins, 1200);
}

TEST_F(SaveManagerTest, CoinsCollectedAddUpInTheStore) {
    SaveManager::AddAndSaveCoinsCollected(0);
    EXPECT_TRUE(SaveHelper::HasKey(SaveConstants::coinsCollected)) << "a first add of 0 creates the pair";
    EXPECT_EQ(SaveManager::LoadCoinsCollected(), 0);
    // Each add builds on the stored sum, 0 + 75 + 25, with no global field in between.
    SaveManager::AddAndSaveCoinsCollected(75);
    SaveManager::AddAndSaveCoinsCollected(25);
    EXPECT_EQ(SaveManager::LoadCoinsCollected(), 100);
}

TEST_F(SaveManagerTest, ResetDeletesEverythingAndSaveAllWritesTheFile) {
    Globals::totalCoins = 10;
    SaveManager::SaveCoins();
    SaveManager::SaveAllGameData();
    ASSERT_TRUE(std::filesystem::exists(preferencesFile));
    SaveManager::ResetGameData();
    SaveManager::LoadCoins();
    EXPECT_EQ(Globals::totalCoins, 0);
    // Still zero after LoadCoins, so loading a default does not write it to the store.
    EXPECT_EQ(engine::Preferences::store().size(), 0u);
}

TEST_F(SaveManagerTest, BestTimeUnderDecimalCommaLocaleIsStoredWithAPoint) {
    const std::string locale = testing::switchToCommaLocale(folder);
    if (locale.empty()) GTEST_SKIP() << "no decimal-comma locale available";
    char check[32];
    // Confirms that C number formatting really uses a comma now; otherwise the test would pass
    // without testing anything.
    std::snprintf(check, sizeof check, "%.2f", 45.12);
    ASSERT_STREQ(check, "45,12") << "the locale is in force";

    Globals::levelBestTimes[0] = 45.12f;
    Globals::sensitivity = 0.5f;
    SaveManager::SaveLevelStars();
    SaveManager::SaveSettings();
    Globals::levelBestTimes[0] = 0.0f;
    Globals::sensitivity = 0.0f;
    SaveManager::LoadLevelStars();
    SaveManager::LoadSettings();
    EXPECT_FLOAT_EQ(Globals::levelBestTimes[0], 45.12f);
    EXPECT_FLOAT_EQ(Globals::sensitivity, 0.5f);

    // Read below SaveHelper, because the loads above show only the number and not the form in
    // which it was written.
    const std::string stored =
        engine::Preferences::getString(StringEncryptor::EncryptStr(SaveConstants::yourBest + "0"));
    EXPECT_EQ(StringEncryptor::DecryptStr(stored), "45.12");
    testing::restoreClassicLocale();
}

TEST_F(SaveManagerTest, FileOnDiskHoldsNoReadableKeyOrValue) {
    Globals::sensitivity = 0.625f;
    Globals::appRated = true;
    Globals::availableCars = {true, true, false, false, true};
    for (std::size_t i = 0; i < Globals::levelStars.size(); ++i) {
        Globals::levelStars[i] = i < 4 ? 3 : -1;
        // The first four levels store 45.12, 46.12, 47.12 and 48.12, and the rest store the unset
        // time 9999; the search list below holds each of these texts.
        Globals::levelBestTimes[i] = i < 4 ? 45.12f + static_cast<float>(i) : 9999.0f;
    }
    Globals::selectedCar = 2;
    Globals::totalCoins = 73519;
    SaveManager::SaveSettings();
    SaveManager::SaveCars();
    SaveManager::SaveLevelStars();
    SaveManager::SaveSelectedCar();
    SaveManager::SaveCoins();
    // Takes the stored 73519 to 72519, so both the replaced and the current balance are searched
    // for.
    SaveManager::AddCoins(-1000);
    SaveManager::SaveWillAuthGoogle(true);
    SaveManager::SaveGDPRAccepted(false);
    SaveManager::AddAndSaveCoinsCollected(86420);
    // The saves so far need not have reached the disk, so the store is written out before the file
    // is read.
    engine::Preferences::save();

    std::ifstream in(preferencesFile, std::ios::binary);
    std::stringstream contents;
    contents << in.rdbuf();
    const std::string file = contents.str();
    ASSERT_FALSE(file.empty());
    // The stored texts round-trip, so the file does hold the values...
    EXPECT_EQ(SaveHelper::LoadInt(SaveConstants::totalCoins, 0), 72519);

    std::vector<std::string> readable = {
        SaveConstants::sensitivity, SaveConstants::controlMode, SaveConstants::totalCoins,
        SaveConstants::yourBest, SaveConstants::willAuthGoogle, SaveConstants::hasRatedApp,
        SaveConstants::carAvail, SaveConstants::selectedCar, SaveConstants::musicMuted,
        SaveConstants::sfxVolume, SaveConstants::gdprAccepted, SaveConstants::levelStar,
        SaveConstants::coinsCollected, SaveConstants::clipSize, SaveConstants::trackAvail,
        // ...but none of the value texts that were saved.
        "0.625", "True", "False", "45.12", "46.12", "47.12", "48.12", "9999", "73519", "72519", "86420",
        "0.85"};
    // The search matches substrings, so an indexed prefix without its number covers the keys of
    // all its levels or cars.
    for (const std::string& text : readable) {
        EXPECT_EQ(file.find(text), std::string::npos) << "readable in the file: " << text;
    }
}

}  // namespace
}  // namespace game
