#pragma once

#include <memory>
#include <string>

#include "engine/scene/Event.hpp"

namespace sdk {

// The games-service client: sign-in and sign-out, one leaderboard, achievements and their screens. The
// game reaches it through GamesService::instance(); on the desktop that is DesktopGamesService, which
// has no provider. Tests install a scripted double with install().
class GamesService {
  public:
    virtual ~GamesService() = default;

    // Asks for a sign-in; returns at once, the outcome comes later as one of the two events.
    virtual void signIn() = 0;
    virtual void signOut() = 0;
    virtual bool isSignedIn() const = 0;
    // `tag` is the score's free text tag ("" for none).
    virtual void submitScore(const std::string& leaderboardId, long long score, const std::string& tag) = 0;
    // `showNotice`: the service shows its completion notice.
    virtual void unlockAchievement(const std::string& achievementId, bool showNotice) = 0;
    // Without a tag / with the notice shown.
    void submitScore(const std::string& leaderboardId, long long score) {
        submitScore(leaderboardId, score, "");
    }
    void unlockAchievement(const std::string& achievementId) { unlockAchievement(achievementId, true); }
    virtual void showLeaderboard(const std::string& leaderboardId) = 0;
    virtual void showAchievements() = 0;

    // The client in use (the desktop one until another is installed).
    static GamesService& instance();
    // Replaces the client in use (tests); null puts the desktop client back.
    static void install(std::unique_ptr<GamesService> service);

    // Raised on the main thread with the player's id (succeeded) or an error text (failed).
    inline static engine::Event<std::string> signInSucceeded;
    inline static engine::Event<std::string> signInFailed;
};

}  // namespace sdk
