#pragma once

#include <string>
#include <string_view>

namespace game {

// Builds store addresses from outside text (package ids from the promotion contents, the running app's
// package name): the text is percent-encoded so that it stays one query value of the store's address.
class StoreLink {
  public:
    // Letters, digits, '-', '.', '_' and '~' stay; every other byte becomes %XX. With keepPlus, '+' stays
    // too (the developer name's word separator).
    static std::string encode(std::string_view text, bool keepPlus = false);
    // A promoted app's package id: only letters, digits, '.' and '_', and it holds "com.".
    static bool isPackageId(std::string_view id);
    // Opens `base` followed by the encoded text through the engine's address opening.
    static bool open(const std::string& base, std::string_view value, bool keepPlus = false);
};

}  // namespace game
