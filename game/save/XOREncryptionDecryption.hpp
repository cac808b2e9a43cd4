#pragma once

#include <string>
#include <string_view>

namespace game {

// Reversible text scrambler of the save store. Texts are byte strings; one byte is one code unit.
// Encode gives a text twice as long over a private alphabet; Decode(Encode(x, key), key) == x for
// every text of 7-bit ASCII units and a key of lowercase letters.
class XOREncryptionDecryption {
  public:
    static std::string Encode(std::string_view data, std::string_view key);
    // An odd last character adds nothing; characters outside the alphabet read as nibble 0.
    static std::string Decode(std::string_view data, std::string_view key);

  private:
    static std::string DecToBinary(int value, int length);
    static int BinToDec(std::string_view Binary);
    static std::string GetB64FromN(int n);
    static int GetNFromB64(char n);

    // Every stored entry depends on this text: changing it makes all existing saves unreadable.
    // Only its first 64 characters are ever produced.
    static constexpr std::string_view _b64 =
        "PKCEek-8JBcIyUDr9isQNnOz42G0FgL6HYpaum1Vlf5XwAdhMt_Sobv73WTxjZqR.";
};

}  // namespace game
