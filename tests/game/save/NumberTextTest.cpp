/*
 * Pins the exact text that NumberText writes for floats, ints and bools, and which texts it
 * accepts when reading them back. Formatting is compared character for character, while a parse
 * yields an optional that is empty for a refused text. The round-trip tests feed one direction
 * into the other, and the last test repeats typical cases under a locale whose decimal mark is a
 * comma, because neither direction may depend on the process locale.
 */
#include "game/save/NumberText.hpp"
#include "tests/game/save/CommaLocale.hpp"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

namespace game {
namespace {

TEST(NumberText, FloatsInGeneralFormatWithSevenSignificantDigits) {
    struct Case {
        float value;
        const char* text;
    };
    // Exponent form starts once the decimal exponent reaches seven or falls below -4: 1234567 has
    // exponent 6 and stays plain, 12345678 has exponent 7 and is rounded to 1.234568E+07. At the
    // small end 0.0001 stays plain and 1e-5 becomes 1E-05, with at least two exponent digits.
    for (const Case& c :
         {Case{9999.0f, "9999"}, Case{45.123456f, "45.12346"}, Case{45.12f, "45.12"}, Case{0.5f, "0.5"},
          Case{0.85f, "0.85"}, Case{0.0f, "0"}, Case{-1.5f, "-1.5"}, Case{1234567.0f, "1234567"},
          Case{12345678.0f, "1.234568E+07"}, Case{1e10f, "1E+10"}, Case{0.0001f, "0.0001"},
          Case{1e-5f, "1E-05"}, Case{-2.5e-7f, "-2.5E-07"}, Case{3.4e38f, "3.4E+38"}}) {
        EXPECT_EQ(NumberText::formatFloat(c.value), c.text) << c.value;
    }
}

TEST(NumberText, FloatTextsReadBack) {
    struct Case {
        const char* text;
        std::optional<float> value;
    };
    // Commas are dropped only between digits before the point, so "1,234.5" reads as 1234.5, while
    // ",5" and "1.5,0" are refused. Blanks are accepted around the number but not inside it.
    for (const Case& c : {Case{"45.12", 45.12f}, Case{"  45.12\t", 45.12f}, Case{"+3", 3.0f},
                          Case{"-0.5", -0.5f}, Case{".5", 0.5f}, Case{"5.", 5.0f}, Case{"1,234.5", 1234.5f},
                          Case{"1E+10", 1e10f}, Case{"1e-05", 1e-5f}, Case{"2E3", 2000.0f},
                          // A decimal-comma text reads with the comma as a group separator.
                          Case{"45,12", 4512.0f}, Case{"", std::nullopt}, Case{"  ", std::nullopt},
                          Case{"abc", std::nullopt}, Case{"1.2.3", std::nullopt}, Case{"1e", std::nullopt},
                          Case{",5", std::nullopt}, Case{"1.5,0", std::nullopt}, Case{"- 1", std::nullopt},
                          Case{"1 2", std::nullopt}, Case{"0x10", std::nullopt}, Case{".", std::nullopt}}) {
        const std::optional<float> parsed = NumberText::parseFloat(c.text);
        // Presence is compared first, so the value check below dereferences the optionals only
        // when both hold a number.
        EXPECT_EQ(parsed.has_value(), c.value.has_value()) << '"' << c.text << '"';
        if (parsed && c.value) {
            EXPECT_FLOAT_EQ(*parsed, *c.value) << c.text;
        }
    }
}

TEST(NumberText, FloatsRoundTripToSevenSignificantDigits) {
    for (const float value : {45.123456f, 9999.0f, 0.85f, -123.456789f, 1e-12f, 7.654321e20f}) {
        const std::optional<float> back = NumberText::parseFloat(NumberText::formatFloat(value));
        ASSERT_TRUE(back.has_value());
        // Texts are compared rather than floats, since rounding can move the value: 45.123456f is
        // written as "45.12346" and reads back as a neighbouring float that formats the same.
        EXPECT_EQ(NumberText::formatFloat(*back), NumberText::formatFloat(value));
        // Rounding to seven digits shifts a value by at most about 5e-7 of its size, which the
        // relative tolerance of 1e-6 covers for tiny and huge values alike.
        EXPECT_NEAR(*back, value, std::fabs(value) * 1e-6f);
    }
    // NaN compares unequal even to itself, so it needs isnan instead of an equality check.
    EXPECT_TRUE(std::isnan(*NumberText::parseFloat(NumberText::formatFloat(NAN))));
    EXPECT_EQ(*NumberText::parseFloat(NumberText::formatFloat(-INFINITY)), -INFINITY);
}

TEST(NumberText, IntTexts) {
    EXPECT_EQ(NumberText::formatInt(-1), "-1");
    EXPECT_EQ(NumberText::formatInt(1234567), "1234567");
    // Written as a subtraction because 2147483648 does not fit an int, so negating that literal
    // would give a wider type.
    EXPECT_EQ(NumberText::formatInt(-2147483647 - 1), "-2147483648");
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    for (const Case& c :
         {Case{"0", 0}, Case{" -1 ", -1}, Case{"+7", 7}, Case{"\n42\r", 42}, Case{"2147483647", 2147483647},
          Case{"-2147483648", -2147483647 - 1}, Case{"2147483648", std::nullopt},
          Case{"99999999999999999999", std::nullopt}, Case{"1.0", std::nullopt}, Case{"1,000", std::nullopt},
          Case{"", std::nullopt}, Case{"-", std::nullopt}, Case{"1 2", std::nullopt},
          Case{"--1", std::nullopt}, Case{"True", std::nullopt}}) {
        EXPECT_EQ(NumberText::parseInt(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST(NumberText, BoolTexts) {
    EXPECT_EQ(NumberText::formatBool(true), "True");
    EXPECT_EQ(NumberText::formatBool(false), "False");
    using namespace std::string_literals;
    struct Case {
        // A std::string with the s literal keeps the embedded zero characters; a const char* would
        // end at the first one and test an empty text.
        std::string text;
        std::optional<bool> value;
    };
    for (const Case& c :
         {Case{"True", true}, Case{"true", true}, Case{"FALSE", false}, Case{" tRuE\t", true},
          Case{"\0\0False\0 "s, false}, Case{"yes", std::nullopt}, Case{"1", std::nullopt},
          Case{"Tru", std::nullopt}, Case{"True False", std::nullopt}, Case{"", std::nullopt}}) {
        EXPECT_EQ(NumberText::parseBool(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST(NumberText, DecimalCommaLocaleChangesNothing) {
    // A writable array, because mkdtemp replaces the X characters in place.
    char folder[] = "/tmp/offroad-numbertext-XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    const std::string locale = testing::switchToCommaLocale(folder);
    if (locale.empty()) GTEST_SKIP() << "no decimal-comma locale available";
    char check[32];
    // snprintf follows the locale's decimal mark, so "45,12" proves that the switch took effect.
    // Without this check the expectations below could pass under the ordinary locale and prove
    // nothing.
    std::snprintf(check, sizeof check, "%.2f", 45.12);
    ASSERT_STREQ(check, "45,12") << "the locale is in force";

    EXPECT_EQ(NumberText::formatFloat(45.12f), "45.12");
    EXPECT_EQ(NumberText::formatFloat(1234567.0f), "1234567");
    EXPECT_EQ(NumberText::formatFloat(-0.5f), "-0.5");
    EXPECT_EQ(NumberText::formatInt(-1234567), "-1234567");
    EXPECT_FLOAT_EQ(*NumberText::parseFloat("45.12"), 45.12f);
    EXPECT_FLOAT_EQ(*NumberText::parseFloat("1,234.5"), 1234.5f);
    EXPECT_EQ(NumberText::parseInt("-1234567"), -1234567);
    // The locale belongs to the whole process, so it is put back before later tests run.
    testing::restoreClassicLocale();
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace game
