#pragma once

#include "engine/core/Routine.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Handle.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/scene/TypeRegistry.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"
#include "game/menu/MenuOrbitCamera.hpp"
#include "game/menu/PanelRotator.hpp"
#include "game/menu/panels/PanelManager.hpp"
#include "game/menu/panels/UiPanel.hpp"

namespace game {

// The main menu's controller, on the menu scene's "Canvas": the coin balance, the effects volume and
// music switch, the menu music and top banner, the watch-a-video-for-coins button (cooldown text, a
// poll for a ready video, a wobble every 5 s) and the operations the menu's controls call.
class MenuManager : public engine::Component {
  public:
    static constexpr int kVideoReward = 500;  // coins

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void start() override;
    void update() override;

    void PlayPressed();
    void ScoresPressed();
    void AchievementsPressed();
    void SoundSliderChanged(float value);
    void MusicToggle();
    void LevelSelectionPressed();
    void LevelSelectionBackPressed();
    void SettingsPressed();
    void SettingsClosePressed();
    void ExitYesPressed();
    void WatchVideoPressed();
    void DidCompleteRewardedVideoEvent();
    void DidCloseRewardedVideoEvent() {}
    void OpenYouDontHaveEnoughCoinsPanel();
    void OpenYouDontHaveEnoughCoinsPanelFromTrack();
    void ShowDoYouWantToBuyTrack();
    void CloseLastOpenedPanel();
    void UpdateTotalCoinsText();
    void DownloadLeftGamePressed();
    void DownloadRightGamePressed();

    // Bound by the scene; the menu has no cloud save, no policy pages and no truck choice of its own.
    void ExitNoPressed() {}
    void SelectCar(int) {}
    void PrivacyPolicyPressed() {}
    void TermsOfServicePressed() {}
    void SaveToCloudPressed() {}
    void LoadFromCloudPressed() {}
    void ShowCloudSaveSuccess() {}
    void ShowCloudLoadSuccess() {}
    void ShowCloudLoadFail() {}
    void CloseCloudSaveSuccess() {}
    void CloseCloudLoadSuccess() {}
    void CloseCloudLoadFail() {}

    static void reflect(engine::TypeBuilder<MenuManager>& t);

    engine::Handle<engine::SceneObject> garage3d;
    engine::Handle<PanelRotator> videoButtonRotator;
    engine::Handle<engine::SceneObject> videoTimerGold;
    engine::Handle<engine::Text> videoTimerText;
    engine::Handle<engine::Button> videoButton;
    engine::Handle<engine::SceneObject> carProperties;
    engine::Handle<UiPanel> videoRewardedCongratsPanel;
    engine::Handle<UiPanel> youDontHaveEnoughCoinsPanel;
    engine::Handle<UiPanel> doYouWantToBuyTrackPanel;
    engine::Handle<PanelManager> panelManager;
    engine::Handle<engine::Text> totalCoins;
    engine::Handle<engine::Slider> soundSlider;
    engine::Handle<engine::Toggle> musicToggle;
    engine::Handle<engine::SceneObject> gameDataCloudPanelForIOS;
    engine::Handle<MenuOrbitCamera> rtscam;

    float buttonRotateTimer = 0.0f;  // seconds of scaled time since the last wobble
    bool displayingVideoTimer = false;
    float minutes = 0.0f;
    float seconds = 0.0f;

  private:
    void openPanel(UiPanel* panel, bool closeOldBeforeOpen = false, UiPanel* oldPanel = nullptr);
    void startVideoPoll();
    void UpdateVideoTimerText();
    engine::Routine WaitAndCheckVideoAvailable();
    static void setShown(engine::SceneObject* object, bool shown);

    bool savedForQuit_ = false;
};

}  // namespace game
