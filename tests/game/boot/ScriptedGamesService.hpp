#pragma once

#include <memory>
#include <string>

#include "sdk/GamesService.hpp"

namespace game::testing {

// A games service whose answers the test sets, counting what it was asked.
class ScriptedGamesService : public sdk::GamesService {
  public:
    void signIn() override { ++signInRequests; }
    bool isSignedIn() const override { return signedIn; }
    void submitScore(const std::string& board, long long score) override {
        lastBoard = board;
        lastScore = score;
    }
    void unlockAchievement(const std::string& id) override { lastAchievement = id; }
    void showLeaderboard(const std::string& board) override { lastBoard = board; }
    void showAchievements() override { ++achievementScreens; }

    // Installs a fresh double as the client in use and returns it (owned by the accessor).
    static ScriptedGamesService& install() {
        auto made = std::make_unique<ScriptedGamesService>();
        ScriptedGamesService& ref = *made;
        sdk::GamesService::install(std::move(made));
        return ref;
    }

    int signInRequests = 0;
    bool signedIn = false;
    std::string lastBoard, lastAchievement;
    long long lastScore = 0;
    int achievementScreens = 0;
};

}  // namespace game::testing
