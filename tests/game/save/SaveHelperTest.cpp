/*
 * Exercises the layer that turns typed values into text and keeps each text twice, scrambled in
 * two different ways under two different keys. A value counts as present only if both copies exist
 * and unscramble to the same text; otherwise the caller's default is returned. Several tests reach
 * below SaveHelper into engine::Preferences to remove or replace one copy. Parsing comes after
 * that agreement, so an agreed text can still load as the default for one type and as a value for
 * another.
 */
#include "engine/core/Preferences.hpp"
#include "game/save/SaveConstants.hpp"
#include "game/save/SaveHelper.hpp"
#include "game/save/StringEncryptor.hpp"
#include "tests/game/save/SaveStoreFixture.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace game {
namespace {

using SaveHelperTest = testing::SaveStoreTest;

const std::string kKey = SaveConstants::totalCoins;

TEST_F(SaveHelperTest, MissingValuesLoadTheirDefaults) {
    EXPECT_FALSE(SaveHelper::HasKey(kKey));
    EXPECT_EQ(SaveHelper::LoadInt(kKey, -7), -7);
    EXPECT_FLOAT_EQ(SaveHelper::LoadFloat(kKey, 0.85f), 0.85f);
    // Asked with both defaults, because a load that returned a fixed bool would pass one of the
    // two lines.
    EXPECT_TRUE(SaveHelper::LoadBool(kKey, true));
    EXPECT_FALSE(SaveHelper::LoadBool(kKey, false));
    EXPECT_EQ(SaveHelper::LoadString(kKey, "none"), "none");
}

TEST_F(SaveHelperTest, ValuesComeBackUnderTheirKey) {
    SaveHelper::SaveInt("intKey", -1);
    SaveHelper::SaveFloat("floatKey", 45.123456f);
    SaveHelper::SaveBool("trueKey", true);
    SaveHelper::SaveBool("falseKey", false);
    SaveHelper::SaveString("textKey", "any text, 7 bit");
    EXPECT_EQ(SaveHelper::LoadInt("intKey", 0), -1);
    // Only seven significant digits survive.
    EXPECT_EQ(SaveHelper::LoadString("floatKey", ""), "45.12346");
    EXPECT_FLOAT_EQ(SaveHelper::LoadFloat("floatKey", 0.0f), 45.12346f);
    // An exact comparison is needed here: floats near 45 lie about 4e-6 apart, so the two values
    // are neighbours and EXPECT_FLOAT_EQ would treat them as equal.
    EXPECT_NE(SaveHelper::LoadFloat("floatKey", 0.0f), 45.123456f);
    EXPECT_TRUE(SaveHelper::LoadBool("trueKey", false));
    EXPECT_FALSE(SaveHelper::LoadBool("falseKey", true));
    EXPECT_EQ(SaveHelper::LoadString("textKey", ""), "any text, 7 bit");
    // Typed values share one text form, so a saved bool can be read as a string.
    EXPECT_EQ(SaveHelper::LoadString("trueKey", ""), "True");
    EXPECT_EQ(SaveHelper::LoadString("falseKey", ""), "False");

    SaveHelper::SaveInt("intKey", 12);
    EXPECT_EQ(SaveHelper::LoadInt("intKey", 0), 12) << "a second save overwrites the pair";
}

TEST_F(SaveHelperTest, EntriesAreStoredScrambledTwice) {
    SaveHelper::SaveInt(kKey, 73519);
    const std::string primaryKey = StringEncryptor::EncryptStr(kKey);
    const std::string controlKey = StringEncryptor::EncryptStrControl(kKey);
    // The plain key name must not appear in the store, only its two scrambled forms.
    EXPECT_FALSE(engine::Preferences::hasKey(kKey));
    ASSERT_TRUE(engine::Preferences::hasKey(primaryKey));
    ASSERT_TRUE(engine::Preferences::hasKey(controlKey));
    // Comparing with a fresh scramble works because the same input gives the same output, which
    // finding an entry by its scrambled key also relies on.
    EXPECT_EQ(engine::Preferences::getString(primaryKey), StringEncryptor::EncryptStr("73519"));
    EXPECT_EQ(engine::Preferences::getString(controlKey), StringEncryptor::EncryptStrControl("73519"));
}

TEST_F(SaveHelperTest, OneMissingCopyMakesTheValueLoadAsDefault) {
    for (const bool dropPrimary : {true, false}) {
        // Saving again at the start of each round restores the copy that the previous round
        // deleted, so exactly one copy is missing each time.
        SaveHelper::SaveInt(kKey, 500);
        ASSERT_TRUE(SaveHelper::HasKey(kKey));
        engine::Preferences::deleteKey(dropPrimary ? StringEncryptor::EncryptStr(kKey)
                                                   : StringEncryptor::EncryptStrControl(kKey));
        EXPECT_FALSE(SaveHelper::HasKey(kKey)) << "primary dropped: " << dropPrimary;
        EXPECT_EQ(SaveHelper::LoadInt(kKey, 3), 3) << "primary dropped: " << dropPrimary;
        EXPECT_EQ(SaveHelper::LoadString(kKey, "default"), "default");
    }
}

TEST_F(SaveHelperTest, DisagreeingCopiesLoadAsDefaultEvenIfEachWouldParse) {
    SaveHelper::SaveInt(kKey, 500);
    // The replacement is a correctly scrambled 501 beside a primary copy of 500. Neither copy
    // wins, and the load gives 3, which is neither number.
    engine::Preferences::setString(StringEncryptor::EncryptStrControl(kKey),
                                   StringEncryptor::EncryptStrControl("501"));
    EXPECT_FALSE(SaveHelper::HasKey(kKey));
    EXPECT_EQ(SaveHelper::LoadInt(kKey, 3), 3);

    // The comparison is exact: "True" and "true" both parse as true but disagree.
    SaveHelper::SaveBool(kKey, true);
    engine::Preferences::setString(StringEncryptor::EncryptStrControl(kKey),
                                   StringEncryptor::EncryptStrControl("true"));
    // Both texts would parse as true, so the default false shows that the disagreement was noticed
    // before parsing.
    EXPECT_FALSE(SaveHelper::LoadBool(kKey, false));

    // A copy scrambled under the wrong key unscrambles to another text.
    SaveHelper::SaveInt(kKey, 500);
    // The text 500 is the same in both copies, but this one was made with the primary scramble and
    // is read with the control one.
    engine::Preferences::setString(StringEncryptor::EncryptStrControl(kKey),
                                   StringEncryptor::EncryptStr("500"));
    EXPECT_EQ(SaveHelper::LoadInt(kKey, 3), 3);

    // A damaged text that is not a scramble at all.
    engine::Preferences::setString(StringEncryptor::EncryptStr(kKey), "#~ not a scramble ~#");
    EXPECT_EQ(SaveHelper::LoadInt(kKey, 3), 3);
}

TEST_F(SaveHelperTest, AgreedTextsThatDoNotParseLoadAsDefault) {
    struct Case {
        const char* text;
        int asInt;
        float asFloat;
        bool asBool;
    };
    // Defaults: int 3, float 0.25, bool false.
    for (const Case& c :
         {Case{"abc", 3, 0.25f, false}, Case{"", 3, 0.25f, false}, Case{"1.5", 3, 1.5f, false},
          Case{" 42 ", 42, 42.0f, false}, Case{"true", 3, 0.25f, true}, Case{"TRUE", 3, 0.25f, true},
          Case{"False", 3, 0.25f, false}, Case{"1", 1, 1.0f, false}, Case{"45,12", 3, 4512.0f, false}}) {
        // SaveString writes both copies, so they agree and only the parse decides. "1.5" gives the
        // int default 3 but the float 1.5, and "45,12" gives the int default but the float 4512.
        SaveHelper::SaveString(kKey, c.text);
        // HasKey reports presence and agreement, not whether the text parses, so it holds even for
        // the empty text.
        ASSERT_TRUE(SaveHelper::HasKey(kKey)) << c.text;
        EXPECT_EQ(SaveHelper::LoadInt(kKey, 3), c.asInt) << '"' << c.text << '"';
        EXPECT_FLOAT_EQ(SaveHelper::LoadFloat(kKey, 0.25f), c.asFloat) << '"' << c.text << '"';
        EXPECT_EQ(SaveHelper::LoadBool(kKey, false), c.asBool) << '"' << c.text << '"';
    }
}

TEST_F(SaveHelperTest, EveryKeyNameScramblesToItsOwnPreferenceKeys) {
    std::vector<std::string> names = {
        SaveConstants::clipSize,      SaveConstants::fireRate,       SaveConstants::sensitivity,
        SaveConstants::controlMode,   SaveConstants::totalCoins,     SaveConstants::totalGems,
        SaveConstants::hasSemiAuto,   SaveConstants::hasDoubleCoin,  SaveConstants::hasLevel2,
        SaveConstants::hasNoKick,     SaveConstants::willAuthGoogle, SaveConstants::hasRatedApp,
        SaveConstants::trackAvail,    SaveConstants::selectedCar,    SaveConstants::musicMuted,
        SaveConstants::musicVolume,   SaveConstants::sfxVolume,      SaveConstants::gdprAccepted,
        SaveConstants::coinsCollected};
    for (int i = 0; i < 5; ++i)
        names.push_back(SaveConstants::carAvail + std::to_string(i));
    // Covers the indexed names for twenty levels, as the five slots above do for the cars.
    for (int i = 0; i < 20; ++i) {
        names.push_back(SaveConstants::levelStar + std::to_string(i));
        names.push_back(SaveConstants::yourBest + std::to_string(i));
    }
    std::set<std::string> scrambled;
    for (const std::string& name : names) {
        scrambled.insert(StringEncryptor::EncryptStr(name));
        scrambled.insert(StringEncryptor::EncryptStrControl(name));
    }
    // The set drops duplicates, so any collision lowers its size. The 19 plain names, 5 car names
    // and 40 level names make 64, which must give 128 different keys. Two names sharing a key
    // would overwrite each other's value.
    EXPECT_EQ(scrambled.size(), 2 * names.size());
}

TEST_F(SaveHelperTest, DeleteAllKeysEmptiesTheStore) {
    SaveHelper::SaveInt(kKey, 5);
    // Written directly to the store, without a scrambled pair, to show that the deletion also
    // reaches entries SaveHelper did not create.
    engine::Preferences::setInt("LevelID", 2);
    SaveHelper::DeleteAllKeys();
    EXPECT_FALSE(SaveHelper::HasKey(kKey));
    EXPECT_FALSE(engine::Preferences::hasKey("LevelID"));
}

}  // namespace
}  // namespace game
