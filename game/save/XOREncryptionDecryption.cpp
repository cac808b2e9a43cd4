#include "game/save/XOREncryptionDecryption.hpp"

namespace game {

namespace {

constexpr int kByteDigits = 8;
constexpr int kNibbleDigits = 4;

}  // namespace

std::string XOREncryptionDecryption::Encode(std::string_view data, std::string_view key) {
    const int keyLength = static_cast<int>(key.size());
    std::string digits;
    digits.reserve(data.size() * kByteDigits);
    std::size_t k = 0;
    for (const char unit : data) {
        const int c = static_cast<unsigned char>(unit);
        const int mixed = keyLength == 0 ? c : c ^ static_cast<unsigned char>(key[k]);
        // A unit beyond the limit (mixed + length above 255) keeps its low eight bits and does not
        // come back; the save store only writes 7-bit ASCII.
        digits += DecToBinary(keyLength + mixed, kByteDigits);
        if (keyLength != 0 && ++k == key.size()) k = 0;
    }

    std::string result;
    result.reserve(data.size() * 2);
    int counter = 0;
    for (std::size_t at = 0; at < digits.size(); at += kNibbleDigits) {
        const int group = BinToDec(std::string_view(digits).substr(at, kNibbleDigits));
        result += GetB64FromN(4 * group + counter);
        counter = (counter + 1) % 4;
    }
    return result;
}

std::string XOREncryptionDecryption::Decode(std::string_view data, std::string_view key) {
    const int keyLength = static_cast<int>(key.size());
    std::string digits;
    digits.reserve(data.size() * kNibbleDigits);
    for (std::size_t i = 0; i < data.size(); ++i) {
        const int counter = static_cast<int>(i % 4);
        const int n = GetNFromB64(data[i]);
        // Integer division truncates toward zero, so a position just below its counter also gives 0.
        const int nibble = (n - counter) / 4;
        digits += DecToBinary(nibble, kNibbleDigits);
    }

    std::string result;
    result.reserve(data.size() / 2);
    std::size_t k = 0;
    for (std::size_t at = 0; at + kByteDigits <= digits.size(); at += kByteDigits) {
        const int b = BinToDec(std::string_view(digits).substr(at, kByteDigits));
        const int keyUnit = keyLength == 0 ? 0 : static_cast<unsigned char>(key[k]);
        // A damaged text can give b below the key length; the unit then keeps its low eight bits.
        result += static_cast<char>(((b - keyLength) ^ keyUnit) & 0xFF);
        if (keyLength != 0 && ++k == key.size()) k = 0;
    }
    return result;
}

std::string XOREncryptionDecryption::DecToBinary(int value, int length) {
    std::string digits(static_cast<std::size_t>(length), '0');
    if (value <= 0) return digits;
    // Digits beyond the length are dropped: the value keeps its low bits.
    for (int at = length - 1; at >= 0 && value != 0; --at) {
        if (value & 1) digits[static_cast<std::size_t>(at)] = '1';
        value >>= 1;
    }
    return digits;
}

int XOREncryptionDecryption::BinToDec(std::string_view Binary) {
    int value = 0;
    for (const char digit : Binary)
        value = value * 2 + (digit == '1' ? 1 : 0);
    return value;
}

std::string XOREncryptionDecryption::GetB64FromN(int n) {
    return std::string(1, _b64[static_cast<std::size_t>(n)]);
}

int XOREncryptionDecryption::GetNFromB64(char n) {
    const std::size_t at = _b64.find(n);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

}  // namespace game
