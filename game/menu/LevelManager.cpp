/*
 * Turns the star counts in Globals into a track list with locks, gold stars and a preselected
 * level. start() first builds two lists parallel to levelList, the toggles and the level records,
 * and only then runs InitTrackLocks(), which needs the toggles. Later selections go through
 * SelectTrack(), which refuses locked levels, publishes the chosen record and moves the stats box.
 * One index addresses entries, records, stars and best times alike, so the lists must keep the
 * same order.
 */
#include "game/menu/LevelManager.hpp"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/math/Color.hpp"
#include "engine/ui/UiImage.hpp"
#include "game/boot/Globals.hpp"
#include "game/menu/ToggleEventTrigger.hpp"

namespace game {

namespace {
// Fixed two-digit form for the stats box, so 12.5 becomes "12.50".
std::string twoDecimals(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", double(v));
    return buffer;
}
}  // namespace

// The shorter of the two counts keeps every loop index valid for the entries and for the level
// slots in Globals.
int LevelManager::entryCount() const {
    return std::min<int>(int(levelList.size()), Globals::levelCount);
}

void LevelManager::start() {
    levelToggles.clear();
    // This list lives in Globals and outlasts the scene, so records from an earlier visit have to
    // be dropped before new ones are appended.
    Globals::levelToggleTriggers.clear();
    if (int(levelList.size()) > Globals::levelCount)
        engine::Log::error("LevelManager: " + std::to_string(levelList.size()) + " entries, only the first " +
                           std::to_string(Globals::levelCount) + " have level slots");
    for (int i = 0; i < entryCount(); ++i) {
        engine::SceneObject* entry = levelList[i].get();
        engine::Toggle* toggle = entry ? entry->getComponent<engine::Toggle>() : nullptr;
        ToggleEventTrigger* trigger = entry ? entry->getComponent<ToggleEventTrigger>() : nullptr;
        // An empty handle or a default record is still appended for a broken entry; skipping it
        // would shift every later level by one index.
        levelToggles.emplace_back(toggle);
        // Copies, not the components: the level reads them after the menu scene is gone.
        Globals::levelToggleTriggers.push_back(trigger ? trigger->record() : Globals::LevelRecord{});
        if (!toggle || !trigger)
            engine::Log::error("LevelManager: entry " + std::to_string(i) +
                               " needs a Toggle and a ToggleEventTrigger");
    }
    InitTrackLocks();
}

// Out-of-range indexes are ignored, which InitTrackLocks() relies on: it passes -1 when the very
// first level is locked.
void LevelManager::setToggle(int index, bool on) {
    if (index >= 0 && index < int(levelToggles.size()) && levelToggles[index])
        levelToggles[index]->setIsOn(on);
}

// The local position is zeroed after reparenting, so the box ends at the entry's origin whichever
// value keepWorld has.
void LevelManager::moveStatsTo(int index, bool keepWorld) {
    if (!statsMain || index < 0 || index >= entryCount() || !levelList[index]) return;
    statsMain->setParent(levelList[index].get(), keepWorld);
    statsMain->transform().setLocalPosition({0.0f, 0.0f, 0.0f});
}

void LevelManager::InitTrackLocks() {
    const engine::Color gold(1.0f, 0.84f, 0.0f, 1.0f);
    const int count = entryCount();
    for (int i = 0; i < count; ++i) {
        engine::SceneObject* entry = levelList[i].get();
        if (!entry) continue;
        // A negative count means locked, 0 means open without stars. A count of 2 colours star1
        // and star2 and leaves star3 as it is.
        const int s = Globals::levelStars[i];
        if (s >= 0)
            if (engine::SceneObject* locked = entry->findChild("Locked")) locked->setActive(false);
        const char* stars[] = {"Block/Stars/star1", "Block/Stars/star2", "Block/Stars/star3"};
        for (int k = 0; k < 3; ++k)
            if (s > k)
                if (engine::SceneObject* star = entry->findChild(stars[k]))
                    if (auto* image = star->getComponent<engine::UiImage>()) image->setColor(gold);
        if (s < 0 && i < int(levelToggles.size()) && levelToggles[i]) levelToggles[i]->setInteractable(false);
    }
    if (count == 0) return;

    // Starts from the assumption that every level is open and selects the last one; the loop below
    // corrects this at the first locked level.
    const int last = count - 1;
    setToggle(last, true);
    moveStatsTo(last, false);

    int a = int(levelToggles.size()) - 1;
    for (int j = 0; j < count; ++j)
        if (Globals::levelStars[j] < 0) {
            // With stars 3, 1, 0, -1, -1 the first locked index is 3, so level 2 is switched on
            // and level 4 off. The new index is always below the last one, so the two calls never
            // hit the same toggle.
            a = j - 1;
            setToggle(a, true);
            setToggle(last, false);
            moveStatsTo(a, false);
            break;
        }

    // The first two levels leave the scroll position alone. Index 2 gives 387 - 610 = -223, and
    // from index 18 on the position stays at -5103.
    const int m = std::min(a, 18);
    if (m >= 2 && levelScrollContent) {
        engine::Vector2 p = levelScrollContent->anchoredPosition();
        p.x = 387.0f - 305.0f * float(m);
        levelScrollContent->setAnchoredPosition(p);
    }
}

void LevelManager::SelectTrack(int index) {
    if (index < 0 || index >= Globals::levelCount || index >= int(Globals::levelToggleTriggers.size())) {
        engine::Log::warning("LevelManager: no level entry " + std::to_string(index));
        return;
    }
    // A locked level only blocks the next button; the level selected before stays selected in
    // Globals.
    if (Globals::levelStars[index] < 0) {
        if (nextButton) nextButton->setInteractable(false);
        return;
    }
    Globals::selectLevel(index, Globals::levelToggleTriggers[index]);
    if (nextButton) nextButton->setInteractable(true);
    UpdateLevelStats(index);
}

// Can also be called by name, so it checks the index itself. The record list never holds more than
// levelCount entries, which bounds the best-time lookup too.
void LevelManager::UpdateLevelStats(int index) {
    if (index < 0 || index >= int(Globals::levelToggleTriggers.size())) return;
    moveStatsTo(index, true);
    const Globals::LevelRecord& level = Globals::levelToggleTriggers[index];
    if (statsMainStars1Text) statsMainStars1Text->setText(twoDecimals(level.timeTo1Stars));
    if (statsMainStars2Text) statsMainStars2Text->setText(twoDecimals(level.timeTo2Stars));
    if (statsMainStars3Text) statsMainStars3Text->setText(twoDecimals(level.timeTo3Stars));
    const float best = Globals::levelBestTimes[index];
    // Times of 1000 seconds or more count as no result and show dashes.
    if (statsMainYourBestText) statsMainYourBestText->setText(best < 1000.0f ? twoDecimals(best) : "----");
}

void LevelManager::reflect(engine::TypeBuilder<LevelManager>& t) {
    t.field("statsMain", &LevelManager::statsMain)
        .field("statsMainStars3Text", &LevelManager::statsMainStars3Text)
        .field("statsMainStars2Text", &LevelManager::statsMainStars2Text)
        .field("statsMainStars1Text", &LevelManager::statsMainStars1Text)
        .field("statsMainYourBestText", &LevelManager::statsMainYourBestText)
        .field("levelScrollContent", &LevelManager::levelScrollContent)
        .field("levelList", &LevelManager::levelList)
        .field("nextButton", &LevelManager::nextButton)
        .op("InitTrackLocks", &LevelManager::InitTrackLocks)
        .op("SelectTrack", &LevelManager::SelectTrack)
        .op("UpdateLevelStats", &LevelManager::UpdateLevelStats)
        .op("BuyTrackYesPressed", &LevelManager::BuyTrackYesPressed);
}

}  // namespace game
