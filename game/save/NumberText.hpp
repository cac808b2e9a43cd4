#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace game {

// The save store's value texts in one invariant form, whatever the user's locale: '-' sign, '.'
// decimal point, ',' group separator (read only), "True"/"False".
class NumberText {
  public:
    static std::string formatInt(int value);
    // General format, at most 7 significant digits, no trailing zeros: 9999 -> "9999",
    // 45.123456 -> "45.12346", 1e10 -> "1E+10", 1e-5 -> "1E-05".
    static std::string formatFloat(float value);
    static std::string formatBool(bool value);

    // White space around, optional sign, decimal digits; nothing on overflow.
    static std::optional<int> parseInt(std::string_view text);
    // White space around, optional sign, digits with '.' and ',' groups, optional exponent;
    // also "NaN", "Infinity", "-Infinity" as formatFloat writes them.
    static std::optional<float> parseFloat(std::string_view text);
    // "True" or "False" in any letter case, white space and NUL characters around ignored.
    static std::optional<bool> parseBool(std::string_view text);
};

}  // namespace game
