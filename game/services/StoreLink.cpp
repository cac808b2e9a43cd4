/*
 * Encodes a value, appends it to a base address and opens the result; a separate check recognises
 * package ids.
 */
#include "game/services/StoreLink.hpp"

#include <cctype>

#include "engine/core/Application.hpp"

namespace game {

std::string StoreLink::encode(std::string_view text, bool keepPlus) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Unsigned, because std::isalnum is undefined for most negative values and c >> 4 indexes hex.
    // A space, 0x20, gives %20.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || (keepPlus && c == '+')) {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

bool StoreLink::isPackageId(std::string_view id) {
    // Found anywhere, not just at the start; an empty id fails here.
    if (id.find("com.") == std::string_view::npos) return false;
    for (unsigned char c : id)
        if (!(std::isalnum(c) || c == '.' || c == '_')) return false;
    return true;
}

bool StoreLink::open(const std::string& base, std::string_view value, bool keepPlus) {
    return engine::Application::openURL(base + encode(value, keepPlus));
}

}  // namespace game
