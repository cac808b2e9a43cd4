/*
 * Exercises operations called by name on a component, at once, after a delay and from scene
 * events, and then the Event template used from plain code. The fixture loads one object with a
 * Recorder, and the tests read the effects back from its fields and from the static journal. The
 * two CodeEvents tests work on a local Event and need no loaded scene.
 */
#include <gtest/gtest.h>

#include "engine/scene/Event.hpp"
#include "tests/engine/scene/Recorder.hpp"
#include "tests/support/EngineTest.hpp"

using namespace engine;

namespace {

class Calls : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Recorder::registerTypes();
        load(R"({"objects": [{"name": "R", "components": [{"type": "Recorder", "label": "r"}]}]})");
        // Borrowed from the loaded scene, so it is good only until a test loads another one.
        r = SceneObject::find("R")->getComponent<Recorder>();
    }
    Recorder* r = nullptr;
};

TEST_F(Calls, ByNameWithEachArgumentKind) {
    EXPECT_TRUE(r->call("Add", 5));
    EXPECT_TRUE(r->call("SetSpeed", 2.5f));
    EXPECT_TRUE(r->call("SetSpeed", 3));  // a whole number serves a float operation
    EXPECT_TRUE(r->call("Rename", std::string("x")));
    EXPECT_EQ(r->counter, 5);
    EXPECT_FLOAT_EQ(r->speed, 3.f);
    EXPECT_EQ(r->label, "x");
    EXPECT_FALSE(r->call("Missing"));
    EXPECT_TRUE(logged(Log::Level::Error, "No operation 'Missing'"));
    // A string cannot serve an int operation: the call reports false and counter keeps the 5 from
    // the first Add.
    EXPECT_FALSE(r->call("Add", std::string("five")));
    EXPECT_EQ(r->counter, 5);
}

TEST_F(Calls, OnceAfterADelayAndRepeating) {
    r->invoke("Poke", 0.5f);
    EXPECT_TRUE(r->isInvoking("Poke"));
    runner.stepSeconds(0.45f);
    EXPECT_TRUE(Recorder::journal().empty() || Recorder::journal().back() != "r.Poke");
    // 0.45 s falls short of the 0.5 s delay and 0.55 s in total is past it, which leaves room for
    // frame rounding on both sides.
    runner.stepSeconds(0.1f);
    EXPECT_EQ(std::count(Recorder::journal().begin(), Recorder::journal().end(), "r.Poke"), 1);
    EXPECT_FALSE(r->isInvoking("Poke"));

    Recorder::journal().clear();
    r->invokeRepeating("Poke", 0.f, 0.25f);
    // With no initial delay the calls fall at 0, 0.25, 0.5, 0.75 and 1.0 s, which makes five. The
    // extra 0.01 s keeps the last one inside the stepped time.
    runner.stepSeconds(1.01f);
    EXPECT_EQ(std::count(Recorder::journal().begin(), Recorder::journal().end(), "r.Poke"), 5);
    r->cancelInvoke("Poke");
    runner.stepSeconds(1.f);
    EXPECT_EQ(std::count(Recorder::journal().begin(), Recorder::journal().end(), "r.Poke"), 5);
}

TEST_F(Calls, SceneEventsRunPersistentCallsThenListeners) {
    // The SetActive entry names no component, so the call goes to the object C itself.
    load(R"({"objects": [
      {"name": "A", "components": [{"type": "Recorder", "label": "a",
        "onPoke": [{"target": "B", "component": "Recorder", "call": "Poke"},
                   {"target": "B", "component": "Recorder", "call": "Add", "arg": 7},
                   {"target": "C", "call": "SetActive", "arg": false}],
        "onValue": [{"target": "B", "component": "Recorder", "call": "SetSpeed"}]}]},
      {"name": "B", "components": [{"type": "Recorder", "label": "b"}]},
      {"name": "C"}]})");
    auto* a = SceneObject::find("A")->getComponent<Recorder>();
    auto* b = SceneObject::find("B")->getComponent<Recorder>();
    std::vector<std::string> order;
    a->onPoke.addListener([&] { order.push_back("listener"); });
    Recorder::journal().clear();
    a->onPoke.invoke();
    // Of the three persistent calls only Poke writes to the journal; Add shows in counter and
    // SetActive in the failed look-up of C.
    EXPECT_EQ(Recorder::journal(), (std::vector<std::string>{"b.Poke"}));
    EXPECT_EQ(b->counter, 7);
    EXPECT_EQ(SceneObject::find("C"), nullptr);
    EXPECT_EQ(order.size(), 1u);
    a->onValue.invoke(0.75f);
    EXPECT_FLOAT_EQ(b->speed, 0.75f) << "no \"arg\": the event's own value";
}

struct Listener {
    std::vector<int>* out;
    int id;
    // The result tells who was called: listener 2 with value 5 gives 205, while Other gives a
    // negative number.
    void Handle(int v) { out->push_back(id * 100 + v); }
    void Other(int v) { out->push_back(-v); }
};

TEST(CodeEvents, SubscriptionRules) {
    Event<int> ev;
    std::vector<int> out;
    Listener one{&out, 1}, two{&out, 2};
    ev.subscribe(&one, &Listener::Handle);
    ev.subscribe(&two, &Listener::Handle);
    ev.subscribe(&one, &Listener::Handle);
    ev.subscribe(&one, &Listener::Other);
    ev.raise(5);
    // The same pair may be subscribed twice and is then called twice, in order of subscription.
    EXPECT_EQ(out, (std::vector<int>{105, 205, 105, -5}));

    out.clear();
    ev.unsubscribe(&one, &Listener::Handle);  // the last (one, Handle) pair goes
    ev.raise(1);
    // Had the first pair been removed instead, the order would be 201, 101, -1.
    EXPECT_EQ(out, (std::vector<int>{101, 201, -1}));

    out.clear();
    ev.unsubscribe(&two, &Listener::Other);  // not subscribed: nothing changes
    EXPECT_EQ(ev.count(), 3u);
}

TEST(CodeEvents, RaiseCallsASnapshot) {
    Event<> ev;
    int calls = 0;
    struct Self {
        Event<>* ev;
        int* calls;
        // Leaves and rejoins the event from inside its own call. If raise walked the live list, it
        // could reach the new subscription and call Fire again within the same raise.
        void Fire() {
            ++*calls;
            ev->unsubscribe(this, &Self::Fire);
            ev->subscribe(this, &Self::Fire);
        }
    } s{&ev, &calls};
    ev.subscribe(&s, &Self::Fire);
    ev.raise();
    EXPECT_EQ(calls, 1) << "a subscription made while raising waits for the next raise";
}

}  // namespace
