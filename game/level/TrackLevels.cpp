#include "game/level/TrackLevels.hpp"

#include <string>

#include "engine/core/Log.hpp"
#include "game/save/SaveManager.hpp"

namespace game {

void TrackLevels::reflect(engine::TypeBuilder<TrackLevels>& t) {
    t.field("levels", &TrackLevels::levels);
}

void TrackLevels::select(int levelIndex, const Globals::LevelRecord& record) {
    Globals::selectedLevelIndex = levelIndex;
    Globals::selectedLevel = record.trackNo;
    Globals::selectedSpawnPoint = record.spawnPoint;
    Globals::timeTo1Stars = record.timeTo1Stars;
    Globals::timeTo2Stars = record.timeTo2Stars;
    Globals::timeTo3Stars = record.timeTo3Stars;
}

void TrackLevels::applyForDirectRun() const {
    if (!Globals::levelToggleTriggers.empty() || levels.empty()) return;
    // Without the track list the start-up may not have run either: the run's end saves the balance and
    // the stars, so they must start from the saved ones, never from blank values.
    SaveManager::LoadCoins();
    SaveManager::LoadLevelStars();
    for (const Record& r : levels)
        Globals::levelToggleTriggers.push_back(
            {r.trackNo, r.spawnPoint, r.timeTo1Stars, r.timeTo2Stars, r.timeTo3Stars});
    int index = Globals::selectedLevelIndex;
    if (index < 0 || index >= static_cast<int>(levels.size())) {
        engine::Log::warning("TrackLevels: level " + std::to_string(index) +
                             " has no record in this scene; using level 0");
        index = 0;
    }
    select(index, Globals::levelToggleTriggers[static_cast<std::size_t>(index)]);
}

}  // namespace game
