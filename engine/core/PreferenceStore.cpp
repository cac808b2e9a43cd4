/*
 * Keeps integers and texts in a map and moves them to and from one JSON file. load resets the
 * store, then reads and decodes the file; if either step fails, setAside renames the file or, when
 * that is impossible, records a refusal that blocks later writes. Changes raise dirty_ only when
 * the map really changes. autosave throttles writeToDisk, which encodes the whole map and lowers
 * dirty_ only after the write succeeded.
 */
#include "engine/core/PreferenceStore.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>
#include <nlohmann/json.hpp>
#include <string_view>
#include <utility>

#include "engine/core/AtomicFile.hpp"
#include "engine/core/JsonReader.hpp"
#include "engine/core/Log.hpp"

namespace engine {

namespace {

using nlohmann::json;

// encode writes this number and decode accepts no other, so raising it without teaching decode the
// old one makes load set existing files aside.
constexpr int kFormat = 1;

// RFC 3629, as the JSON writer checks it: no overlong forms, no surrogates, nothing past U+10FFFF.
bool validUtf8(const std::string& text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        const unsigned char c = *p;
        int follow = 0;
        // Range allowed for the second byte; the lead bytes E0, ED, F0 and F4 narrow it below. E0
        // 80 would be an overlong form, ED A0 a surrogate, and F4 90 lies past U+10FFFF.
        unsigned char low = 0x80, high = 0xBF;
        if (c < 0x80) {
            ++p;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            follow = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            follow = 2;
            if (c == 0xE0) low = 0xA0;
            if (c == 0xED) high = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            follow = 3;
            if (c == 0xF0) low = 0x90;
            if (c == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        // The whole sequence must fit before p[1] and later bytes are read. A text ending in E2 82
        // has 2 bytes left and follow is 2, so it is refused; E2 82 AC has 3 and passes.
        if (end - p <= follow) return false;
        if (p[1] < low || p[1] > high) return false;
        for (int i = 2; i <= follow; ++i)
            if (p[i] < 0x80 || p[i] > 0xBF) return false;
        p += follow + 1;
    }
    return true;
}

// Text fit for a log line: unprintable bytes as \xNN.
std::string printable(std::string_view text) {
    std::string out;
    for (const char raw : text) {
        const unsigned char c = static_cast<unsigned char>(raw);
        // The backslash is escaped too, so that a literal \x0A in the input cannot be mistaken for
        // an escaped newline. Bytes past ASCII are escaped one by one.
        if (c < 0x20 || c >= 0x7F || c == '\\') {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\x%02X", c);
            out += buffer;
        } else {
            out += raw;
        }
    }
    return out;
}

// A key as it appears in a log line: quoted, unprintable, long ones cut.
std::string describe(const std::string& key) {
    constexpr std::size_t kShown = 48;
    // The cut is made on raw bytes before escaping. It may split a multi-byte character, which
    // does no harm because such bytes come out as \xNN.
    std::string shown = printable(std::string_view(key).substr(0, kShown));
    if (key.size() > kShown) shown += "...";
    return "\"" + shown + "\"";
}

std::string utcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    ::gmtime_r(&now, &parts);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &parts);
    return buffer;
}

// Rename that fails with EEXIST instead of replacing; some file systems lack the flag, so fall back to
// link + unlink, which is just as safe for regular files.
int renameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    // Returns 0 or an errno value. Only EINVAL and ENOSYS lead to the fallbacks; any other error,
    // EEXIST included, goes straight back to the caller.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    if (::link(from.c_str(), to.c_str()) == 0) return ::unlink(from.c_str()) == 0 ? 0 : errno;
    if (errno == EEXIST) return EEXIST;
    // Reached when hard links do not work either. lstat does not follow links, so even a dangling
    // symbolic link counts as a name already taken.
    struct stat info {};
    if (::lstat(to.c_str(), &info) == 0) return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// The game writes a few kilobytes; this leaves room for any number of entries a player could make.
constexpr std::size_t kMaxFileBytes = 8u << 20;

// Fills `entries` as it goes, so a failure can leave the entries before the bad one behind and the
// caller must clear them. `problem` is worded to follow the file's name in a log line. The map
// type is a template parameter because PreferenceStore::Value is private and cannot be named here.
template <typename Entries>
bool decode(const std::string& text, Entries& entries, std::string& problem) {
    // Entries are flat, so a handful of levels is all a good file has.
    constexpr int kMaxDepth = 16;
    auto parsed = JsonReader::parse(text, problem, kMaxDepth);
    if (!parsed) {
        problem = "is not valid JSON: " + printable(problem);
        return false;
    }
    json document = std::move(*parsed);
    if (!document.is_object()) {
        problem = "has the wrong shape: the top level is not an object";
        return false;
    }
    // Unknown members are refused rather than ignored: encode writes only these two, so the next
    // save would silently drop the rest.
    for (const auto& [name, value] : document.items()) {
        if (name != "format" && name != "entries") {
            problem = "has the wrong shape: unexpected member " + describe(name);
            return false;
        }
    }
    const auto format = document.find("format");
    if (format == document.end()) {
        problem = "has the wrong shape: no \"format\"";
        return false;
    }
    if (!format->is_number_integer() || *format != kFormat) {
        problem = "has an unsupported format " + printable(JsonReader::shortText(*format));
        return false;
    }
    const auto list = document.find("entries");
    if (list == document.end() || !list->is_object()) {
        problem = "has the wrong shape: \"entries\" is missing or not an object";
        return false;
    }
    for (const auto& [key, entry] : list->items()) {
        // Exactly one member is allowed, so an entry holding both "int" and "text" is bad instead
        // of one of them winning.
        const bool single = entry.is_object() && entry.size() == 1;
        if (single && entry.contains("int")) {
            const json& number = entry["int"];
            const bool whole = number.is_number_integer();
            // Unsigned numbers are compared as unsigned, since 18446744073709551615 read as int64
            // would become -1 and pass. 2147483647 fits and 2147483648 does not; 1.0 already
            // failed as not whole.
            const bool fits =
                whole && (number.is_number_unsigned()
                              ? number.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<int>::max())
                              : number.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                    number.get<std::int64_t>() <= std::numeric_limits<int>::max());
            if (!fits) {
                problem = "has a bad entry " + describe(key) + ": int " + JsonReader::shortText(number) +
                          " is not a 32-bit integer";
                return false;
            }
            entries.emplace(key, int(number.get<std::int64_t>()));
        } else if (single && entry.contains("text") && entry["text"].is_string()) {
            entries.emplace(key, entry["text"].template get<std::string>());
        } else {
            problem = "has a bad entry " + describe(key) + ": " + printable(JsonReader::shortText(entry)) +
                      " is neither {\"int\": n} nor {\"text\": \"...\"}";
            return false;
        }
    }
    return true;
}

// Tags each value with its type, so the integer 5 becomes {"int": 5} and the text "5" becomes
// {"text": "5"}, and decode can tell them apart. dump throws on invalid UTF-8, which is why set
// keeps such text out of the map.
template <typename Entries>
std::string encode(const Entries& entries) {
    json list = json::object();
    for (const auto& [key, value] : entries) {
        if (const int* number = std::get_if<int>(&value))
            list[key] = json::object({{"int", *number}});
        else
            list[key] = json::object({{"text", std::get<std::string>(value)}});
    }
    return json::object({{"format", kFormat}, {"entries", std::move(list)}}).dump(2) + "\n";
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) {}

bool PreferenceStore::load() {
    entries_.clear();
    dirty_ = false;
    // Set before reading, so a failed load counts as loaded too; after that only refusal_ can stop
    // writes to this path.
    loaded_ = true;
    refusal_.clear();
    refusalLogged_ = false;
    setAsideNote_.clear();
    lastFailure_.clear();
    AtomicFile::removeStaleTemporaries(file_);

    std::string contents, problem;
    switch (JsonReader::readFile(file_, contents, problem, kMaxFileBytes)) {
        case JsonReader::ReadResult::Missing:
            return true;
        case JsonReader::ReadResult::Failed:
            return setAside(problem);
        case JsonReader::ReadResult::Read:
            break;
    }
    if (decode(contents, entries_, problem)) return true;
    // Drops what decode stored before it met the bad entry, so the store starts empty and not half
    // filled.
    entries_.clear();
    return setAside(problem);
}

// Returns false on every path, so load can pass the result on. The stamp has one-second
// resolution; when the name is taken, the suffixes -1 to -999 are tried in turn. An error other
// than EEXIST ends the loop at once, since another name would not help.
bool PreferenceStore::setAside(const std::string& problem) {
    const std::string base = file_.string() + ".damaged-" + utcStamp();
    int failure = EEXIST;
    for (int n = 0; n < 1000 && failure == EEXIST; ++n) {
        const std::filesystem::path aside = n == 0 ? base : base + "-" + std::to_string(n);
        failure = renameNoReplace(file_, aside);
        if (failure == 0) {
            setAsideNote_ = "The damaged file was kept as '" + aside.string() + "'.";
            Log::warning("Preferences: '" + file_.string() + "' " + problem + "; moved it to '" +
                         aside.string() + "' and started with an empty store");
            return false;
        }
    }
    Log::warning("Preferences: '" + file_.string() + "' " + problem + " and cannot be moved aside (" +
                 std::strerror(failure) + "); started with an empty store and will not write over it");
    // From here writeToDisk refuses until the next load clears this text, which keeps the unread
    // file from being replaced.
    refusal_ = "'" + file_.string() + "' could not be read and was left as it is";
    setAsideNote_ = "The file '" + file_.string() + "' was left as it is and nothing will be saved over it.";
    return false;
}

void PreferenceStore::set(const std::string& key, Value value) {
    const std::string* text = std::get_if<std::string>(&value);
    if (!validUtf8(key) || (text && !validUtf8(*text))) {
        Log::error("Preferences: refused to set " + describe(key) + ": " +
                   (validUtf8(key) ? "its text" : "the key") + " is not valid UTF-8");
        return;
    }
    // try_emplace gets a copy, so `value` is still intact for the comparison and the move below.
    auto [it, added] = entries_.try_emplace(key, value);
    if (!added) {
        // Setting an equal value leaves the store clean and causes no write. The variant also
        // compares types, so replacing the integer 5 with the text "5" is a change.
        if (it->second == value) return;
        it->second = std::move(value);
    }
    dirty_ = true;
}

void PreferenceStore::setInt(const std::string& key, int value) {
    set(key, value);
}

int PreferenceStore::getInt(const std::string& key, int defaultValue) const {
    const auto it = entries_.find(key);
    if (it == entries_.end()) return defaultValue;
    const int* number = std::get_if<int>(&it->second);
    return number ? *number : defaultValue;
}

void PreferenceStore::setString(const std::string& key, const std::string& value) {
    set(key, value);
}

std::string PreferenceStore::getString(const std::string& key, const std::string& defaultValue) const {
    const auto it = entries_.find(key);
    if (it == entries_.end()) return defaultValue;
    const std::string* text = std::get_if<std::string>(&it->second);
    return text ? *text : defaultValue;
}

bool PreferenceStore::hasKey(const std::string& key) const {
    return entries_.count(key) != 0;
}

void PreferenceStore::deleteKey(const std::string& key) {
    if (entries_.erase(key) != 0) dirty_ = true;
}

void PreferenceStore::deleteAll() {
    if (entries_.empty()) return;
    entries_.clear();
    dirty_ = true;
}

bool PreferenceStore::dirty() const {
    return dirty_;
}

bool PreferenceStore::refuseWrite(const std::string& reason) {
    // The first reason sticks and is logged once; later calls only return false. load resets both
    // the reason and the flag.
    if (refusal_.empty()) refusal_ = reason;
    if (!refusalLogged_) {
        refusalLogged_ = true;
        Log::error("Preferences: not saving: " + refusal_);
    }
    return false;
}

bool PreferenceStore::writeToDisk() {
    if (!refusal_.empty()) return refuseWrite(refusal_);
    struct stat info {};
    if (!loaded_ && ::lstat(file_.c_str(), &info) == 0)
        return refuseWrite("'" + file_.string() + "' exists but this store never loaded it");

    std::string error;
    if (!AtomicFile::write(file_, encode(entries_), &error)) {
        // autosave retries while the store is dirty, so a lasting failure would otherwise fill the
        // log. A different error is logged, and a success clears the memory so that the same error
        // is reported afresh.
        if (error != lastFailure_) Log::error("Preferences: cannot save '" + file_.string() + "': " + error);
        lastFailure_ = error;
        return false;
    }
    lastFailure_.clear();
    dirty_ = false;
    return true;
}

void PreferenceStore::autosave(double realNow, double minInterval) {
    if (!dirty_) return;
    // With an interval of 1 and a last attempt at 10.0, a call at 10.5 is skipped and one at 11.0
    // writes. A call at 3.0 writes as well, since a clock that jumped back would otherwise block
    // saving until it caught up.
    if (lastAutosave_ && realNow >= *lastAutosave_ && realNow - *lastAutosave_ < minInterval) return;
    // Noted before the write and whatever its result, so a failing disk is retried once per
    // interval and not on every frame.
    lastAutosave_ = realNow;
    writeToDisk();
}

const std::filesystem::path& PreferenceStore::file() const {
    return file_;
}

std::size_t PreferenceStore::size() const {
    return entries_.size();
}

}  // namespace engine
