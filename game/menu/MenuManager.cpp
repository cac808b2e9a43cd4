/*
 * Connects the menu's controls to the save, audio, ad and scene code. The video offer has two
 * states driven by VideoTimer::canShowVideo: during the cooldown update() rewrites the countdown
 * each frame, and afterwards a routine polls until a video is ready and shows the button.
 * displayingVideoTimer remembers which state is on screen, so the objects are switched only when
 * the state changes. Coins are granted by the completion event, not by the button press, and every
 * panel is opened through openPanel().
 */
#include "game/menu/MenuManager.hpp"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/scene/SceneManager.hpp"
#include "game/boot/Globals.hpp"
#include "game/core/AudioManager.hpp"
#include "game/menu/GarageManager.hpp"
#include "game/save/SaveManager.hpp"
#include "game/services/PopupAdManager.hpp"
#include "game/services/QVAdmobManager.hpp"
#include "game/services/QVVideoManager.hpp"
#include "game/services/TamriSdk.hpp"
#include "game/services/VideoTimer.hpp"
#include "sdk/GamesService.hpp"

namespace game {

namespace {
// Returns a reference, so the AudioManager singleton must exist before any caller here runs.
AudioManager& audio() {
    return *SingletonComponent<AudioManager>::Instance();
}
}  // namespace

// Accepts null, so callers can pass the content of a handle the scene left empty.
void MenuManager::setShown(engine::SceneObject* object, bool shown) {
    if (object) object->setActive(shown);
}

void MenuManager::awake() {
    // The button stays hidden until the poll has found a video. If the cooldown is still running,
    // nothing more happens here: the first update() sees displayingVideoTimer false and brings up
    // the countdown.
    if (videoButton) setShown(&videoButton->object(), false);
    if (VideoTimer::canShowVideo) {
        if (videoTimerText) setShown(&videoTimerText->object(), false);
        setShown(videoTimerGold.get(), true);
        displayingVideoTimer = false;
        startVideoPoll();
    }
}

// The subscriptions carry a pointer to this component, so onDisable() has to remove exactly the
// same pairs.
void MenuManager::onEnable() {
    QVVideoManager::videoCompleted.subscribe(this, &MenuManager::DidCompleteRewardedVideoEvent);
    QVVideoManager::videoClosed.subscribe(this, &MenuManager::DidCloseRewardedVideoEvent);
}

void MenuManager::onDisable() {
    QVVideoManager::videoCompleted.unsubscribe(this, &MenuManager::DidCompleteRewardedVideoEvent);
    QVVideoManager::videoClosed.unsubscribe(this, &MenuManager::DidCloseRewardedVideoEvent);
}

void MenuManager::start() {
    setShown(gameDataCloudPanelForIOS.get(), false);
    if (Globals::hasNotch) {
        // Both objects move 40 units along x to clear the notch, so 100 becomes 140. The shift
        // adds to the current position, so running it twice would move them twice.
        for (engine::Transform* t : {videoButton ? &videoButton->transform() : nullptr,
                                     carProperties ? &carProperties->transform() : nullptr}) {
            if (!t) continue;
            engine::Vector3 p = t->localPosition();
            p.x += 40.0f;
            t->setLocalPosition(p);
        }
    }
    bool musicStarted = false;
    // Without an accepted consent the panel manager is not enabled here, no popup ad is shown and
    // the menu music is started.
    if (SaveManager::LoadGDPRAccepted()) {
        if (panelManager) panelManager->setEnabled(true);
        if (Globals::openedMainMenu) {
            PopupAdManager::ShowPopupAd();
            musicStarted = true;  // the music keeps playing as it was
        }
    }
    if (!musicStarted) audio().PlayMenuMusic();
    // Set only after the test above, so the first menu of a run starts the music and a later one
    // can show the popup ad instead.
    Globals::openedMainMenu = true;
    UpdateTotalCoinsText();
    // The switch means "music on" while the audio manager stores "muted", hence the negation here
    // and in MusicToggle().
    if (musicToggle) musicToggle->setIsOn(!audio().isMuted);
    if (soundSlider) soundSlider->setValue(audio().SfxVolume());
    audio().UpperMenuMusic();
    QVAdmobManager::ShowTopBanner();
}

void MenuManager::update() {
    // Closing the window quits without the exit panel; the settings go to the store on that way out too.
    if (engine::Application::quitRequested() && !savedForQuit_) {
        // The flag limits this to one save, although the quit request may be seen on several
        // frames.
        savedForQuit_ = true;
        SaveManager::SaveSettings();
    }
    if (!VideoTimer::canShowVideo) {
        // True only on the first frame of the cooldown; the text and the gold object swap places
        // once, then only the digits change.
        if (!displayingVideoTimer) {
            displayingVideoTimer = true;
            if (videoTimerText) setShown(&videoTimerText->object(), true);
            setShown(videoTimerGold.get(), false);
        }
        UpdateVideoTimerText();
        // Returning here also holds the wobble timer still during the cooldown.
        return;
    }
    if (displayingVideoTimer) {
        displayingVideoTimer = false;
        if (videoTimerText) setShown(&videoTimerText->object(), false);
        setShown(videoTimerGold.get(), true);
        // The cooldown has just ended. The poll is restarted because an earlier one finishes once
        // it has found a video, and a new video is requested if none is ready; the poll picks it
        // up on a later round.
        startVideoPoll();
        if (!QVVideoManager::IsVideoAvailable()) QVVideoManager::RequestVideo();
    }
    buttonRotateTimer += engine::Time::deltaTime();
    // The timer restarts from zero, not from the excess, so the gap between wobbles is slightly
    // more than five seconds.
    if (buttonRotateTimer > 5.0f) {
        if (videoButtonRotator) videoButtonRotator->Shake();
        buttonRotateTimer = 0.0f;
    }
}

void MenuManager::UpdateVideoTimerText() {
    // 125.7 seconds left give 2 whole minutes and a remainder of 5.7, shown as "02:05".
    minutes = std::floor(VideoTimer::timeLeft / 60.0f);
    seconds = std::floor(std::fmod(VideoTimer::timeLeft, 60.0f));
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", int(minutes), int(seconds));
    if (videoTimerText) videoTimerText->setText(buffer);
}

// Stopping the routine by name first keeps a single poll running, whether awake() or update() asks
// for it. The name must be the same in both calls.
void MenuManager::startVideoPoll() {
    stopRoutine("WaitAndCheckVideoAvailable");
    startRoutine("WaitAndCheckVideoAvailable", WaitAndCheckVideoAvailable());
}

// Checks at once and then every 3 seconds, with the button hidden meanwhile. It ends at the first
// ready video, and also makes the button usable again after WatchVideoPressed() has disabled it.
engine::Routine MenuManager::WaitAndCheckVideoAvailable() {
    for (;;) {
        if (QVVideoManager::IsVideoAvailable()) {
            if (videoButton) {
                setShown(&videoButton->object(), true);
                videoButton->setInteractable(true);
            }
            co_return;
        }
        if (videoButton) setShown(&videoButton->object(), false);
        co_await engine::WaitForSeconds(3.0f);
    }
}

void MenuManager::PlayPressed() {
    // A truck that was only previewed must not be driven, so the selection is put right before the
    // scene changes.
    GarageManager::RestoreSavedSelection();
    // The target is stored before the "loader" scene is requested; selectedLevel 4 gives "track4".
    Globals::sceneToLoad = "track" + std::to_string(Globals::selectedLevel);
    engine::SceneManager::loadScene("loader");
}

// When signed out, the press only starts the sign-in; the leaderboard needs another press
// afterwards.
void MenuManager::ScoresPressed() {
    sdk::GamesService& games = sdk::GamesService::instance();
    if (games.isSignedIn())
        games.showLeaderboard(Globals::leaderBoardID_Android);
    else
        games.signIn();
}

void MenuManager::AchievementsPressed() {
    sdk::GamesService& games = sdk::GamesService::instance();
    if (games.isSignedIn())
        games.showAchievements();
    else
        games.signIn();
}

void MenuManager::SoundSliderChanged(float value) {
    audio().SfxVolume(value);
}

// Copies the switch's state instead of flipping the mute, so repeated calls agree. Without a
// switch it passes false, which means not muted.
void MenuManager::MusicToggle() {
    audio().MuteMenuMusic(musicToggle && !musicToggle->isOn());
}

// The 3D garage is hidden while the level list is open; LevelSelectionBackPressed() brings it
// back.
void MenuManager::LevelSelectionPressed() {
    setShown(garage3d.get(), false);
}

void MenuManager::LevelSelectionBackPressed() {
    setShown(garage3d.get(), true);
}

// The orbit camera is switched off even when there is no SDK to show an interstitial, and stays
// off until SettingsClosePressed().
void MenuManager::SettingsPressed() {
    if (TamriSdk* sdk = TamriSdk::Instance())
        sdk->ShowInterstitial();
    else
        engine::Log::info("MenuManager: no TamriSdk in this run, no interstitial");
    if (rtscam) rtscam->setEnabled(false);
}

void MenuManager::SettingsClosePressed() {
    // Closing by the button is not a back step, which is where the settings are saved otherwise.
    SaveManager::SaveSettings();
    if (rtscam) rtscam->setEnabled(true);
}

// The settings are saved before quitting is requested, so this path does not depend on another
// update().
void MenuManager::ExitYesPressed() {
    SaveManager::SaveSettings();
    engine::Application::quit();
}

void MenuManager::WatchVideoPressed() {
    QVVideoManager::DisplayAd();
    VideoTimer::TimeUp();
    // Prevents a second press for the same video; the next successful poll enables the button
    // again.
    if (videoButton) videoButton->setInteractable(false);
}

// The reward does not depend on the panel: openPanel() only logs a warning when it has no manager,
// and the coins are still added. The text is refreshed last so that it shows the new balance.
void MenuManager::DidCompleteRewardedVideoEvent() {
    openPanel(videoRewardedCongratsPanel.get());
    SaveManager::AddCoins(kVideoReward);
    UpdateTotalCoinsText();
}

// Closing an old panel first is optional, and by default the new one is opened without naming any
// other.
void MenuManager::openPanel(UiPanel* panel, bool closeOldBeforeOpen, UiPanel* oldPanel) {
    if (!panelManager) {
        engine::Log::warning("MenuManager: no panel manager set, a panel stays closed");
        return;
    }
    panelManager->OpenPanel(panel, false, closeOldBeforeOpen, oldPanel);
}

void MenuManager::OpenYouDontHaveEnoughCoinsPanel() {
    openPanel(youDontHaveEnoughCoinsPanel.get());
}

// The track purchase question is closed before the coins panel opens, so the two do not overlap.
void MenuManager::OpenYouDontHaveEnoughCoinsPanelFromTrack() {
    openPanel(youDontHaveEnoughCoinsPanel.get(), true, doYouWantToBuyTrackPanel.get());
}

void MenuManager::ShowDoYouWantToBuyTrack() {
    openPanel(doYouWantToBuyTrackPanel.get());
}

void MenuManager::CloseLastOpenedPanel() {
    if (panelManager) panelManager->ExitOrCloseLastOpenedPanel();
}

void MenuManager::UpdateTotalCoinsText() {
    if (totalCoins) totalCoins->setText(std::to_string(Globals::totalCoins));
}

void MenuManager::DownloadLeftGamePressed() {
    Globals::goToPromoGameLeft();
}

void MenuManager::DownloadRightGamePressed() {
    Globals::goToPromoGameRight();
}

// The strings are the names by which the scene reaches these members, so renaming one breaks its
// binding even though the code still compiles.
void MenuManager::reflect(engine::TypeBuilder<MenuManager>& t) {
    t.field("garage3d", &MenuManager::garage3d)
        .field("videoButtonRotator", &MenuManager::videoButtonRotator)
        .field("videoTimerGold", &MenuManager::videoTimerGold)
        .field("videoTimerText", &MenuManager::videoTimerText)
        .field("videoButton", &MenuManager::videoButton)
        .field("carProperties", &MenuManager::carProperties)
        .field("videoRewardedCongratsPanel", &MenuManager::videoRewardedCongratsPanel)
        .field("youDontHaveEnoughCoinsPanel", &MenuManager::youDontHaveEnoughCoinsPanel)
        .field("doYouWantToBuyTrackPanel", &MenuManager::doYouWantToBuyTrackPanel)
        .field("panelManager", &MenuManager::panelManager)
        .field("totalCoins", &MenuManager::totalCoins)
        .field("soundSlider", &MenuManager::soundSlider)
        .field("musicToggle", &MenuManager::musicToggle)
        .field("gameDataCloudPanelForIOS", &MenuManager::gameDataCloudPanelForIOS)
        .field("rtscam", &MenuManager::rtscam);
    // Operations with empty bodies are registered too, so that controls bound to them still find
    // their name.
    t.op("PlayPressed", &MenuManager::PlayPressed)
        .op("ScoresPressed", &MenuManager::ScoresPressed)
        .op("AchievementsPressed", &MenuManager::AchievementsPressed)
        .op("SoundSliderChanged", &MenuManager::SoundSliderChanged)
        .op("MusicToggle", &MenuManager::MusicToggle)
        .op("LevelSelectionPressed", &MenuManager::LevelSelectionPressed)
        .op("LevelSelectionBackPressed", &MenuManager::LevelSelectionBackPressed)
        .op("SettingsPressed", &MenuManager::SettingsPressed)
        .op("SettingsClosePressed", &MenuManager::SettingsClosePressed)
        .op("ExitYesPressed", &MenuManager::ExitYesPressed)
        .op("ExitNoPressed", &MenuManager::ExitNoPressed)
        .op("WatchVideoPressed", &MenuManager::WatchVideoPressed)
        .op("DidCompleteRewardedVideoEvent", &MenuManager::DidCompleteRewardedVideoEvent)
        .op("DidCloseRewardedVideoEvent", &MenuManager::DidCloseRewardedVideoEvent)
        .op("OpenYouDontHaveEnoughCoinsPanel", &MenuManager::OpenYouDontHaveEnoughCoinsPanel)
        .op("OpenYouDontHaveEnoughCoinsPanelFromTrack",
            &MenuManager::OpenYouDontHaveEnoughCoinsPanelFromTrack)
        .op("ShowDoYouWantToBuyTrack", &MenuManager::ShowDoYouWantToBuyTrack)
        .op("CloseLastOpenedPanel", &MenuManager::CloseLastOpenedPanel)
        .op("UpdateTotalCoinsText", &MenuManager::UpdateTotalCoinsText)
        .op("DownloadLeftGamePressed", &MenuManager::DownloadLeftGamePressed)
        .op("DownloadRightGamePressed", &MenuManager::DownloadRightGamePressed)
        .op("SelectCar", &MenuManager::SelectCar)
        .op("PrivacyPolicyPressed", &MenuManager::PrivacyPolicyPressed)
        .op("TermsOfServicePressed", &MenuManager::TermsOfServicePressed)
        .op("SaveToCloudPressed", &MenuManager::SaveToCloudPressed)
        .op("LoadFromCloudPressed", &MenuManager::LoadFromCloudPressed)
        .op("ShowCloudSaveSuccess", &MenuManager::ShowCloudSaveSuccess)
        .op("ShowCloudLoadSuccess", &MenuManager::ShowCloudLoadSuccess)
        .op("ShowCloudLoadFail", &MenuManager::ShowCloudLoadFail)
        .op("CloseCloudSaveSuccess", &MenuManager::CloseCloudSaveSuccess)
        .op("CloseCloudLoadSuccess", &MenuManager::CloseCloudLoadSuccess)
        .op("CloseCloudLoadFail", &MenuManager::CloseCloudLoadFail);
}

}  // namespace game
