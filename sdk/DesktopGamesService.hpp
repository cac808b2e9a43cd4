#pragma once

#include "sdk/GamesService.hpp"

namespace sdk {

// The games service of the desktop build: there is no provider, so the player is never signed in, a
// sign-in request is dropped and no result event ever comes; every other call does nothing.
class DesktopGamesService : public GamesService {
  public:
    void signIn() override {}
    void signOut() override {}
    bool isSignedIn() const override { return false; }
    void submitScore(const std::string&, long long, const std::string&) override {}
    void unlockAchievement(const std::string&, bool) override {}
    void showLeaderboard(const std::string&) override {}
    void showAchievements() override {}
};

}  // namespace sdk
