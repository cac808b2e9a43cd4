/*
 * Formats into a stack buffer with std::to_chars and copies out just the characters written, since
 * no terminator is added.
 */
#include "game/core/FrameRateText.hpp"

#include <charconv>

namespace game {

std::string frameRateText(float framesPerSecond) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, framesPerSecond, std::chars_format::fixed, 2);
    return std::string(buffer, result.ptr);
}

}  // namespace game
