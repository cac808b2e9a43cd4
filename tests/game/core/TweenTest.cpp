/*
 * Checks the tweens at two levels. Probe and the plain tests drive single tweens by calling Update
 * with chosen times, which pins down curves, durations, rounding and delays. The TweenRunner tests
 * go through SimpleTweener::AddTween, which creates a handler object in the scene when needed and
 * steps its tweens in the order they were added, once a frame. The shared value with its getter
 * and setter stands for the animated property there, and activeTweens tells how many tweens were
 * left after the last pass.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.hpp"
#include "engine/math/Color.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/scene/SceneObject.hpp"
#include "game/GameTypes.hpp"
#include "game/core/SimpleTweener.hpp"
#include "game/core/TweenFloat.hpp"
#include "game/core/TweenInt.hpp"
#include "tests/support/EngineTest.hpp"

using namespace game::SimpleTween;

namespace {

// A float tween from 0 to 1 stepped by hand: what it writes is the eased progress itself.
struct Probe {
    float value = -1.0f;
    std::vector<float> writes;
    // The tween has to stay the last member: its constructor already calls the setter, which uses
    // value and writes. The setter also captures this, so a Probe must not be copied or moved.
    TweenFloat tween{[this](float v) {
                         value = v;
                         writes.push_back(v);
                     },
                     0.0f, 1.0f, 1.0f};
};

struct EaseCase {
    Easing ease;
    float t;
    float expected;
};

// Some of the points follow by hand: ease-in at 0.5 is 0.5 cubed, 0.125, and ease-out mirrors it
// to 0.875. Ease-in-out at 0.25 is 3 * 0.0625 - 2 * 0.015625 = 0.15625. The kick peaks at 0.3 and
// is halfway down at 0.65, the middle of the remaining 0.7.
TEST(TweenEasing, CurvesAtChosenPoints) {
    const EaseCase cases[] = {
        {Easing::EaseLinear, 0.25f, 0.25f},
        {Easing::EaseIn, 0.5f, 0.125f},
        {Easing::EaseOut, 0.5f, 0.875f},
        {Easing::EaseInOut, 0.25f, 0.15625f},
        {Easing::EaseInOut, 0.5f, 0.5f},
        {Easing::EaseInBack, 0.42f, -0.0998f},  // the dip away from the end
        {Easing::EaseInBack, 0.63f, 0.0f},      // back past the start
        {Easing::EaseOutBack, 0.58f, 1.0998f},  // the overshoot
        {Easing::EaseKick, 0.15f, 0.875f},
        {Easing::EaseKick, 0.3f, 1.0f},
        {Easing::EaseKick, 0.65f, 0.5f},
        {static_cast<Easing>(42), 0.4f, 0.4f},  // unknown curves are linear
    };
    for (const auto& c : cases) {
        Probe p;
        p.tween.Ease(c.ease);
        // The duration is 1 s, so a single update by t sets the progress to t.
        p.tween.Update(c.t);
        EXPECT_NEAR(p.value, c.expected, 2e-3f) << "curve " << static_cast<int>(c.ease) << " at t " << c.t;
    }
}

TEST(TweenEasing, EveryCurveEndsOnTheEndValueExceptKickWhichReturnsToTheStart) {
    // The values 0 to 6 cover the known curves; a curve added to the enum needs a higher bound
    // here.
    for (int e = 0; e <= 6; ++e) {
        Probe p;
        p.tween.Ease(static_cast<Easing>(e));
        p.tween.Update(0.5f);
        p.tween.Update(0.7f);  // past the end: progress is clamped to 1
        EXPECT_TRUE(p.tween.IsComplete());
        EXPECT_FLOAT_EQ(p.value, e == static_cast<int>(Easing::EaseKick) ? 0.0f : 1.0f) << "curve " << e;
    }
}

TEST(Tween, ConstructionWritesTheStartValueAndShortDurationsBecomeOneHundredth) {
    float written = 0.0f;
    TweenFloat tween([&](float v) { written = v; }, 3.0f, 5.0f, 0.0f);
    EXPECT_FLOAT_EQ(written, 3.0f);
    tween.Ease(Easing::EaseLinear);
    // Half of the 0.01 s minimum, so the value is halfway from 3 to 5.
    tween.Update(0.005f);
    EXPECT_FALSE(tween.IsComplete());
    EXPECT_FLOAT_EQ(written, 4.0f);
    tween.Update(0.005f);
    EXPECT_TRUE(tween.IsComplete()) << "0.01 s of frames completes a tween given duration 0";

    // A negative duration is raised to the same minimum as zero.
    TweenFloat negative([&](float v) { written = v; }, 0.0f, 1.0f, -2.0f);
    negative.Update(0.01f);
    EXPECT_TRUE(negative.IsComplete());
}

TEST(Tween, IntegerTweensTruncateTowardZero) {
    std::vector<int> up, down;
    TweenInt rise([&](int v) { up.push_back(v); }, 0, 10, 1.0f);
    TweenInt fall([&](int v) { down.push_back(v); }, 0, -10, 1.0f);
    rise.Ease(Easing::EaseLinear);
    fall.Ease(Easing::EaseLinear);
    // The progress goes 0.05, 0.1, 0.95, 1, so the rising values before truncation are 0.5, 1, 9.5
    // and 10. The expected lists have five entries because the constructor writes the start value
    // first.
    for (float dt : {0.05f, 0.05f, 0.85f, 0.05f}) {
        rise.Update(dt);
        fall.Update(dt);
    }
    EXPECT_EQ(up, (std::vector<int>{0, 0, 1, 9, 10}));
    EXPECT_EQ(down, (std::vector<int>{0, 0, -1, -9, -10})) << "-0.5 gives 0, not -1";
}

TEST(Tween, DelayLeftoverIsDroppedAndNothingIsWrittenWhileWaiting) {
    Probe p;
    p.tween.Ease(Easing::EaseLinear)->Delay(0.5f);
    // Drops the start value written by the constructor, so that only writes from Update are
    // counted.
    p.writes.clear();
    p.tween.Update(0.3f);  // 0.2 s of delay left
    p.tween.Update(0.3f);  // -0.1 s left, still no progress
    EXPECT_TRUE(p.writes.empty());
    // Had the 0.1 s overrun been carried into the progress, this frame would write 0.4.
    p.tween.Update(0.3f);
    ASSERT_EQ(p.writes.size(), 1u);
    EXPECT_FLOAT_EQ(p.writes[0], 0.3f) << "progress starts from 0 on the third frame";
}

TEST(Tween, WithoutASetterNothingIsWritten) {
    // Built without arguments it has no setter to call, yet its progress must still run to the
    // end.
    TweenFloat bare;
    bare.Update(2.0f);
    EXPECT_TRUE(bare.IsComplete());
}

class TweenRunner : public testsupport::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The tweener's component type is registered with the other game types, before the scene
        // is loaded.
        game::registerGameTypes();
        load(R"({"objects": [{"name": "Stage"}]})", "track1");
    }
    // Looks the handler up afresh on each call and gives null while there is none, so a test can
    // see it appear and vanish with the scene.
    static SimpleTweener* tweener() {
        auto* handler = engine::SceneObject::find("TweenHandler");
        return handler ? handler->getComponent<SimpleTweener>() : nullptr;
    }
    float value = 0.0f;
    Getter<float> get = [this] { return value; };
    Setter<float> set = [this](float v) { value = v; };
};

TEST_F(TweenRunner, FirstAddCreatesTheHandlerAndTheTweenRunsOnScaledTime) {
    EXPECT_EQ(tweener(), nullptr);
    value = 2.0f;
    auto tween = SimpleTweener::AddTween<float>(get, set, 4.0f, 1.0f);
    ASSERT_NE(tween, nullptr);
    tween->Ease(Easing::EaseLinear);
    ASSERT_NE(tweener(), nullptr);
    // The handler belongs to the current scene and is not carried over a load.
    EXPECT_FALSE(tweener()->object().persistent());
    runner.setFrameTime(0.25f);
    runner.step();
    // A quarter of the way from 2 to 4.
    EXPECT_FLOAT_EQ(value, 2.5f);
    EXPECT_EQ(tweener()->activeTweens, 1);
    runner.step(3);
    EXPECT_FLOAT_EQ(value, 4.0f);
    // The finished tween is dropped in the same pass that writes its end value.
    EXPECT_EQ(tweener()->activeTweens, 0);
    EXPECT_TRUE(tween->IsComplete());

    engine::Time::setTimeScale(0.000001f);
    SimpleTweener::AddTween<float>(get, set, 0.0f, 1.0f);
    // Ten frames of 0.25 s amount to 0.0000025 s of scaled time.
    runner.step(10);
    EXPECT_NEAR(value, 4.0f, 1e-4f) << "paused: scaled-time tweens stand still";
    SimpleTweener::AddTween<float>(get, set, 10.0f, 1.0f)->UseRealTime(true)->Ease(Easing::EaseLinear);
    // Half a second of real time takes the value from 4 halfway to 10. The paused tween still
    // writes about 4 in each pass, but it was added earlier and is overwritten.
    runner.step(2);
    EXPECT_NEAR(value, 7.0f, 1e-3f) << "a real-time tween runs during a pause (and is written last)";
}

TEST_F(TweenRunner, CompletionCallsBackInOrderAndATweenAddedByACallbackRunsInTheSamePass) {
    std::vector<std::string> log;
    float other = 0.0f;
    // The 0.01 s duration makes this tween finish within the first frame of 0.1 s.
    SimpleTweener::AddTween<float>(get, set, 1.0f, 0.01f)->OnCompleted([&] {
        log.push_back("first done at " + std::to_string(value));
        SimpleTweener::AddTween<float>([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f)
            ->Ease(Easing::EaseLinear);
    });
    SimpleTweener::AddTween<float>([&] { return 0.0f; }, [&](float) { log.push_back("second writes"); }, 1.0f,
                                   1.0f);
    log.clear();  // the start values written at AddTween
    runner.setFrameTime(0.1f);
    runner.step();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], "first done at 1.000000") << "the last value is written before the callback";
    EXPECT_EQ(log[1], "second writes");
    EXPECT_FLOAT_EQ(other, 0.1f) << "the tween added by the callback was stepped in the same pass";
    // The second tween and the one added by the callback remain; the first has been removed.
    EXPECT_EQ(tweener()->activeTweens, 2);
}

TEST_F(TweenRunner, TwoTweensOnOnePropertyTheLaterWritesLast) {
    value = 0.5f;
    SimpleTweener::AddTween<float>(get, set, 1.0f, 2.0f)->Ease(Easing::EaseLinear);
    SimpleTweener::AddTween<float>(get, set, 0.0f, 2.0f)->Ease(Easing::EaseLinear);
    runner.setFrameTime(0.5f / 2.0f);
    runner.step();
    // After 0.25 s of 2 s the progress is 0.125. The first tween writes 0.5625, then the second
    // overwrites it with 0.5 * 0.875 = 0.4375.
    EXPECT_FLOAT_EQ(value, 0.5f * (1.0f - 0.125f));
}

TEST_F(TweenRunner, StartValueIsTakenAtAddEvenWhenThePropertyChangesDuringTheDelay) {
    engine::Color colour(1, 0, 0, 1);
    engine::Vector3 place(0, 0, 0);
    SimpleTweener::AddTween<engine::Color>([&] { return colour; }, [&](engine::Color c) { colour = c; },
                                           engine::Color(0, 0, 1, 0), 1.0f)
        ->Delay(0.1f)
        ->Ease(Easing::EaseLinear);
    SimpleTweener::AddTween<engine::Vector3>([&] { return place; }, [&](engine::Vector3 p) { place = p; },
                                             engine::Vector3(10, 20, 30), 1.0f)
        ->Delay(0.1f)
        ->Ease(Easing::EaseLinear);
    // Both properties change after their tweens took the start values and before the delay is
    // over.
    colour = engine::Color(0, 1, 0, 1);
    place = engine::Vector3(100, 100, 100);
    runner.setFrameTime(0.25f);
    // The first 0.25 s frame uses up the 0.1 s delay and the other 0.15 s are lost, so the two
    // later frames give exactly half.
    runner.step(3);  // delay, then two frames of progress: 0.5
    EXPECT_FLOAT_EQ(colour.r, 0.5f);
    EXPECT_FLOAT_EQ(colour.g, 0.0f) << "the change during the delay is overwritten from the stored start";
    EXPECT_FLOAT_EQ(colour.b, 0.5f);
    EXPECT_FLOAT_EQ(colour.a, 0.5f);
    EXPECT_FLOAT_EQ(place.x, 5.0f);
    EXPECT_FLOAT_EQ(place.z, 15.0f);
}

TEST_F(TweenRunner, RemoveTweenSkipsTheCallbackAndUnsupportedTypesLogTheirFullName) {
    SimpleTweener::RemoveTween(std::shared_ptr<Tween>());  // no runner yet: nothing happens
    bool called = false;
    auto tween = SimpleTweener::AddTween<float>(get, set, 1.0f, 0.5f);
    tween->OnCompleted([&] { called = true; });
    auto other = SimpleTweener::AddTween<float>(get, set, 1.0f, 0.5f);
    runner.step();
    // Removed after one short frame, well before its 0.5 s are over, so the callback could only
    // come from a tween that was still running.
    SimpleTweener::RemoveTween(tween);
    runner.setFrameTime(0.3f);
    runner.step(3);
    EXPECT_FALSE(called);
    EXPECT_TRUE(other->IsComplete());
    EXPECT_EQ(tweener()->activeTweens, 0);

    auto quaternion = engine::Quaternion::identity();
    bool read = false;
    auto none = SimpleTweener::AddTween<engine::Quaternion>(
        [&] {
            read = true;
            return quaternion;
        },
        [&](engine::Quaternion q) { quaternion = q; }, engine::Quaternion::identity(), 1.0f);
    // The result is null for an unsupported type, so Ease or Delay must not be chained onto such a
    // call.
    EXPECT_EQ(none, nullptr);
    EXPECT_FALSE(read) << "the getter of an unsupported type is not called";
    EXPECT_TRUE(logged(engine::Log::Level::Error, "Tween type not supported engine::Quaternion"));
}

TEST_F(TweenRunner, ASceneLoadEndsTheTweensAndTheNextAddMakesAFreshHandler) {
    bool called = false;
    SimpleTweener::AddTween<float>(get, set, 1.0f, 1.0f)->OnCompleted([&] { called = true; });
    runner.step();
    const float reached = value;
    ASSERT_TRUE(runner.loadSceneFromText(R"({"objects": [{"name": "Next"}]})", "track2"));
    EXPECT_EQ(tweener(), nullptr);
    runner.step(120);
    // The value stays where the load caught it: the old tween neither goes on nor jumps to its
    // end.
    EXPECT_FLOAT_EQ(value, reached);
    EXPECT_FALSE(called) << "callbacks of a previous scene's tweens never run";
    SimpleTweener::AddTween<float>(get, set, 0.0f, 1.0f);
    ASSERT_NE(tweener(), nullptr);
    // The count is set by the pass over the tweens and not by AddTween, so it becomes 1 only after
    // a frame.
    EXPECT_EQ(tweener()->activeTweens, 0) << "counted after its first pass";
    runner.step();
    EXPECT_EQ(tweener()->activeTweens, 1);
}

}  // namespace
