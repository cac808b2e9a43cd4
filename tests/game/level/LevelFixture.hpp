#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Text.hpp"
#include "game/boot/Globals.hpp"
#include "game/level/GameHandler.hpp"
#include "sdk/GamesService.hpp"
#include "tests/support/GameTest.hpp"

namespace level_test {

// A games service that keeps every request it was given.
class RecordingGamesService : public sdk::GamesService {
  public:
    void signIn() override {}
    void signOut() override {}
    bool isSignedIn() const override { return false; }
    void submitScore(const std::string& board, long long score, const std::string& tag) override {
        scores.push_back({board, score});
        tags.push_back(tag);
    }
    void unlockAchievement(const std::string& id, bool showNotice) override {
        achievements.push_back(id);
        notices = notices && showNotice;
    }
    void showLeaderboard(const std::string&) override {}
    void showAchievements() override {}

    static RecordingGamesService& install() {
        auto made = std::make_unique<RecordingGamesService>();
        RecordingGamesService& ref = *made;
        sdk::GamesService::install(std::move(made));
        return ref;
    }

    std::vector<std::pair<std::string, long long>> scores;
    std::vector<std::string> tags;
    std::vector<std::string> achievements;
    bool notices = true;  // every unlock asked for the completion notice
};

// The flat test ground "level_test" (two starts, their finishes, the level canvas), loaded with the
// selection the test sets in Globals first. Frames of 1/60 s.
class LevelFixture : public testsupport::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        games = &RecordingGamesService::install();
        runner.setFrameTime(1.0f / 60.0f);
    }

    // The two records of the test ground, as the track list would publish them.
    static void publishRecords() {
        game::Globals::levelToggleTriggers = {{1, 0, 60, 40, 30}, {1, 1, 90, 60, 45}};
    }
    void loadLevel(int levelIndex = 0) {
        if (game::Globals::levelToggleTriggers.empty()) publishRecords();
        const auto& r = game::Globals::levelToggleTriggers[static_cast<std::size_t>(levelIndex)];
        game::Globals::selectedLevelIndex = levelIndex;
        game::Globals::selectedLevel = r.trackNo;
        game::Globals::selectedSpawnPoint = r.spawnPoint;
        game::Globals::timeTo1Stars = r.timeTo1Stars;
        game::Globals::timeTo2Stars = r.timeTo2Stars;
        game::Globals::timeTo3Stars = r.timeTo3Stars;
        ASSERT_TRUE(runner.loadScene("level_test"));
        handler = engine::World::current().findFirstOfType<game::GameHandler>();
        ASSERT_NE(handler, nullptr);
        runner.step();
    }
    // Steps frames until `done` holds or `seconds` of scaled time have passed; true when it held.
    bool stepUntil(const std::function<bool()>& done, float seconds) {
        const float until = engine::Time::time() + seconds;
        while (!done()) {
            if (engine::Time::time() > until) return false;
            runner.step();
        }
        return true;
    }
    void untilPlaying() {
        ASSERT_TRUE(stepUntil([] { return game::GameHandler::gameState == game::GameHandler::PLAYING; }, 5));
    }
    // An object of the canvas by its path below "Canvas", hidden ones included.
    engine::SceneObject* ui(const std::string& path) const {
        engine::SceneObject* o = handler->object().findChild(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    bool shown(const std::string& path) const {
        engine::SceneObject* o = ui(path);
        return o && o->activeInHierarchy();
    }
    std::string text(const std::string& path) const {
        engine::SceneObject* o = ui(path);
        auto* t = o ? o->getComponent<engine::Text>() : nullptr;
        return t ? t->text() : "<no text at " + path + ">";
    }

    game::GameHandler* handler = nullptr;
    RecordingGamesService* games = nullptr;
};

}  // namespace level_test
