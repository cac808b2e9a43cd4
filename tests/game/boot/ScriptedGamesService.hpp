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
    void signOut() override { ++signOutRequests; }
    void submitScore(const std::string& board, long long score, const std::string& tag) override {
        lastBoard = board;
        lastScore = score;
        lastTag = tag;
    }
    void unlockAchievement(const std::string& id, bool notice) override {
        lastAchievement = id;
        lastNotice = notice;
    }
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
    int signOutRequests = 0;
    bool signedIn = false;
    std::string lastBoard, lastAchievement, lastTag;
    bool lastNotice = false;
    long long lastScore = 0;
    int achievementScreens = 0;
};

}  // namespace game::testing
