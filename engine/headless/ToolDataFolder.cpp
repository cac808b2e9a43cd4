/*
 * Points the preference store at a folder for the lifetime of the object, creating the folder
 * first and saving on destruction.
 */
#include "engine/headless/ToolDataFolder.hpp"

#include <cstdlib>
#include <random>

#include "engine/core/Preferences.hpp"

namespace engine {

ToolDataFolder::ToolDataFolder(const std::string& toolName, const std::optional<std::string>& given)
    : temporary_(!given) {
    if (given) {
        path_ = *given;
    } else {
        std::random_device rd;
        // Two random numbers make it unlikely that runs share a folder.
        path_ = std::filesystem::temp_directory_path() / (toolName + "-" + std::to_string(rd()) + std::to_string(rd()));
    }
    std::filesystem::create_directories(path_);
    setenv("OFFROAD_DATA_DIR", path_.c_str(), 1);
    Preferences::open(path_ / "preferences.json");
}

ToolDataFolder::~ToolDataFolder() {
    // Saving comes before the removal, so the file written here goes with a temporary folder and
    // stays in a given one.
    Preferences::save();
    if (!temporary_) return;
    std::error_code ec;
    // The error code form reports failure without throwing, which matters in a destructor.
    std::filesystem::remove_all(path_, ec);
}

}  // namespace engine
