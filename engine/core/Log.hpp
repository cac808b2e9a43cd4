#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The engine's log: every line goes to standard error and is kept in memory, so tests and the
// scene runner can read what a scene said.
class Log {
public:
    enum class Level { Error, Warning, Info };
    struct Entry {
        Level level;
        std::string text;
    };

    static void error(std::string_view text);
    static void warning(std::string_view text);
    static void info(std::string_view text);
    static void write(Level level, std::string_view text);

    // The kept lines, oldest first (at most the last 10,000).
    static const std::vector<Entry>& entries();
    static void clear();
    // Whether lines are also written to standard error (on by default).
    static void setEcho(bool echo);
    // True when any kept line of the level contains the text.
    static bool contains(Level level, std::string_view text);
    static const char* levelName(Level level);
};

}  // namespace engine
