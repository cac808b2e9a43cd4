#pragma once

#include <string>
#include <string_view>

namespace game {

// The save store's two scrambles: one for the primary copy of every entry, one for its control copy.
class StringEncryptor {
  public:
    static std::string EncryptStr(std::string_view valueStr);
    static std::string DecryptStr(std::string_view valueStr);
    static std::string EncryptStrControl(std::string_view valueStr);
    static std::string DecryptStrControl(std::string_view valueStr);

  private:
    // Fixed for every run of the game: changing either makes all existing saves unreadable.
    static constexpr std::string_view primaryKey = "gravelrut";
    static constexpr std::string_view controlKey = "muddyhill";
};

}  // namespace game
