/*
 * Checks how coroutines started on a component wait, resume and stop. Waiter's routines append to
 * steps as they pass each wait, and a test starts one, steps the runner and compares the list. A
 * routine runs to its first wait inside startRoutine and from then on moves only while the runner
 * steps.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.hpp"
#include "engine/scene/World.hpp"
#include "tests/support/EngineTest.hpp"

using namespace engine;

namespace {

// Waits in several ways and notes the clock at each step.
class Waiter : public Component {
public:
    std::vector<std::string> steps;
    std::vector<float> times;
    bool flag = false;
    int loops = 0;

    // Leaves one entry before the wait and one after it, so the length of steps tells whether the
    // wait is over.
    Routine Seconds(float s) {
        steps.push_back("begin");
        co_await WaitForSeconds(s);
        steps.push_back("after");
        times.push_back(Time::time());
    }
    // Writes nothing before the wait, so steps stays empty until the real time has passed.
    Routine RealSeconds(float s) {
        co_await WaitForRealSeconds(s);
        steps.push_back("real");
        times.push_back(Time::realtimeSinceStartup());
    }
    Routine Frames() {
        co_await NextFrame{};
        steps.push_back("frame1");
        co_await NextFrame{};
        steps.push_back("frame2");
        // Resumes in the same frame as the second NextFrame, so a single step yields both "frame2"
        // and "end".
        co_await EndOfFrame{};
        steps.push_back("end");
    }
    Routine Until() {
        co_await WaitUntil([this] { return flag; });
        steps.push_back("until");
    }
    // Has no end of its own; it has to be stopped, by name or with its object.
    Routine Forever() {
        for (;;) {
            ++loops;
            co_await NextFrame{};
        }
    }
    Routine StopsItself() {
        steps.push_back("a");
        // The name must match the one given to startRoutine. The body is not cut off here: it runs
        // on to the next co_await and is never resumed from it.
        stopRoutine("self");
        co_await NextFrame{};
        steps.push_back("never");
    }
    Routine Parent() {
        // The child runs to its first wait within this call, so "begin" is noted before the parent
        // starts waiting.
        RoutineHandle child = startRoutine("child", Seconds(0.1f));
        co_await WaitForRoutine(child);
        steps.push_back("parent");
    }
};

class Routines : public testsupport::EngineTest {
protected:
    // Each call loads a fresh scene, so the pointer from an earlier call is no longer valid.
    // Waiter needs no registration, because it is added by type and not named in scene text.
    Waiter* waiter() {
        load(R"({"objects": [{"name": "W"}]})");
        return SceneObject::find("W")->addComponent<Waiter>();
    }
};

TEST_F(Routines, RunToFirstWaitInsideStart) {
    Waiter* w = waiter();
    w->startRoutine("s", w->Seconds(1.f));
    EXPECT_EQ(w->steps, (std::vector<std::string>{"begin"}));
}

TEST_F(Routines, ScaledSecondsAtTimeScales) {
    struct Case {
        float scale;
        float realSeconds;  // real time after which the 0.5 s wait must be over
        bool done;
    };
    // At scale 0.5 the 0.5 s wait takes 1.0 s of real time, and 0.9 s brings only 0.45 s. At 1e-6,
    // a full minute adds just 0.00006 s.
    for (Case c : {Case{1.f, 0.5f, true}, Case{1.f, 0.45f, false}, Case{0.5f, 1.0f, true}, Case{0.5f, 0.9f, false},
                   Case{1e-6f, 60.f, false}}) {
        Waiter* w = waiter();
        Time::setTimeScale(c.scale);
        w->startRoutine("s", w->Seconds(0.5f));
        runner.stepSeconds(c.realSeconds);
        runner.step();  // the frame in which the wait is seen to be over
        EXPECT_EQ(w->steps.size() == 2, c.done) << "scale " << c.scale << " after " << c.realSeconds << " s";
        // Puts normal speed back before the next pass loads its scene.
        Time::setTimeScale(1.f);
    }
}

TEST_F(Routines, RealSecondsIgnoreTheTimeScale) {
    Waiter* w = waiter();
    Time::setTimeScale(1e-6f);
    w->startRoutine("r", w->RealSeconds(0.5f));
    runner.stepSeconds(0.4f);
    EXPECT_TRUE(w->steps.empty());
    runner.stepSeconds(0.15f);
    ASSERT_EQ(w->steps.size(), 1u);
    // A wait is only seen to be over at a frame, so the time may be late by up to one frame of
    // 1/60 s.
    EXPECT_NEAR(w->times[0], 0.5f, 1.f / 60 + 1e-4);
}

TEST_F(Routines, FramesEndOfFrameAndConditions) {
    Waiter* w = waiter();
    w->startRoutine("f", w->Frames());
    w->startRoutine("u", w->Until());
    runner.step();
    EXPECT_EQ(w->steps, (std::vector<std::string>{"frame1"}));
    runner.step();
    EXPECT_EQ(w->steps, (std::vector<std::string>{"frame1", "frame2", "end"}));
    w->flag = true;
    runner.step();
    EXPECT_EQ(w->steps.back(), "until");
}

TEST_F(Routines, StopByNameAndByDeactivation) {
    Waiter* w = waiter();
    w->startRoutine("loop", w->Forever());
    runner.step(3);
    // One loop ran inside startRoutine and one in each of the three steps.
    EXPECT_EQ(w->loops, 4);
    w->stopRoutine("loop");
    runner.step(3);
    EXPECT_EQ(w->loops, 4);

    RoutineHandle h = w->startRoutine("loop", w->Forever());
    EXPECT_TRUE(h.running());
    w->setEnabled(false);
    runner.step();
    EXPECT_TRUE(h.running()) << "disabling a component does not stop its routines";
    w->setEnabled(true);
    w->object().setActive(false);
    // Takes effect within setActive, before any further step.
    EXPECT_FALSE(h.running()) << "deactivating the object does";
    w->object().setActive(true);
    int before = w->loops;
    runner.step(2);
    // Activating the object again does not bring the stopped routine back.
    EXPECT_EQ(w->loops, before);
}

TEST_F(Routines, StoppingItselfAndWaitingForAnother) {
    Waiter* w = waiter();
    w->startRoutine("self", w->StopsItself());
    runner.step(2);
    EXPECT_EQ(w->steps, (std::vector<std::string>{"a"}));
    w->steps.clear();
    w->startRoutine("p", w->Parent());
    runner.stepSeconds(0.2f);
    // 0.2 s covers the child's 0.1 s wait and leaves frames for the parent to notice that the
    // child has ended.
    EXPECT_EQ(w->steps, (std::vector<std::string>{"begin", "after", "parent"}));
}

TEST_F(Routines, DestroyedDuringAWaitLeavesNothing) {
    Waiter* w = waiter();
    RoutineHandle h = w->startRoutine("s", w->Seconds(1.f));
    w->startRoutine("loop", w->Forever());
    SceneObject::destroy(&w->object());
    runner.step();  // destroyed at the end of this frame; the frames after must not touch it
    EXPECT_FALSE(h.running());
    // Steps past the 1 s wait, so a timer left behind would come due here and resume into a
    // destroyed component.
    runner.stepSeconds(1.5f);
    EXPECT_EQ(World::current().routines().count(), 0u);
}

TEST_F(Routines, InactiveObjectCannotStartOne) {
    Waiter* w = waiter();
    w->object().setActive(false);
    // The refusal is an error in the log and a handle that is not running, not an exception.
    RoutineHandle h = w->startRoutine("s", w->Seconds(1.f));
    EXPECT_FALSE(h.running());
    EXPECT_TRUE(logged(Log::Level::Error, "inactive"));
}

}  // namespace
