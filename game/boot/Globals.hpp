#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/services/ServiceSettings.hpp"

namespace game {

// The run-time state that outlives a scene. Used only through its static fields; every field starts
// with its value at app start, and the start-up loads fill the saved ones from the save store.
class Globals {
  public:
    enum class ControlMode : int { TILT = 0, TOUCH = 1 };
    enum class GameState : int { FINISHED = 0, PLAYING = 1, PAUSED = 2 };

    // One level of the track list, as plain values that outlive the menu scene.
    struct LevelRecord {
        int trackNo = 0;
        int spawnPoint = 0;
        float timeTo1Stars = 0.0f;  // seconds
        float timeTo2Stars = 0.0f;
        float timeTo3Stars = 0.0f;
    };

    static constexpr int carSlotCount = 5;
    static constexpr int levelCount = 20;

    inline static bool hasNotch = false;
    inline static int inGameAdCounter = 0;
    inline static int coinMultiplier = 1;
    inline static std::array<bool, carSlotCount> availableCars{};
    // -1 locked, 0 open without stars, 1..3 the most stars won.
    inline static std::array<int, levelCount> levelStars = [] {
        std::array<int, levelCount> stars{};
        stars.fill(-1);
        stars[0] = 0;
        return stars;
    }();
    inline static std::array<float, levelCount> levelBestTimes{};  // seconds
    inline static std::vector<LevelRecord> levelToggleTriggers;
    inline static const std::string leaderBoardID_Android = ServiceSettings::kLeaderboardId;
    inline static int selectedLevelIndex = 0;
    inline static int selectedLevel = 0;
    inline static int selectedCar = 0;
    inline static int selectedSpawnPoint = 0;
    inline static std::string sceneToLoad;
    inline static float timeTo1Stars = 0.0f;  // seconds
    inline static float timeTo2Stars = 0.0f;
    inline static float timeTo3Stars = 0.0f;
    inline static bool openedMainMenu = false;
    inline static int totalCoins = 0;
    inline static ControlMode controlMode = ControlMode::TILT;
    inline static float sensitivity = 0.0f;
    inline static bool appRated = false;

    // Declared for completeness; no operation reads them.
    inline static GameState gameState = GameState::FINISHED;
    inline static const std::string leaderBoardID_IOS = "offroad_lifetime_coins_ios";
    inline static std::string curLevelName;

    // Makes level `levelIndex` with `record` the selection, as picking it in the track list does: level
    // index, track, start point and star limits.
    static void selectLevel(int levelIndex, const LevelRecord& record);

    // The main menu's promoted-game buttons; they have no effect.
    static void goToPromoGameLeft();
    static void goToPromoGameRight();

    Globals() = delete;
};

}  // namespace game
