#pragma once

#include <filesystem>

namespace engine {

// The folder that holds the user's files for this game (preferences and the like).
class DataDirectory {
public:
    // $OFFROAD_DATA_DIR if set; else $XDG_DATA_HOME/offroad (an absolute $XDG_DATA_HOME only); else
    // $HOME/.local/share/offroad. Created on first use, missing folders with mode 0700; a folder that cannot
    // be created is logged as an error and its path returned all the same, so that writes report it later.
    static std::filesystem::path path();
};

}  // namespace engine
