#pragma once

#include <array>
#include <chrono>
#include <string>
#include <vector>

#include "engine/core/Application.hpp"
#include "game/boot/Globals.hpp"
#include "game/level/GameHandler.hpp"
#include "game/level/Rotator.hpp"
#include "game/services/AdOrganizer.hpp"
#include "game/services/MoreGames.hpp"
#include "game/services/PopupAdManager.hpp"
#include "game/services/QVAdmobManager.hpp"
#include "game/services/QVVideoManager.hpp"
#include "game/services/TamriSdk.hpp"
#include "game/services/UISdkInterstitial.hpp"
#include "game/services/VideoTimer.hpp"
#include "sdk/AdNetwork.hpp"
#include "sdk/AndroidBridge.hpp"
#include "sdk/GamesService.hpp"
#include "sdk/MobileAds.hpp"
#include "sdk/VideoAds.hpp"

namespace testsupport {

// Every writable field of game::Globals, as one value.
struct GlobalsValues {
    bool hasNotch;
    int inGameAdCounter;
    int coinMultiplier;
    std::array<bool, game::Globals::carSlotCount> availableCars;
    std::array<int, game::Globals::levelCount> levelStars;
    std::array<float, game::Globals::levelCount> levelBestTimes;
    std::vector<game::Globals::LevelRecord> levelToggleTriggers;
    int selectedLevelIndex;
    int selectedLevel;
    int selectedCar;
    int selectedSpawnPoint;
    std::string sceneToLoad;
    float timeTo1Stars, timeTo2Stars, timeTo3Stars;
    bool openedMainMenu;
    int totalCoins;
    game::Globals::ControlMode controlMode;
    float sensitivity;
    bool appRated;
    game::Globals::GameState gameState;
    std::string curLevelName;

    static GlobalsValues capture() {
        using G = game::Globals;
        return {G::hasNotch,      G::inGameAdCounter, G::coinMultiplier,      G::availableCars,
                G::levelStars,    G::levelBestTimes,  G::levelToggleTriggers, G::selectedLevelIndex,
                G::selectedLevel, G::selectedCar,     G::selectedSpawnPoint,  G::sceneToLoad,
                G::timeTo1Stars,  G::timeTo2Stars,    G::timeTo3Stars,        G::openedMainMenu,
                G::totalCoins,    G::controlMode,     G::sensitivity,         G::appRated,
                G::gameState,     G::curLevelName};
    }
    void restore() const {
        using G = game::Globals;
        G::hasNotch = hasNotch;
        G::inGameAdCounter = inGameAdCounter;
        G::coinMultiplier = coinMultiplier;
        G::availableCars = availableCars;
        G::levelStars = levelStars;
        G::levelBestTimes = levelBestTimes;
        G::levelToggleTriggers = levelToggleTriggers;
        G::selectedLevelIndex = selectedLevelIndex;
        G::selectedLevel = selectedLevel;
        G::selectedCar = selectedCar;
        G::selectedSpawnPoint = selectedSpawnPoint;
        G::sceneToLoad = sceneToLoad;
        G::timeTo1Stars = timeTo1Stars;
        G::timeTo2Stars = timeTo2Stars;
        G::timeTo3Stars = timeTo3Stars;
        G::openedMainMenu = openedMainMenu;
        G::totalCoins = totalCoins;
        G::controlMode = controlMode;
        G::sensitivity = sensitivity;
        G::appRated = appRated;
        G::gameState = gameState;
        G::curLevelName = curLevelName;
    }
};

// Globals as the process started: taken during static initialisation, after Globals' own fields (they
// are defined earlier in every file that includes this), so before any test has changed them.
inline const GlobalsValues globalsAtStart = GlobalsValues::capture();

// Puts back the game's process-wide state that outlives a scene, as a fresh process has it: Globals,
// the run state, the ad and video pacing, the facades' ids and event subscribers, the desktop SDK
// stand-ins and the address opener. A test binary runs many tests in one process (and gtest may repeat
// or shuffle them), so every game test starts from here.
inline void resetGameState() {
    globalsAtStart.restore();

    game::GameHandler::gameState = game::GameHandler::WAITING;
    game::GameHandler::isPaused = false;
    game::Rotator::turnCount = 0;

    game::PopupAdManager::nextAdType = 0;
    game::PopupAdManager::adCounter = 0;
    game::AdOrganizer::adTimer = 0.0f;
    game::AdOrganizer::canShowAds = false;
    game::AdOrganizer::shouldCacheAd = false;
    game::VideoTimer::timeLeft = 0.0f;
    game::VideoTimer::canShowVideo = false;
    game::MoreGames::count = 0;
    game::UISdkInterstitial::_index = 0;

    game::TamriSdk::IsAdInitDone = false;
    game::TamriSdk::VideoComplete.clear();
    game::TamriSdk::collingDownTime = 3600.0f;
    game::TamriSdk::nextWatchDateTime = {};
    game::TamriSdk::admobVideoId.clear();
    game::TamriSdk::clock = nullptr;

    game::QVAdmobManager::APP_ID.clear();
    game::QVAdmobManager::BANNER_ID.clear();
    game::QVAdmobManager::INTERSTITIAL_ID.clear();
    game::QVAdmobManager::REWARDED_ID.clear();
    game::QVAdmobManager::mono = {};
    game::QVAdmobManager::videoFailed.clear();
    game::QVAdmobManager::videoCompleted.clear();
    game::QVAdmobManager::videoClosed.clear();
    game::QVVideoManager::videoFailed.clear();
    game::QVVideoManager::videoCompleted.clear();
    game::QVVideoManager::videoClosed.clear();

    sdk::AdNetwork::rewardedVideoCompleted.clear();
    sdk::AdNetwork::rewardedVideoClosed.clear();
    sdk::AdNetwork::rewardedVideoFailed.clear();
    sdk::GamesService::signInSucceeded.clear();
    sdk::GamesService::signInFailed.clear();
    sdk::AdNetwork::install(nullptr);
    sdk::AndroidBridge::install(nullptr);
    sdk::GamesService::install(nullptr);
    sdk::MobileAds::install(nullptr);
    sdk::VideoAds::install(nullptr);

    // A test's opener may capture the test itself.
    engine::Application::setUrlOpener(nullptr);
}

}  // namespace testsupport
