/*
 * Generates a small menu scene as JSON and checks how LevelManager turns saved stars into locks,
 * lit stars, a selected entry and a scroll position. The fixture writes Globals::levelStars first,
 * then loads the scene and steps it, and the tests read the outcome from the scene objects and
 * from Globals. A selection comes either from an entry's toggle, whose event calls SelectTrack, or
 * from calling SelectTrack directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/RectTransform.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/UiImage.hpp"
#include "game/boot/Globals.hpp"
#include "game/menu/LevelManager.hpp"
#include "tests/support/GameTest.hpp"

using game::Globals;

namespace {

// A track list of `count` entries: entry i is track 1 + i / 4, start point i % 4, star limits
// 60 + i, 45 + i, 30 + i; turning an entry on selects it.
std::string trackList(int count) {
    // Both strings grow in the same loop, so the position in levelList, the order of the children
    // and the SelectTrack argument all agree on the index i.
    std::string entries;
    std::string list;
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        const std::string path = "Canvas/Scroll/Content/Level" + n;
        if (i) entries += ",", list += ",";
        list += "\"" + path + "\"";
        entries += R"({"name": "Level)" + n + R"(", "rect": {"sizeDelta": [280, 360]},
          "components": [{"type": "Image"},
            {"type": "Toggle", "isOn": false, "group": "Canvas/Scroll/Content"},
            {"type": "ToggleEventTrigger", "trackNo": )" +
                   std::to_string(1 + i / 4) + R"(, "spawnPoint": )" + std::to_string(i % 4) +
                   R"(, "timeTo1Stars": )" + std::to_string(60 + i) + R"(, "timeTo2Stars": )" +
                   std::to_string(45 + i) + R"(, "timeTo3Stars": )" + std::to_string(30 + i) +
                   R"(, "lockImage": ")" + path + R"(/Locked",
             "onTrueValue": [{"target": "Canvas", "component": "LevelManager", "call": "SelectTrack", "arg": )" +
                   n +
                   R"(}]}],
          "children": [{"name": "Locked", "rect": {}, "components": [{"type": "Image", "sprite": "icon/lock"}]},
            {"name": "Block", "rect": {}, "children": [{"name": "Stars", "rect": {}, "children": [
              {"name": "star1", "rect": {}, "components": [{"type": "Image", "color": "#808080"}]},
              {"name": "star2", "rect": {}, "components": [{"type": "Image", "color": "#808080"}]},
              {"name": "star3", "rect": {}, "components": [{"type": "Image", "color": "#808080"}]}]}]}]})";
    }
    // Stats starts at (500, 500) and Content at y 7, so a test can tell that selecting recentres
    // the box and that scrolling leaves y alone.
    return R"({"objects": [{"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"},
      {"type": "LevelManager", "statsMain": "Canvas/Stats", "statsMainStars3Text": "Canvas/Stats/S3",
       "statsMainStars2Text": "Canvas/Stats/S2", "statsMainStars1Text": "Canvas/Stats/S1",
       "statsMainYourBestText": "Canvas/Stats/Best", "levelScrollContent": "Canvas/Scroll/Content",
       "nextButton": "Canvas/Next", "levelList": [)" +
           list + R"(]}],
      "children": [
        {"name": "Stats", "rect": {"anchoredPosition": [500, 500]}, "children": [
          {"name": "S3", "rect": {}, "components": [{"type": "Text"}]},
          {"name": "S2", "rect": {}, "components": [{"type": "Text"}]},
          {"name": "S1", "rect": {}, "components": [{"type": "Text"}]},
          {"name": "Best", "rect": {}, "components": [{"type": "Text"}]}]},
        {"name": "Next", "rect": {}, "components": [{"type": "Image"}, {"type": "Button"}]},
        {"name": "Scroll", "rect": {}, "children": [{"name": "Content", "rect": {"anchoredPosition": [0, 7]},
          "components": [{"type": "ToggleGroup", "allowSwitchOff": true}], "children": [)" +
           entries + "]}]}]}]}";
}

// The helpers look their objects up on every call and keep no pointers, so they stay valid when
// one test calls start() several times.
class TrackList : public testsupport::GameTest {
  protected:
    // Opens the first `open` levels (stars given per level, the rest 0) and starts the list.
    void start(int count, int open, std::vector<int> stars = {}) {
        // -1 marks a locked level and 0 an open one without stars. The whole array is reset
        // because Globals outlives the scene, and a longer list opened earlier would otherwise
        // leave levels open.
        Globals::levelStars.fill(-1);
        for (int i = 0; i < open; ++i)
            Globals::levelStars[i] = i < int(stars.size()) ? stars[i] : 0;
        // The stars must be in place before this load, because the list takes its locks and its
        // first selection from them as it starts.
        load(trackList(count), "menu");
        runner.step();
    }
    // Goes through the statsMain reference because selecting moves the box under the chosen entry,
    // where the path "Canvas/Stats" no longer finds it.
    engine::SceneObject* stats() const {
        return find("Canvas")->getComponent<game::LevelManager>()->statsMain.get();
    }
    engine::SceneObject* entry(int i) const {
        return find("Canvas/Scroll/Content/Level" + std::to_string(i));
    }
    engine::Toggle* toggle(int i) const { return entry(i)->getComponent<engine::Toggle>(); }
    std::string text(const std::string& name) const {
        return stats()->findChild(name)->getComponent<engine::Text>()->text();
    }
    float scrollX() const { return find("Canvas/Scroll/Content")->rectTransform()->anchoredPosition().x; }
    engine::Button& next() const { return *find("Canvas/Next")->getComponent<engine::Button>(); }
    engine::Color star(int i, int k) const {
        return entry(i)
            ->findChild("Block/Stars/star" + std::to_string(k))
            ->getComponent<engine::UiImage>()
            ->color();
    }
};

TEST_F(TrackList, TheFrontierIsSelectedAndScrolledTo) {
    struct Case {
        int count, open, selected;
        float scroll;
    };
    // The selected level is the last open one, index open - 1. The scroll values for indices 2 and
    // 3 fit 387 - 305 * index: -223 and -528. Index 1 would give 82, but the list stays at 0 and
    // does not move right. Index 19 of 20 stops at 387 - 305 * 18 = -5103.
    const Case cases[] = {
        {20, 20, 19, -5103.0f}, {20, 1, 0, 0.0f},           {20, 2, 1, 0.0f},
        {20, 3, 2, -223.0f},    {4, 4, 3, 387.0f - 915.0f}, {4, 2, 1, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("entries " + std::to_string(c.count) + ", open " + std::to_string(c.open));
        start(c.count, c.open);
        EXPECT_EQ(Globals::selectedLevelIndex, c.selected);
        for (int i = 0; i < c.count; ++i)
            EXPECT_EQ(toggle(i)->isOn(), i == c.selected) << i;
        EXPECT_EQ(stats()->parent(), entry(c.selected));
        EXPECT_FLOAT_EQ(scrollX(), c.scroll);
        EXPECT_FLOAT_EQ(find("Canvas/Scroll/Content")->rectTransform()->anchoredPosition().y, 7.0f);
        EXPECT_TRUE(next().interactable());
    }
}

TEST_F(TrackList, LocksAndStarsFollowTheSavedStars) {
    start(5, 4, {3, 2, 1, 0});
    const engine::Color gold(1.0f, 0.84f, 0.0f, 1.0f);
    // Levels 3 and 4 both light nothing, but level 3 is open with 0 stars while level 4 is locked
    // with -1, so only the lock and the toggle tell them apart.
    const int lit[] = {3, 2, 1, 0, 0};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE("level " + std::to_string(i));
        EXPECT_EQ(entry(i)->findChild("Locked")->activeSelf(), i == 4);
        EXPECT_EQ(toggle(i)->interactable(), i != 4);
        for (int k = 1; k <= 3; ++k)
            EXPECT_EQ(star(i, k) == gold, k <= lit[i]) << "star" << k;
    }
}

TEST_F(TrackList, PublishesPlainRecordsAndSelectingFillsGlobalsAndTheStatsBox) {
    Globals::levelBestTimes.fill(9999.0f);
    // These two times sit on either side of the display limit: 999.99 is still printed, while 1000
    // shows as "----", just like the 9999 of a level never finished.
    Globals::levelBestTimes[1] = 999.99f;
    Globals::levelBestTimes[2] = 1000.0f;
    start(6, 3);
    ASSERT_EQ(Globals::levelToggleTriggers.size(), 6u);
    // Entry 5 is track 1 + 5 / 4 = 2 with start point 5 % 4 = 1, and its three-star limit is 30 +
    // 5 = 35.
    EXPECT_EQ(Globals::levelToggleTriggers[5].trackNo, 2);
    EXPECT_EQ(Globals::levelToggleTriggers[5].spawnPoint, 1);
    EXPECT_FLOAT_EQ(Globals::levelToggleTriggers[5].timeTo3Stars, 35.0f);

    // Three open levels leave entry 2 selected at the start, so turning entry 1 on is a real
    // change and fires its event.
    toggle(1)->setIsOn(true);
    EXPECT_EQ(Globals::selectedLevelIndex, 1);
    EXPECT_EQ(Globals::selectedLevel, 1);
    EXPECT_EQ(Globals::selectedSpawnPoint, 1);
    EXPECT_FLOAT_EQ(Globals::timeTo1Stars, 61.0f);
    EXPECT_FLOAT_EQ(Globals::timeTo2Stars, 46.0f);
    EXPECT_FLOAT_EQ(Globals::timeTo3Stars, 31.0f);
    EXPECT_EQ(text("S1"), "61.00");
    EXPECT_EQ(text("S3"), "31.00");
    EXPECT_EQ(text("Best"), "999.99");
    EXPECT_EQ(stats()->parent(), entry(1));
    EXPECT_FLOAT_EQ(stats()->rectTransform()->anchoredPosition().x, 0.0f);

    find("Canvas")->getComponent<game::LevelManager>()->SelectTrack(2);
    EXPECT_EQ(text("Best"), "----");
    find("Canvas")->getComponent<game::LevelManager>()->SelectTrack(0);
    EXPECT_EQ(text("Best"), "----") << "a level never finished";

    // The records stay readable once the menu is gone.
    ASSERT_TRUE(runner.loadSceneFromText(R"({"objects": [{"name": "Other"}]})", "track2"));
    // Loading another scene replaces the toggles, so the records must hold plain values and no
    // references to scene objects.
    ASSERT_EQ(Globals::levelToggleTriggers.size(), 6u);
    EXPECT_EQ(Globals::levelToggleTriggers[4].trackNo, 2);
    EXPECT_FLOAT_EQ(Globals::levelToggleTriggers[4].timeTo1Stars, 64.0f);
}

TEST_F(TrackList, ALockedLevelOnlyDisablesTheNextButton) {
    start(6, 3);
    find("Canvas")->getComponent<game::LevelManager>()->SelectTrack(1);
    find("Canvas")->getComponent<game::LevelManager>()->SelectTrack(4);
    // Entry 4 is locked, as only 0 to 2 are open. The refused selection leaves the values of entry
    // 1 in Globals, including its limit of 60 + 1 = 61, and the button keeps the player from
    // starting with them.
    EXPECT_FALSE(next().interactable());
    EXPECT_EQ(Globals::selectedLevelIndex, 1);
    EXPECT_EQ(Globals::selectedSpawnPoint, 1);
    EXPECT_FLOAT_EQ(Globals::timeTo1Stars, 61.0f);
    // A click on a locked entry does nothing: its toggle is not interactable.
    EXPECT_FALSE(toggle(4)->isInteractable());
}

}  // namespace
