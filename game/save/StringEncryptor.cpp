/*
 * Binds the shared scrambler to two fixed keys. Text must be decoded by the method that matches
 * its encoder, because the other key yields different text; the primary and control forms are not
 * interchangeable.
 */
#include "game/save/StringEncryptor.hpp"

#include "game/save/XOREncryptionDecryption.hpp"

namespace game {

std::string StringEncryptor::EncryptStr(std::string_view valueStr) {
    return XOREncryptionDecryption::Encode(valueStr, primaryKey);
}

std::string StringEncryptor::DecryptStr(std::string_view valueStr) {
    return XOREncryptionDecryption::Decode(valueStr, primaryKey);
}

std::string StringEncryptor::EncryptStrControl(std::string_view valueStr) {
    return XOREncryptionDecryption::Encode(valueStr, controlKey);
}

std::string StringEncryptor::DecryptStrControl(std::string_view valueStr) {
    return XOREncryptionDecryption::Decode(valueStr, controlKey);
}

}  // namespace game
