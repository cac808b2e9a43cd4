#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Where the game's data files live: $OFFROAD_ASSETS when set, else the source tree's assets/ folder
// (compiled in), else assets/ beside the executable's folder.
class Assets {
public:
    static std::filesystem::path dir();
    static std::filesystem::path path(const std::string& relative) { return dir() / relative; }
    // The whole file, or nothing when it cannot be read (`error` says why).
    static std::optional<std::string> readText(const std::filesystem::path& file, std::string* error = nullptr);
};

}  // namespace engine
