/*
 * Holds one PreferenceStore in a function-local static and forwards the static calls to it. store
 * opens the default file on first use, while open swaps stores after saving the old one. The exit
 * flush goes through save, which acts on whichever store is current then.
 */
#include "engine/core/Preferences.hpp"

#include <cstdlib>
#include <memory>
#include <utility>

#include "engine/core/DataDirectory.hpp"
#include "engine/core/Log.hpp"

namespace engine {

namespace {

std::unique_ptr<PreferenceStore>& current() {
    static std::unique_ptr<PreferenceStore> store;
    return store;
}

void flushAtExit() {
    Preferences::save();
}

}  // namespace

void Preferences::open(std::filesystem::path file) {
    static bool flushRegistered = false;
    // This first call constructs the static slot before atexit registers the flush, so the slot is
    // destroyed only after the flush has run.
    auto& slot = current();
    // Must come before the swap, because destroying a store does not write it. Reopening the same
    // file therefore reads back the changes just saved.
    save();
    slot = std::make_unique<PreferenceStore>(std::move(file));
    slot->load();
    if (!flushRegistered) {
        flushRegistered = true;
        // Exit handlers and static destructors run in reverse order of registration: touching the log first
        // keeps its storage alive while the flush may still write to it.
        Log::entries();
        std::atexit(flushAtExit);
    }
}

void Preferences::openDefault() {
    open(DataDirectory::path() / "preferences.json");
}

PreferenceStore& Preferences::store() {
    if (!current()) openDefault();
    return *current();
}

void Preferences::setInt(const std::string& key, int value) {
    store().setInt(key, value);
}
int Preferences::getInt(const std::string& key, int defaultValue) {
    return store().getInt(key, defaultValue);
}
void Preferences::setString(const std::string& key, const std::string& value) {
    store().setString(key, value);
}
std::string Preferences::getString(const std::string& key, const std::string& defaultValue) {
    return store().getString(key, defaultValue);
}
bool Preferences::hasKey(const std::string& key) {
    return store().hasKey(key);
}
void Preferences::deleteKey(const std::string& key) {
    store().deleteKey(key);
}
void Preferences::deleteAll() {
    store().deleteAll();
}

void Preferences::save() {
    // Uses current() and not store(), so saving with nothing open does not open the default file.
    if (auto& slot = current(); slot && slot->dirty()) slot->writeToDisk();
}

}  // namespace engine
