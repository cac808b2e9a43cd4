#pragma once

#include <optional>
#include <string_view>

namespace engine {

enum class KeyCode {
    None,
    Escape, Space, Return, Backspace, Tab, LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    LeftArrow, RightArrow, UpArrow, DownArrow,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};

// "escape", "space", "left", "a", "1", "f5" ... (case-insensitive), for scripted input and tools.
std::optional<KeyCode> keyFromName(std::string_view name);
const char* keyName(KeyCode key);

}  // namespace engine
