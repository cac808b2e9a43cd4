#include "game/save/StringEncryptor.hpp"
#include "game/save/XOREncryptionDecryption.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace game {
namespace {

// A copy of the scrambler's alphabet: if the code's value changes, every existing save is lost.
constexpr std::string_view kAlphabet = "PKCEek-8JBcIyUDr9isQNnOz42G0FgL6HYpaum1Vlf5XwAdhMt_Sobv73WTxjZqR.";
constexpr std::string_view kKey = "keyabcxyz";

TEST(StringEncryptor, ScrambledTextsArePinned) {
    // Stored saves depend on these exact texts; a change of alphabet or keys must fail here.
    struct Case {
        std::string_view plain, primary, control;
    };
    for (const Case& c : {Case{"bbbfdt5445", "PW-VPt-VPfc8NKsX9mOh", "eYcEPZChJ2cz4nG84kG8"},
                          Case{"lvlsrr311112", "eiC7e2CxJKc69fs79WOR9tOS", "PfCSekcEeicr4UG042Gz9bOR"},
                          Case{"True", "ytCVeb-S", "9B-EefCX"}, Case{"45.12", "NtOENYOE4K", "4BsVNUOxNi"},
                          Case{"-1", "NUsS", "9ms7"}}) {
        EXPECT_EQ(StringEncryptor::EncryptStr(c.plain), c.primary) << c.plain;
        EXPECT_EQ(StringEncryptor::EncryptStrControl(c.plain), c.control) << c.plain;
        EXPECT_EQ(StringEncryptor::DecryptStr(c.primary), c.plain);
        EXPECT_EQ(StringEncryptor::DecryptStrControl(c.control), c.plain);
    }
}

TEST(StringEncryptor, EmptyTextStaysEmpty) {
    EXPECT_EQ(StringEncryptor::EncryptStr(""), "");
    EXPECT_EQ(StringEncryptor::DecryptStr(""), "");
    EXPECT_EQ(StringEncryptor::EncryptStrControl(""), "");
    EXPECT_EQ(StringEncryptor::DecryptStrControl(""), "");
}

TEST(XOREncryptionDecryption, EveryAsciiTextRoundTripsAtTwiceTheLengthOverTheFirst64Characters) {
    std::string all;
    for (int c = 0; c < 128; ++c)
        all += static_cast<char>(c);
    for (const std::string_view key : {kKey, std::string_view("zzzzzzzzz"), std::string_view("aaaaaaaaa")}) {
        for (std::size_t length : {1u, 2u, 9u, 10u, 128u}) {
            for (std::size_t start = 0; start + length <= all.size(); start += 7) {
                const std::string plain = all.substr(start, length);
                const std::string scrambled = XOREncryptionDecryption::Encode(plain, key);
                ASSERT_EQ(scrambled.size(), 2 * plain.size());
                for (const char c : scrambled) {
                    const auto at = kAlphabet.find(c);
                    ASSERT_NE(at, std::string_view::npos);
                    ASSERT_LT(at, 64u) << "the 65th character is never produced";
                }
                ASSERT_EQ(XOREncryptionDecryption::Decode(scrambled, key), plain);
            }
        }
    }
}

TEST(XOREncryptionDecryption, KeyWrapsAfterNineUnits) {
    // Two keys that differ only in key[0]: the scrambles differ exactly at units 0, 9 and 18.
    const std::string plain = "abcdefghijklmnopqrs";
    const std::string one = XOREncryptionDecryption::Encode(plain, "keyabcxyz");
    const std::string other = XOREncryptionDecryption::Encode(plain, "qeyabcxyz");
    ASSERT_EQ(one.size(), other.size());
    for (std::size_t unit = 0; unit < plain.size(); ++unit) {
        const bool differs = one.substr(2 * unit, 2) != other.substr(2 * unit, 2);
        EXPECT_EQ(differs, unit % 9 == 0) << "unit " << unit;
    }
}

TEST(XOREncryptionDecryption, OddLastCharacterIsIgnored) {
    const std::string scrambled = XOREncryptionDecryption::Encode("abc", kKey);
    EXPECT_EQ(XOREncryptionDecryption::Decode(scrambled + "P", kKey), "abc");
    EXPECT_EQ(XOREncryptionDecryption::Decode(scrambled.substr(0, 5), kKey), "ab");
    EXPECT_EQ(XOREncryptionDecryption::Decode("P", kKey), "");
}

TEST(XOREncryptionDecryption, UnknownCharactersAndPositionsBelowTheirCounterReadAsNibbleZero) {
    // 'P' and 'K' are alphabet positions 0 and 1: at counters 0 and 1 both give nibble 0, and so do
    // characters outside the alphabet.
    const std::string zero = XOREncryptionDecryption::Decode("PK", kKey);
    ASSERT_EQ(zero.size(), 1u);
    EXPECT_EQ(XOREncryptionDecryption::Decode("!?", kKey), zero);
    EXPECT_EQ(XOREncryptionDecryption::Decode("P?", kKey), zero);
    // Counters 2 and 3: position 1 ('K') is below counter 2 and position 2 ('C') below counter 3.
    EXPECT_EQ(XOREncryptionDecryption::Decode("PKKC", kKey), XOREncryptionDecryption::Decode("PK!!", kKey));
    // The counter is subtracted and the rest truncated: position 5 at counter 0 reads like position 4.
    EXPECT_EQ(XOREncryptionDecryption::Decode("kK", kKey), XOREncryptionDecryption::Decode("eK", kKey));
}

}  // namespace
}  // namespace game
