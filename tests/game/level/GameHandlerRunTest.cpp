/*
 * Plays the flat test ground frame by frame and checks a run from set-up to its end: countdown,
 * fuel clock, pauses, pickups and floating labels. A test writes its choices into the static
 * Globals first and then calls loadLevel, which loads the scene anew and finds its GameHandler.
 * From there it steps the runner and reads the outcome from the handler, the canvas objects and
 * Globals. Durations are taken from engine::Time's scaled clock, which a pause all but stops, and
 * the expected ranges leave room for frames of 1/60 s because a change is seen only after a step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Time.hpp"
#include "engine/input/KeyCode.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "game/boot/Globals.hpp"
#include "game/level/SmoothFollow.hpp"
#include "game/vehicle/OffroadCarController.hpp"
#include "tests/game/level/LevelFixture.hpp"

using game::GameHandler;
using game::Globals;

namespace {

class LevelRun : public level_test::LevelFixture {
  protected:
    void SetUp() override {
        LevelFixture::SetUp();
        // As the save store's load leaves them for a new player.
        Globals::levelBestTimes.fill(9999.0f);
    }
    // Scaled seconds since "GO!" (the level timer's own clock).
    float sinceGo() const { return engine::Time::time() - goAt; }
    // Needs loadLevel first, which leaves the state at WAITING. The clock is read straight after
    // the step that showed PLAYING, so sinceGo() begins at about 0.
    void playFromGo() {
        untilPlaying();
        goAt = engine::Time::time();
    }
    float goAt = 0;
};

TEST_F(LevelRun, SetUpShowsTheChosenLevelPlacesTheTruckAndHidesThePanels) {
    // loadLevel(1) picks the second record, {1, 1, 90, 60, 45}: spawn point 1, the start at z =
    // 100. The badge counts from 1, so index 1 reads "Level 2".
    publishRecords();
    loadLevel(1);
    EXPECT_EQ(GameHandler::gameState, GameHandler::WAITING);
    EXPECT_EQ(text("Mobile_OSD/LevelBadge/Level_no_text"), "Level 2");
    // shown() goes through ui(), which fails on a path that does not exist, so a renamed panel
    // cannot pass for a hidden one.
    for (const char* hidden : {"FinishMenu", "PauseMenu", "ContinuePanel", "Mobile_OSD/LowFuelIndicator",
                               "Mobile_OSD/Controls", "CountDownText"})
        EXPECT_FALSE(shown(hidden)) << hidden;
    EXPECT_TRUE(shown("Mobile_OSD"));
    EXPECT_TRUE(shown("FadeBackground"));
    // Only the finish of the chosen start stays.
    EXPECT_FALSE(engine::SceneObject::find("FinishPoints/Finish0"));
    EXPECT_TRUE(engine::SceneObject::find("FinishPoints/Finish1"));

    ASSERT_NE(handler->OurCar(), nullptr);
    EXPECT_NEAR(handler->OurCar()->transform().position().z, 100.0f, 0.5f);
    auto* camera = engine::SceneObject::find("Main Camera")->getComponent<game::SmoothFollow>();
    // Compares addresses: the camera has to follow this very truck's transform.
    EXPECT_EQ(camera->target.get(), &handler->OurCar()->transform());
    // The floating labels wait off screen.
    EXPECT_FLOAT_EQ(ui("Mobile_OSD/CoinsUI/CoinLabels/PlusCoinsText3")->transform().localPosition().x,
                    5000.0f);
}

TEST_F(LevelRun, ANotchedDisplayMovesTheThreeGroupsRightOnce) {
    const char* groups[] = {"Mobile_OSD/FuelUI", "Mobile_OSD/CoinsUI", "Mobile_OSD/TimeUI"};
    std::vector<float> plain;
    loadLevel(0);
    for (const char* g : groups) plain.push_back(ui(g)->transform().localPosition().x);
    // Set before the second load, so that set-up meets it. The positions in plain come from the
    // load without a notch.
    Globals::hasNotch = true;
    loadLevel(0);
    // Sixty more frames: a shift added per frame would be far beyond plain + 40 by now, and one
    // added on top of an earlier shift would give + 80.
    runner.stepSeconds(1.0f);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(ui(groups[i])->transform().localPosition().x, plain[i] + 40.0f) << groups[i];
}

TEST_F(LevelRun, CountdownShowsThreeTwoOneGoThenTheRunPlays) {
    loadLevel(0);
    const float t0 = engine::Time::time();
    struct Mark {
        float at;
        const char* text;  // null: the countdown is not shown yet
        GameHandler::GameState state;
    };
    // The marks from "3" on lie 0.85 s apart, between the changes and not on them, so a frame more
    // or less does not matter. "GO!" is looked at 0.1 s after the level timer's start at 2.75 s.
    const Mark marks[] = {{0.1f, nullptr, GameHandler::WAITING},
                          {0.3f, "3", GameHandler::WAITING},
                          {1.15f, "2", GameHandler::WAITING},
                          {2.0f, "1", GameHandler::WAITING},
                          {2.85f, "GO!", GameHandler::PLAYING}};
    for (const Mark& m : marks) {
        // Steps only forward, so the marks must stay in ascending order.
        ASSERT_TRUE(stepUntil([&] { return engine::Time::time() - t0 >= m.at; }, 5));
        EXPECT_EQ(GameHandler::gameState, m.state) << m.at;
        if (!m.text)
            EXPECT_FALSE(shown("CountDownText")) << m.at;
        else
            EXPECT_EQ(text("CountDownText"), m.text) << m.at;
    }
    EXPECT_TRUE(shown("Mobile_OSD/Controls"));
    EXPECT_FALSE(shown("FadeBackground"));
    // One second after "GO!" the countdown's text switches off while its object stays.
    runner.stepSeconds(1.1f);
    // The last mark was met at about 2.85 s, so this is about 3.95 s, past the switch-off at 2.75
    // + 1 = 3.75 s.
    EXPECT_TRUE(shown("CountDownText"));
    EXPECT_FALSE(ui("CountDownText")->getComponent<engine::Text>()->enabled());
    // The level timer starts at "GO!", 2.75 s after t0; 0.05 s allows three frames.
    EXPECT_NEAR(handler->GuiTime(), engine::Time::time() - t0 - 2.75f, 0.05f);
}

TEST_F(LevelRun, FuelClockTicksWarnsWithABlinkAndRunsOutIntoFailed) {
    // Earlier results for this level, so that the checks at the end can tell that a failed run
    // leaves them as they were.
    Globals::levelStars[0] = 2;
    Globals::levelBestTimes[0] = 50.0f;
    Globals::totalCoins = 120;
    loadLevel(0);
    playFromGo();
    // The tank starts at 100, so 90 means ten ticks: between 7.15 s and 10 * (0.715 + 0.0167),
    // about 7.32 s.
    ASSERT_TRUE(stepUntil([&] { return handler->FuelLeft() == 90; }, 20));
    // Each tick waits its 0.715 s from the frame of the tick before, so frames add up to one each.
    const float frame = 1.0f / 60.0f;
    EXPECT_GE(sinceGo(), 10 * 0.715f);
    EXPECT_LE(sinceGo(), 10 * (0.715f + frame));
    EXPECT_EQ(text("Mobile_OSD/FuelUI/FuelText"), "90");
    EXPECT_FLOAT_EQ(ui("Mobile_OSD/FuelUI/FuelSlider")->getComponent<engine::Slider>()->value(), 90.0f);

    ASSERT_TRUE(stepUntil([&] { return handler->FuelLeft() == 9; }, 70));
    // 91 ticks from 100 down to 9: 91 * 0.715 = 65.065 s at the least.
    EXPECT_GE(sinceGo(), 65.065f);
    EXPECT_LE(sinceGo(), 91 * (0.715f + frame));
    // One more frame lets the handler react to the low fuel before the warning is read.
    runner.step();
    EXPECT_TRUE(handler->LowFuelWarningShowing());
    // Hidden 0.2 s, then 0.75 s shown and 0.2 s hidden in turn.
    engine::SceneObject* indicator = ui("Mobile_OSD/LowFuelIndicator");
    std::vector<float> switches;
    bool was = indicator->activeSelf();
    // Five switches take about 0.2 + 0.75 + 0.2 + 0.75 + 0.2 = 2.1 s, well within the ten ticks
    // (7.15 s) left before the run fails.
    while (switches.size() < 5) {
        runner.step();
        if (indicator->activeSelf() != was) {
            was = indicator->activeSelf();
            switches.push_back(engine::Time::time());
        }
    }
    for (std::size_t i = 1; i < switches.size(); ++i) {
        // The first switch turns the indicator on, so an odd i closes a shown stretch and an even
        // i a hidden one. Two frames of tolerance cover the rounding at both ends.
        const float expected = (i % 2 == 1) ? 0.75f : 0.2f;
        EXPECT_NEAR(switches[i] - switches[i - 1], expected, 2 * frame) << i;
    }

    // Fuel 0 does not end the run; the tick to -1 does.
    ASSERT_TRUE(stepUntil([] { return GameHandler::gameState == GameHandler::GAME_OVER; }, 10));
    EXPECT_EQ(handler->FuelLeft(), -1);
    // From 100 to -1 is 101 ticks: 101 * 0.715 = 72.215 s.
    EXPECT_GE(sinceGo(), 72.215f);
    EXPECT_LE(sinceGo(), 101 * (0.715f + frame));
    EXPECT_TRUE(shown("FinishMenu"));
    EXPECT_FALSE(shown("Mobile_OSD"));
    EXPECT_EQ(text("FinishMenu/Panel/Finish_type_text"), "Failed!");
    EXPECT_EQ(text("FinishMenu/Panel/CurrentTimeText"), "Time: ----");
    EXPECT_EQ(text("FinishMenu/Panel/BestTimeText"), "Best: 50.00");
    EXPECT_EQ(Globals::levelBestTimes[0], 50.0f);
    EXPECT_EQ(Globals::levelStars[0], 2);
    // Failing must not touch the next level's entry either.
    EXPECT_EQ(Globals::levelStars[1], -1);
    EXPECT_EQ(handler->StarsWon(), 0);
    runner.step();
    EXPECT_FALSE(handler->LowFuelWarningShowing());
    EXPECT_FALSE(indicator->activeSelf());
}

TEST_F(LevelRun, PauseAndResumeFollowTheRunState) {
    loadLevel(0);
    // A pressed key takes effect only in the step that follows, so both belong together.
    auto press = [&](engine::KeyCode key) {
        runner.pressKey(key);
        runner.step();
    };
    // Countdown: the back key does nothing, P pauses and resumes without the menu.
    press(engine::KeyCode::Escape);
    EXPECT_FALSE(GameHandler::isPaused);
    EXPECT_FALSE(shown("PauseMenu"));
    press(engine::KeyCode::P);
    EXPECT_TRUE(GameHandler::isPaused);
    // A pause slows time to a millionth, not to 0. EXPECT_FLOAT_EQ compares relative to the value,
    // so it still tells this from the 0.0000001 used after the end.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.000001f);
    EXPECT_FALSE(shown("PauseMenu"));
    press(engine::KeyCode::P);
    EXPECT_FALSE(GameHandler::isPaused);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);

    playFromGo();
    press(engine::KeyCode::Escape);
    EXPECT_TRUE(GameHandler::isPaused);
    EXPECT_TRUE(shown("PauseMenu"));
    const float levelTime = handler->GuiTime();
    // P never resumes under the open pause menu.
    press(engine::KeyCode::P);
    EXPECT_TRUE(GameHandler::isPaused);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.000001f);
    // Three seconds of frames move the scaled clock by only about 0.000003 s. stepUntil would not
    // do here, since its limit counts scaled time.
    runner.stepSeconds(3.0f);
    EXPECT_NEAR(handler->GuiTime(), levelTime, 0.001f);
    press(engine::KeyCode::Escape);
    EXPECT_FALSE(GameHandler::isPaused);
    EXPECT_FALSE(shown("PauseMenu"));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    // A P pause is resumed by the back key as well.
    press(engine::KeyCode::P);
    press(engine::KeyCode::Escape);
    EXPECT_FALSE(GameHandler::isPaused);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);

    handler->DoGameOverThings();
    runner.stepSeconds(0.6f);
    // The smaller scale shows that the end of the run froze time, not a pause; the checks below
    // expect it unchanged.
    ASSERT_FLOAT_EQ(engine::Time::timeScale(), 0.0000001f);
    // Nothing unfreezes the run under the end panel.
    press(engine::KeyCode::P);
    press(engine::KeyCode::Escape);
    // Calls the menu's entry points directly too, so the refusal does not rest on the key handling
    // alone.
    handler->resumePressed();
    handler->pausePressed();
    EXPECT_FALSE(GameHandler::isPaused);
    EXPECT_FALSE(shown("PauseMenu"));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0000001f);
}

TEST_F(LevelRun, CoinsCountByTheTrucksMultiplierAndTurnThroughFourLabels) {
    for (int multiplier : {1, 3}) {
        // Set before the load; the reload also brings the coin count back to 0, so the second
        // round expects 5 * 75 = 375 and not 125 + 375.
        Globals::coinMultiplier = multiplier;
        loadLevel(0);
        const int each = 25 * multiplier;
        for (int i = 0; i < 5; ++i) {
            engine::SceneObject* coin = engine::SceneObject::create("Coin");
            handler->CoinCollected(*coin);
            EXPECT_FALSE(coin->activeSelf());
            // Slots 0, 1, 2, 3, then 0 again, each starting 10 lower than the one before.
            const int slot = i % 4;
            // Label names count from 1: slot 3 is PlusCoinsText4 near y = 80 - 30 = 50, and the
            // fifth coin is back at PlusCoinsText1 near 80.
            engine::SceneObject* label =
                ui("Mobile_OSD/CoinsUI/CoinLabels/PlusCoinsText" + std::to_string(slot + 1));
            // The rise takes its first step at once.
            EXPECT_NEAR(label->transform().localPosition().y, 80.0f - 10.0f * static_cast<float>(slot), 2.0f);
            EXPECT_EQ(label->getComponent<engine::Text>()->text(), "+" + std::to_string(each));
            // A second touch of the same coin (another collider in the same step) gives nothing.
            handler->CoinCollected(*coin);
        }
        EXPECT_EQ(handler->CoinsCollected(), 5 * each) << multiplier;
        EXPECT_EQ(text("Mobile_OSD/CoinsUI/CurrentCollectedCoinsText"), std::to_string(5 * each));
    }
}

TEST_F(LevelRun, FuelPickupWithoutAmountGivesEighteenAndPickupsAfterTheEndGiveNothing) {
    loadLevel(0);
    playFromGo();
    engine::SceneObject* can = engine::SceneObject::create("Fuel");
    // No frame is stepped between this reading and the check, so no fuel tick can fall in between.
    const int before = handler->FuelLeft();
    handler->FuelCollected(*can);
    // The can is already hidden by the first call; a second helping would make it before + 36.
    handler->FuelCollected(*can);
    EXPECT_EQ(handler->FuelLeft(), before + 18);
    EXPECT_FALSE(can->activeSelf());
    EXPECT_EQ(text("Mobile_OSD/FuelUI/FuelLabels/PlusFuelText"), "+18");

    engine::SceneObject* coin = engine::SceneObject::create("Coin");
    handler->CoinCollected(*coin);
    handler->DoGameOverThings();
    // Read after the end, so whatever the end itself credited is part of the baseline.
    const int credited = Globals::totalCoins;
    engine::SceneObject* late = engine::SceneObject::create("LateCoin");
    engine::SceneObject* lateFuel = engine::SceneObject::create("LateFuel");
    handler->CoinCollected(*late);
    handler->FuelCollected(*lateFuel);
    EXPECT_EQ(handler->CoinsCollected(), 25);
    EXPECT_EQ(Globals::totalCoins, credited);
    // A refused pickup is not hidden, unlike one that counted.
    EXPECT_TRUE(late->activeSelf());
    EXPECT_TRUE(lateFuel->activeSelf());
}

TEST_F(LevelRun, FloatingLabelRisesTheSameAtAnyFrameRateAndStopsDuringAPause) {
    std::vector<float> parkedAfter;
    for (float fps : {30.0f, 60.0f, 144.0f}) {
        // Set before loadLevel, which already steps a frame.
        runner.setFrameTime(1.0f / fps);
        loadLevel(0);
        engine::SceneObject* coin = engine::SceneObject::create("Coin");
        handler->CoinCollected(*coin);
        engine::SceneObject* label = ui("Mobile_OSD/CoinsUI/CoinLabels/PlusCoinsText1");
        auto* labelText = label->getComponent<engine::Text>();
        const float began = engine::Time::time();
        // Parking sets x to exactly 5000, so comparing with == works.
        ASSERT_TRUE(stepUntil([&] { return label->transform().localPosition().x == 5000.0f; }, 3)) << fps;
        parkedAfter.push_back(engine::Time::time() - began);
        // The fade must be undone once parked, because the slot is used again for a later coin.
        EXPECT_FLOAT_EQ(labelText->color().a, 1.0f);
    }
    for (float t : parkedAfter)
        EXPECT_NEAR(t, parkedAfter[1], 0.04f);
    // The 60 fps run is the yardstick; the 0.04 s allowed above is a little more than one frame at
    // 30 fps.
    EXPECT_NEAR(parkedAfter[1], 0.6f, 0.06f);

    // Paused halfway: the label keeps its place and its fade, and rises on after the resume.
    runner.setFrameTime(1.0f / 60.0f);
    engine::SceneObject* coin = engine::SceneObject::create("Coin2");
    handler->CoinCollected(*coin);
    // Still the level loaded last in the loop, whose first coin took label 1, so this one gets
    // label 2.
    engine::SceneObject* label = ui("Mobile_OSD/CoinsUI/CoinLabels/PlusCoinsText2");
    runner.stepSeconds(0.3f);
    runner.pressKey(engine::KeyCode::P);
    runner.step();
    // Read after the step that took the key, so the pause already holds.
    const float y = label->transform().localPosition().y;
    runner.stepSeconds(5.0f);
    EXPECT_NEAR(label->transform().localPosition().y, y, 0.01f);
    runner.pressKey(engine::KeyCode::P);
    // The first step inside stepUntil takes the resume key; about 0.3 s of the rise is left, so 1
    // s is enough.
    ASSERT_TRUE(stepUntil([&] { return label->transform().localPosition().x == 5000.0f; }, 1));
}

}  // namespace
