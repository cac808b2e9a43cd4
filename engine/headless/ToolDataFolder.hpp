#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The preference store of a tool run: in the given folder, or in a fresh temporary one that is removed
// again at the end, so a tool never touches the player's save.
class ToolDataFolder {
public:
    ToolDataFolder(const std::string& toolName, const std::optional<std::string>& given);
    ~ToolDataFolder();
    ToolDataFolder(const ToolDataFolder&) = delete;
    ToolDataFolder& operator=(const ToolDataFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    bool temporary_;
};

}  // namespace engine
