/*
 * Stores each value as text twice, under two keys and in two encryptions made by StringEncryptor.
 * The typed Save methods format the value and go through SaveString; every load goes through
 * loadAgreedText, which accepts a value only when both copies exist and decrypt to the same text.
 * Otherwise the caller's default is returned. The Save methods do not call WriteToDisc themselves.
 */
#include "game/save/SaveHelper.hpp"

#include "engine/core/Preferences.hpp"
#include "game/save/NumberText.hpp"
#include "game/save/StringEncryptor.hpp"

#include <utility>

namespace game {

bool SaveHelper::HasKey(std::string_view key) {
    std::string text;
    // Runs the full check, so a key with only one copy, or with two that differ, counts as absent.
    return loadAgreedText(key, text);
}

void SaveHelper::SaveString(std::string_view key, std::string_view value) {
    // Both copies must be written from the same text; changing one alone makes later loads fall
    // back to the default. The key encryptions must give the same result on each call, or the
    // entries could not be found again.
    engine::Preferences::setString(StringEncryptor::EncryptStr(key), StringEncryptor::EncryptStr(value));
    engine::Preferences::setString(StringEncryptor::EncryptStrControl(key),
                                   StringEncryptor::EncryptStrControl(value));
}

void SaveHelper::SaveInt(std::string_view key, int value) {
    SaveString(key, NumberText::formatInt(value));
}

void SaveHelper::SaveFloat(std::string_view key, float value) {
    SaveString(key, NumberText::formatFloat(value));
}

void SaveHelper::SaveBool(std::string_view key, bool value) {
    SaveString(key, NumberText::formatBool(value));
}

std::string SaveHelper::LoadString(std::string_view key, std::string_view defaultValue) {
    std::string text;
    if (!loadAgreedText(key, text)) return std::string(defaultValue);
    return text;
}

int SaveHelper::LoadInt(std::string_view key, int defaultValue) {
    std::string text;
    if (!loadAgreedText(key, text)) return defaultValue;
    // Agreed text that is not an int also gives the default: a float saved as "12.5" is not read
    // here, while an int saved as "12" can be read by LoadFloat.
    return NumberText::parseInt(text).value_or(defaultValue);
}

float SaveHelper::LoadFloat(std::string_view key, float defaultValue) {
    std::string text;
    if (!loadAgreedText(key, text)) return defaultValue;
    return NumberText::parseFloat(text).value_or(defaultValue);
}

bool SaveHelper::LoadBool(std::string_view key, bool defaultValue) {
    std::string text;
    if (!loadAgreedText(key, text)) return defaultValue;
    return NumberText::parseBool(text).value_or(defaultValue);
}

void SaveHelper::DeleteAllKeys() {
    // Not limited to keys written here: UiToggleGroup keeps its selected index in the same
    // Preferences.
    engine::Preferences::deleteAll();
}

void SaveHelper::WriteToDisc() {
    engine::Preferences::save();
}

bool SaveHelper::loadAgreedText(std::string_view key, std::string& text) {
    const std::string primaryKey = StringEncryptor::EncryptStr(key);
    const std::string controlKey = StringEncryptor::EncryptStrControl(key);
    if (!engine::Preferences::hasKey(primaryKey) || !engine::Preferences::hasKey(controlKey)) return false;
    std::string primary = StringEncryptor::DecryptStr(engine::Preferences::getString(primaryKey));
    if (primary != StringEncryptor::DecryptStrControl(engine::Preferences::getString(controlKey)))
        return false;
    // The output is touched only on success.
    text = std::move(primary);
    return true;
}

}  // namespace game
