#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <utility>

#include "tests/game/menu/MenuFixture.hpp"

using game::Globals;

namespace {

class TrackListData : public game::testing::MenuFixture {};

// The track list carries one entry per level of every track scene there is, with that level's own start
// point and star limits, as the track scene keeps them for runs started without the menu.
TEST_F(TrackListData, EveryLevelOfEveryTrackSceneHasItsEntryWithItsOwnValues) {
    openMenu();
    click("MainMenu/Play");
    click("GaragePanel/Next");
    ASSERT_TRUE(isOpen("LevelSelectPanel"));
    const auto& records = Globals::levelToggleTriggers;
    const std::filesystem::path scenes = std::filesystem::path(OFFROAD_ASSET_DIR) / "scenes";
    // A track scene keeps the records of the whole list (its index is the level index), so a level
    // counts once however many scenes carry it.
    std::set<std::pair<int, int>> levels;
    for (int track = 1; track <= Globals::levelCount; ++track) {
        const auto file = scenes / ("track" + std::to_string(track) + ".json");
        if (!std::filesystem::exists(file)) continue;
        SCOPED_TRACE(file.filename().string());
        std::ifstream in(file);
        const nlohmann::json doc = nlohmann::json::parse(in);
        const nlohmann::json* own = nullptr;
        for (const auto& o : doc["objects"])
            if (o.value("name", "") == "Canvas" && o.contains("set"))
                own = &o["set"][""]["TrackLevels"]["levels"];
        ASSERT_NE(own, nullptr) << "the track scene keeps its level records on \"Canvas\"";
        for (const auto& level : *own) {
            const int spawn = level["spawnPoint"].get<int>();
            const int trackNo = level["trackNo"].get<int>();
            levels.insert({trackNo, spawn});
            bool found = false;
            for (const auto& r : records) {
                if (r.trackNo != trackNo || r.spawnPoint != spawn) continue;
                found = true;
                EXPECT_FLOAT_EQ(r.timeTo1Stars, level["timeTo1Stars"].get<float>()) << "start " << spawn;
                EXPECT_FLOAT_EQ(r.timeTo2Stars, level["timeTo2Stars"].get<float>()) << "start " << spawn;
                EXPECT_FLOAT_EQ(r.timeTo3Stars, level["timeTo3Stars"].get<float>()) << "start " << spawn;
                EXPECT_LT(r.timeTo3Stars, r.timeTo2Stars);
                EXPECT_LT(r.timeTo2Stars, r.timeTo1Stars);
            }
            EXPECT_TRUE(found) << "no entry for track " << trackNo << " start " << spawn;
        }
    }
    EXPECT_EQ(records.size(), levels.size()) << "every entry belongs to a level of a track scene";
}

}  // namespace
