#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Routine.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Handle.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/TypeRegistry.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiImage.hpp"
#include "game/services/ServiceSettings.hpp"

namespace game {

class TruckAudio;

// The in-level controller on the track scene's "Canvas": sets a run up (display, start and finish,
// camera, truck), runs the countdown, the level timer, the fuel clock with its low-fuel warning, the pause
// and the single continue offer; takes the pickups with their floating labels; ends the run once with the
// end panel, saving coins, stars and the best time before anything animates.
class GameHandler : public engine::Component {
  public:
    enum GameState : int { WAITING = 0, PLAYING = 1, CONTINUE = 2, GAME_OVER = 3 };

    // State of the current run; both keep their values across scene loads, every run's start resets them.
    inline static GameState gameState = WAITING;
    inline static bool isPaused = false;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void start() override;
    void update() override;

    // Level run.
    void TimeUP();
    void pausePressed();
    void resumePressed();
    void continueYesPressed();
    void continueNoPressed();
    void DidCompleteRewardedVideoEvent();
    void resetCarPressed() {}
    void animateDownLabel();
    void waitAndAnimateUpLabel();
    void animateUpLabel();
    void WaitForRealSeconds(float aTime);

    // Pickups, called by the truck's CoinCollector with the touched object.
    void CoinCollected(engine::SceneObject& coin);
    void GemCollected(engine::SceneObject& gem);
    void FuelCollected(engine::SceneObject& fuel);

    // End of the run: the finish, a fuel-out without continue, or a declined continue. Runs once per run.
    void DoGameOverThings();
    void CountCollected();
    void CountStarBonus();
    void homePressed();
    void restartPressed();
    void nextPressed();

    static void reflect(engine::TypeBuilder<GameHandler>& t);

    // Set in the scene.
    std::vector<engine::Handle<engine::SceneObject>> stars;
    std::vector<engine::Handle<engine::SceneObject>> noStars;
    std::vector<engine::Handle<engine::Transform>> spawnPoints;
    std::vector<engine::Handle<engine::Transform>> finishPoints;

    // Run state, read only (tests, tools).
    int CoinsCollected() const { return coinsCollected; }
    int FuelLeft() const { return fuelLeft; }
    float GuiTime() const { return guiTime; }
    int StarsWon() const { return starsWon; }
    int StarBonus() const { return starBonus; }
    bool CanContinue() const { return canContinue; }
    bool LowFuelWarningShowing() const { return lowFuelWarningShowing; }
    engine::SceneObject* OurCar() const { return ourCar.get(); }

    // Games-service identifiers (account settings of the build).
    static constexpr const char* ACHIEVEMENT_COINS_5000 = ServiceSettings::kAchievementCoins5000;
    static constexpr const char* ACHIEVEMENT_COINS_10000 = ServiceSettings::kAchievementCoins10000;
    static constexpr const char* ACHIEVEMENT_COINS_25000 = ServiceSettings::kAchievementCoins25000;
    static constexpr const char* ACHIEVEMENT_LEVEL_5 = ServiceSettings::kAchievementLevel5;
    static constexpr const char* ACHIEVEMENT_LEVEL_10 = ServiceSettings::kAchievementLevel10;
    static constexpr const char* ACHIEVEMENT_LEVEL_20 = ServiceSettings::kAchievementLevel20;
    static constexpr const char* ACHIEVEMENT_THREE_STARS = ServiceSettings::kAchievementThreeStars;

  private:
    inline static int FUEL_BONUS_ADD = 18;

    void fadeBlackOut(float time);
    engine::Routine Countdown();
    engine::Routine UpdateFuel();
    void openContinue();
    engine::Routine waitAndAnimateUpLabelRoutine();
    engine::Routine waitForRealSecondsRoutine(float aTime);

    void animateAdded(engine::Handle<engine::Text> label, engine::Handle<engine::UiImage> image,
                      const std::string* text);
    engine::Routine moveWow(engine::Handle<engine::Transform> trans, engine::Handle<engine::Text> label,
                            engine::Handle<engine::UiImage> image, float amount, float speed);
    void wowFinished(engine::Transform* trans, engine::Text* label, engine::UiImage* image);

    void HandleBestTime();
    void HandleStars();
    void ShowStars(int starCount);
    void HandleAchievementsAndLeaderBoard();
    engine::Routine waitAndStop();
    engine::Routine CountUpTo(int fromValue, int toValue, int increment, engine::Handle<engine::Text> txt,
                              bool playSound, std::string oncomplete);

    void startTruckAudio();
    void stopTruckAudio();
    void showInterstitial();
    void setFuelDisplay();

    // Display references, looked up by name at creation.
    engine::Handle<engine::SceneObject> fuelUI, coinsUI, timeUI;
    engine::Handle<engine::Text> levelNoText, finishTypeText;
    engine::Handle<engine::Button> nextButton;
    engine::Handle<engine::SceneObject> labelTutorial;
    engine::Handle<engine::Text> fuelText;
    engine::Handle<engine::Slider> fuelSlider;
    engine::Handle<engine::Text> currentCollectedCoinsText, totalCoinsText, coinsCollectedText;
    engine::Handle<engine::SceneObject> controlsUI;
    engine::Handle<engine::Text> fuelBonusText, countDownText, timerText, bestTimeText, currentTimeText;
    engine::Handle<engine::UiImage> fadeBackground;
    engine::Handle<engine::SceneObject> fuelWarningObject;
    engine::Handle<engine::Text> plusFuelText;
    engine::Handle<engine::UiImage> plusFuelImage;
    engine::Handle<engine::SceneObject> InGameHUD, gameOverMenu, pauseMenu, continuePanel;

    // Run state.
    std::array<engine::Handle<engine::Text>, 4> plusCoinsTexts;
    std::array<engine::Handle<engine::UiImage>, 4> plusCoins;
    int wowCounter = 0;
    engine::Handle<engine::Transform> spawnPoint;
    engine::Handle<engine::SceneObject> ourCar;
    engine::Handle<TruckAudio> truckAudio;
    bool canContinue = true;
    int coinsCollected = 0;
    int fuelLeft = 100;
    float fuelInterval = 0.715f;
    int totalCoinsAtStart = 0;
    int starsWon = 0;
    int starBonus = 0;
    bool lowFuelWarningShowing = false;
    float blinkTimer = 0;
    float startTime = 0;
    float guiTime = 0;
};

}  // namespace game
