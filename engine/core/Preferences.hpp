#pragma once

#include <filesystem>
#include <string>

#include "engine/core/PreferenceStore.hpp"

namespace engine {

// The game's preference store: one process-wide PreferenceStore behind static calls. The runtime loop calls
// store().autosave(realNow) at the end of each frame and save() at scene loads and at quit; open() also
// registers a flush at normal process exit. Main thread only.
class Preferences {
public:
    // Writes the current store if it has unsaved changes, then replaces it with one for `file` and loads it.
    static void open(std::filesystem::path file);
    static void openDefault();        // DataDirectory::path() / "preferences.json"
    static PreferenceStore& store();  // opens the default on first use

    static void setInt(const std::string& key, int value);
    static int getInt(const std::string& key, int defaultValue = 0);
    static void setString(const std::string& key, const std::string& value);
    static std::string getString(const std::string& key, const std::string& defaultValue = "");
    static bool hasKey(const std::string& key);
    static void deleteKey(const std::string& key);
    static void deleteAll();
    static void save();  // write to disk now (if dirty)
};

}  // namespace engine
