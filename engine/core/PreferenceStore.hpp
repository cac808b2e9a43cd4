#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace engine {

// Integers and texts by key, kept in one JSON file that is replaced atomically on every write.
// Keys and texts are any valid UTF-8 (empty, quotes, control characters and NUL included); a set with
// text that is not UTF-8 is refused with a Log::error, since the file could not hold it.
// Used from the main thread only.
class PreferenceStore {
public:
    explicit PreferenceStore(std::filesystem::path file);  // does not touch the disk

    // Reads the file. A missing file -> empty store, true. A damaged or unreadable file is renamed aside
    // ("<file>.damaged-<UTC yyyymmdd-hhmmss>[-n]", never overwriting anything), the store starts empty, one
    // Log::warning line names the file, what was wrong and where it was moved; returns false. A file that can
    // be neither read nor moved is left alone and this store refuses to write over it until the next load.
    bool load();

    void setInt(const std::string& key, int value);
    int getInt(const std::string& key, int defaultValue = 0) const;  // a text entry -> default
    void setString(const std::string& key, const std::string& value);
    std::string getString(const std::string& key,
                          const std::string& defaultValue = "") const;  // int -> default
    bool hasKey(const std::string& key) const;
    void deleteKey(const std::string& key);
    void deleteAll();

    bool dirty() const;  // changed since the last completed write
    // Atomic; false + Log::error on failure (the store stays dirty; a repeat of the same failure is not
    // logged again). A store that never loaded refuses to replace an existing file.
    bool writeToDisk();
    // End-of-frame hook: writes when dirty and at least `minInterval` real seconds passed since the last
    // write this hook made (throttle, default 1 s; the first one writes at once). `realNow` is the real
    // clock in seconds; a clock that went back counts as the interval having passed.
    void autosave(double realNow, double minInterval = 1.0);

    // What the last load did with a damaged file, for the player ("" when it found none).
    const std::string& setAsideNote() const { return setAsideNote_; }

    const std::filesystem::path& file() const;
    std::size_t size() const;

private:
    using Value = std::variant<int, std::string>;

    void set(const std::string& key, Value value);
    bool setAside(const std::string& problem);
    bool refuseWrite(const std::string& reason);

    std::filesystem::path file_;
    std::map<std::string, Value> entries_;
    bool dirty_ = false;
    bool loaded_ = false;
    std::string refusal_;  // why writes are refused; empty while they are allowed
    bool refusalLogged_ = false;
    std::string lastFailure_;
    std::string setAsideNote_;
    std::optional<double> lastAutosave_;
};

}  // namespace engine
