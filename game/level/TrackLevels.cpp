#include "game/level/TrackLevels.hpp"

#include <string>

#include "engine/core/Log.hpp"
#include "engine/scene/SceneManager.hpp"
#include "game/save/SaveManager.hpp"

namespace game {

void TrackLevels::reflect(engine::TypeBuilder<TrackLevels>& t) {
    t.field("levels", &TrackLevels::levels);
}

int TrackLevels::trackNumberOf(const std::string& sceneName) {
    const std::string prefix = "track";
    if (sceneName.size() <= prefix.size() || sceneName.compare(0, prefix.size(), prefix) != 0) return 0;
    int number = 0;
    for (std::size_t i = prefix.size(); i < sceneName.size(); ++i) {
        const char c = sceneName[i];
        if (c < '0' || c > '9' || number > 1000) return 0;
        number = number * 10 + (c - '0');
    }
    return number;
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
    // Every track scene carries the whole list; a scene opened on its own plays its own first level, so
    // the result is saved for the level that was driven, not for level 1 of another track.
    const int track = trackNumberOf(engine::SceneManager::activeSceneName());
    if (track > 0 && levels[static_cast<std::size_t>(index)].trackNo != track) {
        for (std::size_t i = 0; i < levels.size(); ++i)
            if (levels[i].trackNo == track) {
                engine::Log::info("TrackLevels: level " + std::to_string(index) + " is on track " +
                                  std::to_string(levels[static_cast<std::size_t>(index)].trackNo) +
                                  "; playing level " + std::to_string(i) + ", the first of this track");
                index = static_cast<int>(i);
                break;
            }
    }
    Globals::selectLevel(index, Globals::levelToggleTriggers[static_cast<std::size_t>(index)]);
}

}  // namespace game
