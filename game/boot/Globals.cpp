/*
 * Copies one level record into the static selection fields; selectedLevel takes the record's track
 * number, while selectedLevelIndex takes the list position.
 */
#include "game/boot/Globals.hpp"

namespace game {

void Globals::selectLevel(int levelIndex, const LevelRecord& record) {
    selectedLevelIndex = levelIndex;
    selectedLevel = record.trackNo;
    selectedSpawnPoint = record.spawnPoint;
    timeTo1Stars = record.timeTo1Stars;
    timeTo2Stars = record.timeTo2Stars;
    timeTo3Stars = record.timeTo3Stars;
}

void Globals::goToPromoGameLeft() {}

void Globals::goToPromoGameRight() {}

}  // namespace game
