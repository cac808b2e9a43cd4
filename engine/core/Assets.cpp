/*
 * Looks for the asset folder afresh on each call, and reads text through JsonReader, whose
 * three-way result becomes an optional plus a message.
 */
#include "engine/core/Assets.hpp"

#include "engine/core/JsonReader.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace engine {

std::filesystem::path Assets::dir() {
    // The override is returned without checking that the folder exists; an empty value counts as
    // unset.
    if (const char* env = std::getenv("OFFROAD_ASSETS"); env && *env) return env;
#ifdef OFFROAD_ASSET_DIR
    if (std::filesystem::is_directory(OFFROAD_ASSET_DIR)) return OFFROAD_ASSET_DIR;
#endif
    char buf[4096];
    // readlink adds no terminator, so one byte is kept back for it.
    ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
    if (n > 0) {
        buf[n] = 0;
        auto exeDir = std::filesystem::path(buf).parent_path();
        // For /a/b/bin/game: /a/b/bin/assets, /a/b/assets, then /a/assets.
        for (auto p : {exeDir / "assets", exeDir.parent_path() / "assets",
                       exeDir.parent_path().parent_path() / "assets"})
            if (std::filesystem::is_directory(p)) return p;
    }
    return "assets";
}

std::optional<std::string> Assets::readText(const std::filesystem::path& file, std::string* error) {
    std::string text, problem;
    switch (JsonReader::readFile(file, text, problem)) {
        case JsonReader::ReadResult::Read:
            return text;
        case JsonReader::ReadResult::Missing:
            // readFile sets no message for a missing file.
            problem = "no such file";
            break;
        case JsonReader::ReadResult::Failed:
            break;
    }
    if (error) *error = problem;
    return std::nullopt;
}

}  // namespace engine
