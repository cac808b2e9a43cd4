#pragma once

#include <string>
#include <vector>

#include "engine/headless/HeadlessRunner.hpp"
#include "game/boot/Globals.hpp"

namespace testsupport {

// The game's levels as the menu's track list holds them, for tools and tests that start a level by its
// number alone: the track list names the level's track scene and start point.
class TrackList {
  public:
    // Loads the menu scene and reads its track list's entries, as its LevelManager publishes them.
    // Empty with `error` set when the menu has no track list.
    static std::vector<game::Globals::LevelRecord> load(engine::HeadlessRunner& runner, std::string& error);

    // Selects level `index` of `levels` as the track list would, with truck `car`, and loads its track
    // scene ("track" and the record's track number). False with `error` set when it cannot.
    static bool startLevel(engine::HeadlessRunner& runner,
                           const std::vector<game::Globals::LevelRecord>& levels, int index, int car,
                           std::string& error);

    static std::string sceneOf(const game::Globals::LevelRecord& record) {
        return "track" + std::to_string(record.trackNo);
    }
};

}  // namespace testsupport
