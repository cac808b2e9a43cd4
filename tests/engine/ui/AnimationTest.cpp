/*
 * Plays keyframed clips on a small panel and checks the animated values at chosen times. One
 * shared scene text holds a clip that runs once and a clip that loops, and the tests drive it
 * frame by frame, 60 frames to the second. They cover playing by name, the effect of the time
 * scale, automatic playing and clips added or removed from code.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/ClipAnimation.hpp"
#include "engine/ui/Graphic.hpp"
#include "tests/engine/ui/UiTest.hpp"

using namespace engine;

namespace {

// A key is a time followed by the property's values, so a colour key has five numbers. "open"
// gives no length and lasts until its last key at 0.5 s, while "spin" states a length of 1 s.
const char* kPanel = R"({"name": "Panel", "rect": {"sizeDelta": [300, 200]},
    "components": [{"type": "CanvasGroup"}, {"type": "ClipAnimation", "playAutomatically": false, "clip": "open",
        "clips": [
          {"name": "open", "curves": [
             {"property": "scale", "keys": [[0, 0.5], [0.5, 1]]},
             {"property": "groupAlpha", "keys": [[0, 0], [0.5, 1]]},
             {"path": "Title", "property": "anchoredPosition.y", "interpolation": "Smooth", "keys": [[0, 100], [0.5, 0]]},
             {"path": "Title", "property": "color", "keys": [[0, 1, 1, 1, 0], [0.5, 1, 0, 0, 1]]},
             {"path": "Badge", "property": "active", "keys": [[0, 0], [0.25, 1]]}]},
          {"name": "spin", "wrapMode": "Loop", "length": 1, "curves": [
             {"property": "rotation.z", "keys": [[0, 0], [1, 360]]}]}]}],
    "children": [{"name": "Title", "rect": {"anchoredPosition": [7, 100]}, "components": [{"type": "Text"}]},
                 {"name": "Badge", "rect": {}}]})";

}  // namespace

TEST_F(UiTest, ClipsPlayByNameOverTheirLength) {
    loadCanvas(kPanel);
    auto* anim = get<ClipAnimation>("Canvas/Panel");
    SceneObject* panel = find("Canvas/Panel");
    SceneObject* title = panel->findChild("Title");
    SceneObject* badge = panel->findChild("Badge");
    runner.step(3);
    EXPECT_FALSE(anim->isPlaying());  // playAutomatically is off
    EXPECT_FLOAT_EQ(anim->clipLength("open"), 0.5f);
    EXPECT_FLOAT_EQ(anim->clipLength("spin"), 1.0f);
    // An unknown name gives -1, which cannot be mistaken for the length of a real clip.
    EXPECT_EQ(anim->clipLength("shut"), -1.0f);

    ASSERT_TRUE(anim->play("open"));
    // The first frame is applied at once.
    EXPECT_FLOAT_EQ(panel->transform().localScale().x, 0.5f);
    EXPECT_FALSE(badge->activeSelf());
    runner.step(15);  // 0.25 s
    EXPECT_TRUE(anim->isPlaying("open"));
    // Halfway through the clip, the scale is 0.5 + 0.5 * (1 - 0.5) = 0.75.
    EXPECT_NEAR(panel->transform().localScale().x, 0.75f, 1e-3f);
    EXPECT_NEAR(get<CanvasGroup>("Canvas/Panel")->alpha(), 0.5f, 1e-3f);
    EXPECT_NEAR(title->rectTransform()->anchoredPosition().y, 50.0f, 0.1f);  // smooth: halfway at half time
    EXPECT_EQ(title->rectTransform()->anchoredPosition().x, 7.0f);  // the other channel is left alone
    // Green runs from 1 to 0 between the two colour keys, so it is 0.5 here.
    EXPECT_NEAR(title->getComponent<Graphic>()->color().g, 0.5f, 1e-3f);
    // The badge's second key lies at 0.25 s, the time just reached.
    EXPECT_TRUE(badge->activeSelf());
    runner.step(15);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(panel->transform().localScale(), Vector3(1, 1, 1));  // the last frame exactly
    EXPECT_EQ(title->rectTransform()->anchoredPosition().y, 0.0f);

    EXPECT_FALSE(anim->play("shut"));
    EXPECT_TRUE(logged(Log::Level::Warning, "no clip 'shut'"));
}

TEST_F(UiTest, ClipsLoopFollowTheTimeScaleAndCanPlayAutomatically) {
    loadCanvas(kPanel);
    auto* anim = get<ClipAnimation>("Canvas/Panel");
    SceneObject* panel = find("Canvas/Panel");
    anim->play("spin");
    Time::setTimeScale(0.5f);
    runner.step(90);  // 1.5 s of real time, 0.75 s of scaled time
    // 0.75 of a 360 degree turn.
    EXPECT_NEAR(panel->transform().localEulerAngles().z, 270.0f, 0.5f);
    // Switching the clock keeps the playing position: the clip goes on from 0.75 s and does not
    // start over.
    anim->setUnscaledTime(true);
    runner.step(30);  // 0.5 s more: 1.25 s, which wraps to 0.25
    EXPECT_TRUE(anim->isPlaying());
    // 0.25 of a turn is 90 degrees. Without the wrap the clip would have ended or stood at its
    // last key.
    EXPECT_NEAR(panel->transform().localEulerAngles().z, 90.0f, 0.5f);
    anim->stop();
    EXPECT_FALSE(anim->isPlaying());

    // Switched on again with playAutomatically, the default clip starts at the first frame.
    anim->setPlayAutomatically(true);
    anim->setEnabled(false);
    anim->setEnabled(true);
    runner.step();
    EXPECT_TRUE(anim->isPlaying("open"));
}

TEST_F(UiTest, ClipsAddedFromCode) {
    loadCanvas(kPanel);
    auto* anim = get<ClipAnimation>("Canvas/Panel");
    // Takes a copy of the clip, so that cutting down its curves leaves "open" with its five.
    AnimationClip pop = *anim->getClip("open");
    // Keeps the scale curve, whose last key is at 0.5 s, so 0.6 s is enough to play "pop" to its
    // end.
    pop.curves.resize(1);
    anim->addClip(pop, "pop");
    EXPECT_NE(anim->getClip("pop"), nullptr);
    EXPECT_EQ(anim->getClip("open")->curves.size(), 5u);
    anim->play("pop");
    runner.stepSeconds(0.6f);
    EXPECT_FALSE(anim->isPlaying());
    anim->removeClip("pop");
    EXPECT_EQ(anim->clipLength("pop"), -1.0f);
}
