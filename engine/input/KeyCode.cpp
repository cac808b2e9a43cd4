/*
 * Maps key codes to lowercase names and back through one table whose positions are the enum's
 * values, so both directions depend on the table and KeyCode keeping the same order.
 */
#include "engine/input/KeyCode.hpp"

#include <cctype>
#include <string>

namespace engine {

namespace {
const char* const kNames[] = {
    "none",   "escape", "space", "return", "backspace", "tab",   "leftshift", "rightshift", "leftctrl", "rightctrl",
    "leftalt", "rightalt", "left", "right", "up", "down",
    "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q", "r", "s", "t", "u", "v",
    "w", "x", "y", "z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11", "f12"};
// Catches a missing or extra name at build time, though not two names swapped.
static_assert(std::size(kNames) == std::size_t(KeyCode::Count));
}  // namespace

std::optional<KeyCode> keyFromName(std::string_view name) {
    std::string lower;
    for (char c : name) lower += char(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "enter") lower = "return";
    if (lower == "esc") lower = "escape";
    // Starting at 1 makes "none" give nullopt, like an unknown name.
    for (std::size_t i = 1; i < std::size(kNames); ++i)
        if (lower == kNames[i]) return KeyCode(i);
    return std::nullopt;
}

const char* keyName(KeyCode key) {
    auto i = std::size_t(key);
    return i < std::size(kNames) ? kNames[i] : "none";
}

}  // namespace engine
