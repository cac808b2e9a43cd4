#pragma once

#include <string>
#include <string_view>

namespace game {

// Typed access to the save store: every value is held twice in the preference store, as a primary
// and a control copy, each with key name and value text scrambled under its own key. A value counts
// only when both copies exist and agree; every load falls back to its default otherwise.
// Keys are logical (unscrambled) names from SaveConstants.
class SaveHelper {
  public:
    static bool HasKey(std::string_view key);

    static void SaveString(std::string_view key, std::string_view value);
    static void SaveInt(std::string_view key, int value);
    static void SaveFloat(std::string_view key, float value);
    static void SaveBool(std::string_view key, bool value);

    static std::string LoadString(std::string_view key, std::string_view defaultValue);
    static int LoadInt(std::string_view key, int defaultValue);
    static float LoadFloat(std::string_view key, float defaultValue);
    static bool LoadBool(std::string_view key, bool defaultValue);

    // Deletes every entry of the preference store, the plain ones too.
    static void DeleteAllKeys();
    static void WriteToDisc();

  private:
    // The primary copy's text, when both copies exist and agree.
    static bool loadAgreedText(std::string_view key, std::string& text);
};

}  // namespace game
