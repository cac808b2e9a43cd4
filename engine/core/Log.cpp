/*
 * Appends each line to a static in-memory list and, while echo is on, prints it to standard error.
 * The level shortcuts all go through write, and contains searches the same list.
 */
#include "engine/core/Log.hpp"

#include <cstdio>

namespace engine {

namespace {
constexpr std::size_t kMaxEntries = 10000;
std::vector<Log::Entry>& store() {
    static std::vector<Log::Entry> entries;
    return entries;
}
bool& echo() {
    static bool on = true;
    return on;
}
}  // namespace

void Log::error(std::string_view text) { write(Level::Error, text); }
void Log::warning(std::string_view text) { write(Level::Warning, text); }
void Log::info(std::string_view text) { write(Level::Info, text); }

void Log::write(Level level, std::string_view text) {
    auto& entries = store();
    // A full list drops its oldest 1,000 entries in one go, so the vector's front is shifted once
    // per 1,000 writes rather than on each one. References to single entries do not survive a
    // write.
    if (entries.size() >= kMaxEntries) entries.erase(entries.begin(), entries.begin() + kMaxEntries / 10);
    entries.push_back({level, std::string(text)});
    if (echo()) std::fprintf(stderr, "[%s] %.*s\n", levelName(level), int(text.size()), text.data());
}

const std::vector<Log::Entry>& Log::entries() { return store(); }
void Log::clear() { store().clear(); }
void Log::setEcho(bool on) { echo() = on; }

bool Log::contains(Level level, std::string_view text) {
    for (const auto& e : store())
        if (e.level == level && e.text.find(text) != std::string::npos) return true;
    return false;
}

const char* Log::levelName(Level level) {
    switch (level) {
        case Level::Error: return "error";
        case Level::Warning: return "warning";
        case Level::Info: return "info";
    }
    return "?";
}

}  // namespace engine
