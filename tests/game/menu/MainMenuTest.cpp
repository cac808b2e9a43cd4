#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Application.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/KeyCode.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/menu/MenuOrbitCamera.hpp"
#include "game/save/SaveConstants.hpp"
#include "game/save/SaveHelper.hpp"
#include "game/save/SaveManager.hpp"
#include "game/services/AdOrganizer.hpp"
#include "game/services/PopupAdManager.hpp"
#include "game/services/QVVideoManager.hpp"
#include "game/services/VideoTimer.hpp"
#include "tests/game/menu/MenuFixture.hpp"

using engine::KeyCode;
using game::Globals;

namespace {

class MainMenu : public game::testing::MenuFixture {
  protected:
    const std::vector<std::string> kPanels = {"MainMenu",      "GaragePanel",      "LevelSelectPanel",
                                              "SettingsPanel", "VideoRewardPanel", "NotEnoughCoinsPanel",
                                              "BuyTrackPanel", "ExitPanel"};
    // Returns the open panels as a set, so the order in kPanels does not matter to a comparison. A
    // panel missing from that list would go unnoticed.
    std::set<std::string> open() const {
        std::set<std::string> out;
        for (auto& p : kPanels)
            if (isOpen(p)) out.insert(p);
        return out;
    }
    bool cameraOn() const {
        return engine::SceneObject::find("Main Camera")->getComponent<game::MenuOrbitCamera>()->enabled();
    }
};

TEST_F(MainMenu, OpensOnTheMainMenuWithEveryReferenceSetAndTheBalanceShown) {
    game::SaveHelper::SaveInt(game::SaveConstants::totalCoins, 1234);
    openMenu();
    game::MenuManager& m = menu();
    // The position in this list is the number printed on a failure, and the loop bound of 15 must
    // match its length.
    const bool set[] = {bool(m.garage3d),
                        bool(m.videoButtonRotator),
                        bool(m.videoTimerGold),
                        bool(m.videoTimerText),
                        bool(m.videoButton),
                        bool(m.carProperties),
                        bool(m.videoRewardedCongratsPanel),
                        bool(m.youDontHaveEnoughCoinsPanel),
                        bool(m.doYouWantToBuyTrackPanel),
                        bool(m.panelManager),
                        bool(m.totalCoins),
                        bool(m.soundSlider),
                        bool(m.musicToggle),
                        bool(m.gameDataCloudPanelForIOS),
                        bool(m.rtscam)};
    for (int i = 0; i < 15; ++i)
        EXPECT_TRUE(set[i]) << "reference " << i;
    EXPECT_EQ(open(), std::set<std::string>{"MainMenu"});
    EXPECT_EQ(text("TopBar/Coins"), "1234");
    EXPECT_FALSE(m.gameDataCloudPanelForIOS->activeSelf());
    EXPECT_TRUE(m.garage3d->activeInHierarchy());
    EXPECT_FALSE(m.videoButton->object().activeSelf()) << "no video provider, no video button";
    EXPECT_TRUE(audio().menuMusicSource->isPlaying());
    EXPECT_EQ(ads->banners, 1);
    EXPECT_FALSE(logged(engine::Log::Level::Error, ""));
}

// Each step is a click on a widget (a path below "Canvas") or Escape; after it, these panels are open.
TEST_F(MainMenu, MouseAndEscapeWalkThePanels) {
    openMenu();
    struct Step {
        std::string click;  // empty: Escape
        std::set<std::string> open;
    };
    // Escape depends on what is open: on the bare main menu it brings up the exit question, on a
    // box over the menu it closes the box, and in the garage or the level list it goes one panel
    // back.
    const std::vector<Step> steps = {
        {"MainMenu/Play", {"GaragePanel"}},
        {"GaragePanel/Next", {"LevelSelectPanel"}},
        {"", {"GaragePanel"}},
        {"GaragePanel/Back", {"MainMenu"}},
        {"", {"MainMenu", "ExitPanel"}},
        {"ExitPanel/Box/No", {"MainMenu"}},
        {"MainMenu/Menu/Exit", {"MainMenu", "ExitPanel"}},
        {"", {"MainMenu"}},
        {"MainMenu/Menu/Settings", {"MainMenu", "SettingsPanel"}},
        {"", {"MainMenu"}},
        {"MainMenu/Play", {"GaragePanel"}},
        {"GaragePanel/Next", {"LevelSelectPanel"}},
        {"LevelSelectPanel/Back", {"GaragePanel"}},
        {"", {"MainMenu"}},
    };
    int n = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE("step " + std::to_string(++n) + (s.click.empty() ? ": Escape" : ": " + s.click));
        if (s.click.empty())
            press(KeyCode::Escape);
        else
            click(s.click);
        EXPECT_EQ(open(), s.open);
        // The 3D garage stays visible behind the panels in this walk except for the level list,
        // where it must be off.
        EXPECT_EQ(menu().garage3d->activeSelf(), !s.open.count("LevelSelectPanel"));
    }
    // The walk passes the exit question twice and leaves it by No and by Escape; neither may end
    // the program.
    EXPECT_FALSE(engine::Application::quitRequested());
}

TEST_F(MainMenu, SettingsDriveTheAudioAndAreSavedHoweverTheyClose) {
    openMenu();
    click("MainMenu/Menu/Settings");
    EXPECT_FALSE(cameraOn()) << "the orbit rests while the settings are open";
    auto& slider = *object("SettingsPanel/Box/Volume")->getComponent<engine::Slider>();
    EXPECT_FLOAT_EQ(slider.value(), audio().SfxVolume());
    // A press at the slider's left end pulls the volume down.
    const auto corners = engine::Canvas::screenCorners(*slider.object().rectTransform());
    // Aims 2 units inside the left edge, halfway between its two corners, so the press surely hits
    // the slider and asks for nearly the lowest volume.
    runner.click({corners[0].x + 2.0f, (corners[0].y + corners[1].y) * 0.5f});
    runner.step(2);
    EXPECT_LT(audio().SfxVolume(), 0.1f);
    click("SettingsPanel/Box/Music");
    EXPECT_TRUE(audio().isMuted);
    EXPECT_TRUE(audio().menuMusicSource->mute());
    EXPECT_FALSE(object("SettingsPanel/Box/Music/OnLabel")->activeSelf());

    click("SettingsPanel/Box/Close");
    EXPECT_FALSE(isOpen("SettingsPanel"));
    EXPECT_TRUE(cameraOn());
    // The default passed to the load is the opposite of the expected value, so a setting that was
    // never saved fails here. The checks of the volume and of the back step work the same way.
    EXPECT_TRUE(game::SaveHelper::LoadBool(game::SaveConstants::musicMuted, false))
        << "saved by the close button";
    EXPECT_LT(game::SaveHelper::LoadFloat(game::SaveConstants::sfxVolume, 1.0f), 0.1f);

    click("MainMenu/Menu/Settings");
    click("SettingsPanel/Box/Music");
    // Turning the music on again gives the back step a value that differs from the one the close
    // button saved.
    EXPECT_FALSE(audio().isMuted);
    press(KeyCode::Escape);
    EXPECT_FALSE(isOpen("SettingsPanel"));
    EXPECT_TRUE(cameraOn());
    EXPECT_FALSE(game::SaveHelper::LoadBool(game::SaveConstants::musicMuted, true))
        << "saved by the back step";

    // A later menu shows the saved choices.
    audio().MuteMenuMusic(true);
    game::SaveManager::SaveSettings();
    // The loader reads the scene to go on to from here, so it is set before the loader is loaded.
    Globals::sceneToLoad = "menu";
    engine::SceneManager::loadScene("loader");
    untilScene("loader", 1.0f);
    untilScene("menu", 2.0f);
    runner.step();
    // The toggle stands for music playing, so a muted menu shows it off.
    EXPECT_FALSE(object("SettingsPanel/Box/Music")->getComponent<engine::Toggle>()->isOn());
}

TEST_F(MainMenu, QuittingFromTheExitPanelSavesTheSettingsFirst) {
    openMenu();
    press(KeyCode::Escape);
    ASSERT_TRUE(isOpen("ExitPanel"));
    // The settings panel is never opened here, so no closing of it can have saved this volume.
    audio().SfxVolume(0.3f);
    click("ExitPanel/Box/Yes");
    EXPECT_TRUE(engine::Application::quitRequested());
    EXPECT_FLOAT_EQ(game::SaveHelper::LoadFloat(game::SaveConstants::sfxVolume, 1.0f), 0.3f);
}

TEST_F(MainMenu, ClosingTheWindowSavesTheSettingsToo) {
    openMenu();
    click("MainMenu/Menu/Settings");
    audio().SfxVolume(0.25f);
    // The settings panel is still open at this point. The save therefore has to come from quitting
    // itself, within the frame that follows.
    engine::Application::quit();
    runner.step();
    EXPECT_FLOAT_EQ(game::SaveHelper::LoadFloat(game::SaveConstants::sfxVolume, 1.0f), 0.25f);
}

TEST_F(MainMenu, AMenuOpenedDuringACooldownShowsTheCountdownAndPollsOnlyAfterIt) {
    ads->videoLoaded = true;
    openMenu();
    // Starts the cooldown in the first menu. It must still be running in the second one, although
    // a video is ready the whole time.
    game::VideoTimer::TimeUp();
    Globals::sceneToLoad = "menu";
    engine::SceneManager::loadScene("loader");
    untilScene("loader", 1.0f);
    untilScene("menu", 2.0f);
    // Read before the test runs a further frame, to catch a button that would show briefly while
    // the menu starts.
    EXPECT_FALSE(menu().videoButton->object().activeSelf()) << "hidden at creation";
    runner.step();
    EXPECT_TRUE(menu().videoTimerText->object().activeSelf());
    EXPECT_FALSE(menu().videoTimerGold->activeSelf());
    EXPECT_FALSE(menu().videoButton->object().activeSelf()) << "no poll during the cooldown";
    // One second more than the 30 of the cooldown, which leaves time for the check that brings the
    // button back.
    runner.stepSeconds(31.0f);
    EXPECT_TRUE(menu().videoTimerGold->activeSelf());
    EXPECT_TRUE(menu().videoButton->object().activeSelf());
    EXPECT_TRUE(menu().videoButton->interactable());
}

TEST_F(MainMenu, GamesServiceButtonsShowScreensOnlyWhenSignedIn) {
    openMenu();
    // Opening the menu may already have asked for a sign-in, so the test counts from here.
    const int before = games->signInRequests;
    click("MainMenu/Menu/Scores");
    click("MainMenu/Menu/Achievements");
    EXPECT_EQ(games->signInRequests, before + 2);
    EXPECT_EQ(games->achievementScreens, 0);
    games->signedIn = true;
    click("MainMenu/Menu/Scores");
    click("MainMenu/Menu/Achievements");
    EXPECT_EQ(games->lastBoard, Globals::leaderBoardID_Android);
    EXPECT_EQ(games->achievementScreens, 1);
    // Still two more than at the start: once signed in, the buttons open their screens without
    // asking again.
    EXPECT_EQ(games->signInRequests, before + 2);
}

TEST_F(MainMenu, AWatchedVideoPaysFiveHundredAndTheButtonCountsDown) {
    ads->videoLoaded = true;
    openMenu();
    engine::Button& button = *menu().videoButton;
    EXPECT_TRUE(button.object().activeSelf());
    EXPECT_TRUE(button.interactable());
    EXPECT_TRUE(menu().videoTimerGold->activeSelf());
    EXPECT_FALSE(menu().videoTimerText->object().activeSelf());

    const int coins = Globals::totalCoins;
    // No waiting time, so the button has to be blocked by the click itself and cannot be pressed
    // twice.
    click("MainMenu/VideoButton", 0.0f);

    EXPECT_FALSE(button.interactable());
    // The test network plays the video to its end at once.
    EXPECT_EQ(ads->videoShows, 1);
    runner.stepSeconds(0.4f);
    EXPECT_EQ(Globals::totalCoins, coins + 500);
    EXPECT_EQ(game::SaveHelper::LoadInt(game::SaveConstants::totalCoins, 0), coins + 500);
    EXPECT_EQ(text("TopBar/Coins"), std::to_string(coins + 500));
    EXPECT_TRUE(isOpen("VideoRewardPanel"));
    // A close event that comes after the payment must not pay a second time.
    game::QVVideoManager::videoClosed.raise();
    EXPECT_EQ(Globals::totalCoins, coins + 500);

    EXPECT_TRUE(menu().videoTimerText->object().activeSelf());
    EXPECT_FALSE(menu().videoTimerGold->activeSelf());
    // Up to 0.4 s of the 30 have gone by now, and 20 s more have by the next reading, so the two
    // texts are 00:30 and 00:10.
    EXPECT_EQ(menu().videoTimerText->text(), "00:30");
    runner.stepSeconds(20.0f);
    EXPECT_EQ(menu().videoTimerText->text(), "00:10");
    // From here no video is ready, so the end of the cooldown must lead to a request and a hidden
    // button instead of an offer.
    ads->videoLoaded = false;
    const int requests = ads->videoRequests;
    runner.stepSeconds(11.0f);
    EXPECT_FALSE(menu().videoTimerText->object().activeSelf());
    EXPECT_TRUE(menu().videoTimerGold->activeSelf());
    EXPECT_FALSE(button.object().activeSelf()) << "no video ready: hidden until the poll finds one";
    // About 31.4 s have passed since the click, which puts one poll after the end of the cooldown
    // and not yet a second.
    EXPECT_EQ(ads->videoRequests, requests + 1);
    ads->videoLoaded = true;
    // Long enough for the next poll, which now finds a video and brings the button back.
    runner.stepSeconds(3.1f);
    EXPECT_TRUE(button.object().activeSelf());
    EXPECT_TRUE(button.interactable());
}

TEST_F(MainMenu, TheWobbleComesOnlyAfterMoreThanFiveSeconds) {
    openMenu();
    game::MenuManager& m = menu();
    game::VideoTimer::canShowVideo = true;
    m.buttonRotateTimer = 0.0f;
    // A negative intensity means the button is at rest, so any later positive value comes from a
    // new shake.
    m.videoButtonRotator->shakeIntensity = -1.0f;
    // A quarter of a second has an exact binary form, so 20 frames add up to exactly 5 without
    // rounding. That allows a test of the border itself: 5.0 must not shake, while the next frame
    // reaches 5.25, shakes and sets the timer back to 0.
    runner.setFrameTime(0.25f);
    runner.step(20);
    EXPECT_FLOAT_EQ(m.buttonRotateTimer, 5.0f);
    EXPECT_LT(m.videoButtonRotator->shakeIntensity, 0.0f) << "exactly 5 s does not wobble";
    runner.step();
    EXPECT_FLOAT_EQ(m.buttonRotateTimer, 0.0f);
    EXPECT_GT(m.videoButtonRotator->shakeIntensity, 0.0f);
}

TEST_F(MainMenu, WithConsentSavedALaterOpeningAsksForThePopUpInsteadOfRestartingTheMusic) {
    struct Case {
        bool consent;
        bool restartsMusic;
    };
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.consent ? "consent saved" : "no consent");
        game::SaveManager::SaveGDPRAccepted(c.consent);
        // Reset for each case, so the first opening counts as a first one and the reload after it
        // as a later one.
        Globals::openedMainMenu = false;
        openMenu();
        EXPECT_TRUE(Globals::openedMainMenu);
        // Stopped by hand, so that a start of the music shows.
        audio().menuMusicSource->stop();
        game::AdOrganizer::adTimer = 60.0f;  // past the ad clock's pause
        runner.step();
        // Taken just before the reload, so a change of the counter can be put down to the second
        // opening.
        const int popupsBefore = game::PopupAdManager::adCounter;
        Globals::sceneToLoad = "menu";
        engine::SceneManager::loadScene("loader");
        untilScene("loader", 1.0f);
        untilScene("menu", 2.0f);
        runner.step();
        // The two outcomes exclude each other: with consent the counter moves and the music stays
        // stopped, without it the music starts and the counter stays.
        EXPECT_EQ(audio().menuMusicSource->isPlaying(), c.restartsMusic);
        EXPECT_EQ(game::PopupAdManager::adCounter != popupsBefore, !c.restartsMusic);
        EXPECT_TRUE(panels().enabled());
    }
}

TEST_F(MainMenu, PlayLoadsTheSelectedTrackThroughTheLoader) {
    openMenu();
    // Set directly, without the level list. The number becomes part of the scene name, so 12 gives
    // "track12".
    Globals::selectedLevel = 12;
    menu().PlayPressed();
    runner.step();
    EXPECT_EQ(Globals::sceneToLoad, "track12");
    // The track itself is not loaded yet; the loader comes first and takes the name from Globals.
    EXPECT_EQ(scene(), "loader");
}

TEST_F(MainMenu, NotEnoughCoinsFromTheTrackQuestionClosesTheQuestionFirst) {
    openMenu();
    click("MainMenu/Play");
    menu().ShowDoYouWantToBuyTrack();
    runner.stepSeconds(0.5f);
    EXPECT_EQ(open(), (std::set<std::string>{"GaragePanel", "BuyTrackPanel"}));
    menu().OpenYouDontHaveEnoughCoinsPanelFromTrack();
    runner.stepSeconds(0.5f);
    // The question must be gone, not just covered. The garage below stays open, and Escape then
    // leads back to it and not to the question.
    EXPECT_EQ(open(), (std::set<std::string>{"GaragePanel", "NotEnoughCoinsPanel"}));
    press(KeyCode::Escape);
    EXPECT_EQ(open(), std::set<std::string>{"GaragePanel"});
}

}  // namespace

namespace {

// Every control of the main menu and the garage stays whole on screen, whatever the window's shape.
TEST_F(MainMenu, EveryControlStaysOnScreenWhenTheWindowChangesShape) {
    openMenu();
    const char* controls[] = {"MainMenu/Play",
                              "MainMenu/Menu/Settings",
                              "MainMenu/Menu/Exit",
                              "TopBar",
                              "GaragePanel/Next",
                              "GaragePanel/Back",
                              "GaragePanel/Left",
                              "GaragePanel/Right",
                              "GaragePanel/CarProperties",
                              "GaragePanel/Trucks/Truck0",
                              "GaragePanel/Trucks/Truck4",
                              "GaragePanel/CarLocked"};
    click("MainMenu/Play");
    // The selected truck is owned, so the price box would stay hidden; it is forced on to be
    // measured together with the rest.
    object("GaragePanel/CarLocked")->setActive(true);
    struct Size {
        int w, h;
    };
    // Covers wide, nearly square and upright windows, from 1600 by 600 to 760 by 1000.
    for (const Size s :
         {Size{1280, 720}, Size{1920, 1080}, Size{760, 1000}, Size{1600, 600}, Size{1024, 768}}) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        engine::UiSystem::instance().setScreenSize(s.w, s.h);
        // Gives the layout two frames to follow the new size before the corners are read.
        runner.step(2);
        for (const char* path : controls) {
            const auto c = engine::Canvas::screenCorners(*object(path)->rectTransform());
            // Corner 0 is the lower left and corner 2 the upper right, so these two are enough for
            // a box without rotation. Half a pixel is allowed for rounding.
            EXPECT_GE(c[0].x, -0.5f) << path;
            EXPECT_GE(c[0].y, -0.5f) << path;
            EXPECT_LE(c[2].x, s.w + 0.5f) << path;
            EXPECT_LE(c[2].y, s.h + 0.5f) << path;
        }
        // The stats box and the price box never cover each other or the truck buttons.
        const auto stats =
            engine::Canvas::screenCorners(*object("GaragePanel/CarProperties")->rectTransform());
        const auto price = engine::Canvas::screenCorners(*object("GaragePanel/CarLocked")->rectTransform());
        const auto next = engine::Canvas::screenCorners(*object("GaragePanel/Next")->rectTransform());
        // The height grows upwards, so this wants the top of the price box at or below the bottom
        // of the stats box. The next line keeps its bottom above the Next button, which stacks the
        // three without overlap.
        EXPECT_LE(price[2].y, stats[0].y + 0.5f);
        EXPECT_GE(price[0].y, next[2].y - 0.5f);
    }
}

}  // namespace

namespace {

TEST_F(MainMenu, DraggingTheOpenViewTurnsTheCameraButDraggingTheTrackListDoesNot) {
    openMenu();
    auto* cam = engine::SceneObject::find("Main Camera")->getComponent<game::MenuOrbitCamera>();
    auto drag = [&](engine::Vector2 from, engine::Vector2 to) { dragPointer(from, to, 10); };
    const float yaw = cam->wantedYaw();
    drag({640, 400}, {900, 400});
    // Shows first that a drag of this kind does turn the camera; without it, the unchanged yaw
    // over the list would mean little.
    EXPECT_GT(cam->wantedYaw(), yaw + 20.0f);
    click("MainMenu/Play");
    click("GaragePanel/Next");
    const float before = cam->wantedYaw();
    engine::RectTransform& content = *object("LevelSelectPanel/Scroll/Viewport/Content")->rectTransform();
    // Read before the drag, because the list may already stand scrolled when it opens.
    const float scrolled = content.anchoredPosition().x;
    drag({900, 380}, {400, 380});
    runner.stepSeconds(1.0f);
    // Checked a second after the drag, so a turn that set in late would show as well.
    EXPECT_FLOAT_EQ(cam->wantedYaw(), before);
    EXPECT_LT(content.anchoredPosition().x, scrolled - 200.0f) << "the list scrolls instead";
}

}  // namespace

namespace {

TEST_F(MainMenu, ANotchShiftsTheVideoButtonAndTheTruckStatsAlongX) {
    openMenu();
    // Both positions come from a menu built without the notch. The flag is then set and the menu
    // loaded anew, so the 40 units between the two readings come from the flag.
    const float video = menu().videoButton->transform().localPosition().x;
    const float stats = menu().carProperties->transform().localPosition().x;
    Globals::hasNotch = true;
    Globals::sceneToLoad = "menu";
    engine::SceneManager::loadScene("loader");
    untilScene("loader", 1.0f);
    untilScene("menu", 2.0f);
    runner.step();
    // menu() is asked again because the objects of the first menu went away with its scene.
    EXPECT_FLOAT_EQ(menu().videoButton->transform().localPosition().x, video + 40.0f);
    EXPECT_FLOAT_EQ(menu().carProperties->transform().localPosition().x, stats + 40.0f);
}

}  // namespace
