/*
 * Converts ints, floats and bools to text and back without consulting the locale. The format
 * functions write one fixed spelling, and the parse functions accept that and somewhat more, such
 * as surrounding white space. A parser returns a value only if the whole text fits; otherwise it
 * returns nothing and leaves the fallback to the caller.
 */
#include "game/save/NumberText.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

namespace game {

namespace {

bool isNumberSpace(char c) {
    // The range from '\t' to '\r' covers tab, line feed, vertical tab, form feed and carriage
    // return.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view trimNumberSpace(std::string_view text) {
    while (!text.empty() && isNumberSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isNumberSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

bool equalsIgnoringCase(std::string_view text, std::string_view word) {
    // Equal lengths also keep the indexing below within both texts. Only ASCII letters are folded.
    if (text.size() != word.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(text[i]) != lower(word[i])) return false;
    }
    return true;
}

}  // namespace

std::string NumberText::formatInt(int value) {
    // The longest int, -2147483648, takes 11 characters. to_chars adds no terminator, so the
    // string is cut at result.ptr.
    std::array<char, 16> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

std::string NumberText::formatFloat(float value) {
    // Handled first because to_chars spells these values differently.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    std::array<char, 32> buffer{};
    // %g's rule (fixed while -5 < exponent < precision) is the usual general format's rule too.
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::general, 7);
    std::string text(buffer.data(), result.ptr);
    for (char& c : text) {
        // The exponent mark is the only letter left at this point.
        if (c == 'e') c = 'E';
    }
    return text;
}

std::string NumberText::formatBool(bool value) {
    return value ? "True" : "False";
}

std::optional<int> NumberText::parseInt(std::string_view text) {
    text = trimNumberSpace(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Rejects an empty text and a lone sign.
    if (text.empty()) return std::nullopt;
    for (const char c : text) {
        // Group separators are not accepted here: "1,000" gives nothing, though parseFloat reads
        // it as 1000.
        if (!isDigit(c)) return std::nullopt;
    }
    // Parsed as unsigned magnitude so that the most negative int is read too.
    unsigned long long magnitude = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (result.ec != std::errc{} || result.ptr != text.data() + text.size()) return std::nullopt;
    constexpr unsigned long long maxPositive = 2147483647ULL;
    // The negative side reaches one further: "-2147483648" is read, "2147483648" is not.
    if (magnitude > maxPositive + (negative ? 1 : 0)) return std::nullopt;
    // Negated in the wider type, because 2147483648 does not fit an int before the sign is
    // applied.
    const long long signedValue =
        negative ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude);
    return static_cast<int>(signedValue);
}

std::optional<float> NumberText::parseFloat(std::string_view text) {
    text = trimNumberSpace(text);
    bool negative = false;
    std::string_view body = text;
    if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    // A sign before NaN is accepted and ignored.
    if (equalsIgnoringCase(body, "NaN")) return std::nanf("");
    if (equalsIgnoringCase(body, "Infinity")) return negative ? -INFINITY : INFINITY;

    // Rebuilt without group separators so that from_chars sees a plain C-locale number.
    std::string plain;
    plain.reserve(body.size() + 1);
    // A plus sign is dropped, since from_chars does not accept a leading one.
    if (negative) plain += '-';
    std::size_t at = 0;
    bool digits = false;
    // A comma counts only after a digit, and group sizes are not checked. "-1,234.5e2" is rebuilt
    // as "-1234.5e2" and gives -123450, while ",5" stops here and is rejected for having no
    // digits.
    while (at < body.size() && (isDigit(body[at]) || (body[at] == ',' && digits))) {
        if (body[at] != ',') {
            plain += body[at];
            digits = true;
        }
        ++at;
    }
    if (at < body.size() && body[at] == '.') {
        plain += '.';
        ++at;
        while (at < body.size() && isDigit(body[at])) {
            plain += body[at++];
            digits = true;
        }
    }
    // One digit on either side of the point is enough: ".5" and "5." pass, "." does not.
    if (!digits) return std::nullopt;
    if (at < body.size() && (body[at] == 'e' || body[at] == 'E')) {
        plain += 'e';
        ++at;
        if (at < body.size() && (body[at] == '+' || body[at] == '-')) plain += body[at++];
        bool exponentDigits = false;
        while (at < body.size() && isDigit(body[at])) {
            plain += body[at++];
            exponentDigits = true;
        }
        if (!exponentDigits) return std::nullopt;
    }
    // Anything left over, as in "1.2.3", rejects the whole text.
    if (at != body.size()) return std::nullopt;

    float value = 0.0f;
    const auto result = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    // Numbers too large for a float, such as "1e99", end here.
    if (result.ec != std::errc{} || result.ptr != plain.data() + plain.size()) return std::nullopt;
    return value;
}

std::optional<bool> NumberText::parseBool(std::string_view text) {
    // NUL characters are dropped only at the ends; one inside the word makes the comparison fail.
    const auto ignored = [](char c) { return c == '\0' || isNumberSpace(c); };
    while (!text.empty() && ignored(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && ignored(text.back()))
        text.remove_suffix(1);
    if (equalsIgnoringCase(text, "True")) return true;
    if (equalsIgnoringCase(text, "False")) return false;
    return std::nullopt;
}

}  // namespace game
