/*
 * Pins down when a component's hooks run and in what order, from load through activation, stepping
 * and destruction, along with object look-up, reparenting and the frame clock. Most tests load a
 * small scene, clear the journal, do one thing and compare the journal with the exact list of
 * hooks expected. The journal is shared by all Recorders, so each comparison also proves that no
 * other object received a hook.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/scene/World.hpp"
#include "tests/engine/scene/Recorder.hpp"
#include "tests/support/EngineTest.hpp"

using namespace engine;

namespace {

class Lifecycle : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Also empties the static journal, which would otherwise carry lines over from an earlier
        // test.
        Recorder::registerTypes();
    }
    std::vector<std::string>& journal() { return Recorder::journal(); }
};

// Three ways for hooks to be held back: B is inactive itself, D is active but sits under B, and E
// is active with a disabled component. A and C receive everything.
const char* kScene = R"({"objects": [
  {"name": "A", "components": [{"type": "Recorder", "label": "A"}],
   "children": [{"name": "C", "components": [{"type": "Recorder", "label": "C"}]}]},
  {"name": "B", "active": false, "components": [{"type": "Recorder", "label": "B"}],
   "children": [{"name": "D", "components": [{"type": "Recorder", "label": "D"}]}]},
  {"name": "E", "components": [{"type": "Recorder", "label": "E", "enabled": false}]}
]})";

TEST_F(Lifecycle, CreationRunsAtFirstActivationAndStartBeforeFirstUpdate) {
    // E gets awake without enable: awake depends on the object being active, enable also on the
    // component being enabled.
    load(kScene);
    // Every object of the load exists before any creation runs; inactive ones wait.
    EXPECT_EQ(journal(), (std::vector<std::string>{"A.awake", "A.enable", "C.awake", "C.enable", "E.awake"}));
    journal().clear();
    runner.step();
    // Updates ran as well, but recordFrames is off, so they leave no line.
    EXPECT_EQ(journal(), (std::vector<std::string>{"A.start", "C.start"}));

    journal().clear();
    SceneObject* b = SceneObject::find("B");
    EXPECT_EQ(b, nullptr) << "find sees only active objects";
    // The list of roots includes inactive ones in file order, so B is at index 1.
    b = World::current().sceneRoots()[1];
    b->setActive(true);
    // setActive runs these hooks before it returns, and a parent finishes both of its own before
    // its child begins. Only start waits for the next step.
    EXPECT_EQ(journal(), (std::vector<std::string>{"B.awake", "B.enable", "D.awake", "D.enable"}));
    journal().clear();
    runner.step();
    EXPECT_EQ(journal(), (std::vector<std::string>{"B.start", "D.start"}));

    journal().clear();
    b->setActive(false);
    b->setActive(true);
    runner.step();
    EXPECT_EQ(journal(), (std::vector<std::string>{"B.disable", "D.disable", "B.enable", "D.enable"}))
        << "creation and start run once";
}

TEST_F(Lifecycle, DisabledComponentStartsWhenFirstEnabled) {
    load(kScene);
    runner.step();
    journal().clear();
    // E can be found because the object is active; only its component is disabled.
    auto* e = SceneObject::find("E")->getComponent<Recorder>();
    EXPECT_FALSE(e->isActiveAndEnabled());
    e->setEnabled(true);
    runner.step();
    EXPECT_EQ(journal(), (std::vector<std::string>{"E.enable", "E.start"}));
}

TEST_F(Lifecycle, AddComponentAtRunTime) {
    load(R"({"objects": [{"name": "A"}, {"name": "Off", "active": false}]})");
    auto* r = SceneObject::find("A")->addComponent<Recorder>();
    // Both hooks run inside addComponent, before the caller can set a label, so the lines carry
    // the default "?".
    EXPECT_EQ(journal(), (std::vector<std::string>{"?.awake", "?.enable"}));
    journal().clear();
    SceneObject* off = World::current().sceneRoots()[1];
    // On an inactive object awake is held back, which leaves time to set fields first.
    off->addComponent<Recorder>()->label = "off";
    EXPECT_TRUE(journal().empty());
    runner.step();
    // The one line comes from r on A; the component labelled "off" has had neither awake nor
    // start.
    EXPECT_EQ(journal(), (std::vector<std::string>{"?.start"}));
    EXPECT_TRUE(r->started());
}

TEST_F(Lifecycle, FindSemantics) {
    load(R"({"objects": [
      {"name": "Root", "children": [
        {"name": "Shown", "components": [{"type": "Recorder", "label": "shown"}]},
        {"name": "Hidden", "active": false, "components": [{"type": "Recorder", "label": "hidden"}],
         "children": [{"name": "Deep"}]}]}]})");
    EXPECT_NE(SceneObject::find("Shown"), nullptr);
    EXPECT_EQ(SceneObject::find("Hidden"), nullptr);
    // Deep is active in itself, but an inactive ancestor hides it from find.
    EXPECT_EQ(SceneObject::find("Deep"), nullptr);
    EXPECT_NE(SceneObject::find("Root/Shown"), nullptr);
    EXPECT_EQ(SceneObject::find("Root/Hidden"), nullptr);

    auto all = World::current().findAllOfType<Recorder>();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0]->label, "shown");
    EXPECT_EQ(World::current().findFirstOfType<Recorder>()->label, "shown");

    SceneObject* root = SceneObject::find("Root");
    ASSERT_NE(root->findChild("Hidden"), nullptr) << "child look-ups include inactive ones";
    EXPECT_NE(root->findChild("Hidden/Deep"), nullptr);
    EXPECT_EQ(root->getComponentsInChildren<Recorder>(false).size(), 1u);
    // The flag says whether inactive objects count: false finds only Shown, true adds Hidden. Deep
    // carries no Recorder.
    EXPECT_EQ(root->getComponentsInChildren<Recorder>(true).size(), 2u);
}

TEST_F(Lifecycle, DestroyIsDeferredAndHandlesTestFalse) {
    load(kScene);
    runner.step();
    SceneObject* a = SceneObject::find("A");
    // Handles are needed to ask after the step whether the objects still exist; the raw pointer a
    // must not be used by then.
    Handle<SceneObject> ha(a);
    Handle<Recorder> hc(a->findChild("C")->getComponent<Recorder>());
    journal().clear();
    SceneObject::destroy(a);
    EXPECT_TRUE(ha) << "destroy waits for the end of the frame";
    EXPECT_NE(SceneObject::find("A"), nullptr);
    runner.step();
    EXPECT_FALSE(ha);
    EXPECT_FALSE(hc);
    EXPECT_EQ(SceneObject::find("A"), nullptr);
    // The whole subtree is disabled before the first destroy hook runs, parent before child in
    // both passes.
    EXPECT_EQ(journal(), (std::vector<std::string>{"A.disable", "C.disable", "A.destroy", "C.destroy"}));
    // Access through a handle whose target is gone throws instead of following a stale pointer.
    EXPECT_THROW(hc->Poke(), MissingReference);
}

TEST_F(Lifecycle, DelayedDestroyWaitsScaledTime) {
    load(kScene);
    Handle<SceneObject> a(SceneObject::find("A"));
    SceneObject::destroy(a.get(), 0.5f);
    // The delay is 0.5 s: still alive after 0.45 s, gone by 0.55 s.
    runner.stepSeconds(0.45f);
    EXPECT_TRUE(a);
    runner.stepSeconds(0.1f);
    EXPECT_FALSE(a);
}

TEST_F(Lifecycle, KeptObjectsSurviveSceneLoads) {
    load(kScene);
    Handle<SceneObject> c(SceneObject::find("C"));
    SceneObject::keepAcrossLoads(c.get());  // keeps its root A
    load(R"({"objects": [{"name": "Other"}]})", "other");
    EXPECT_TRUE(c);
    EXPECT_NE(SceneObject::find("A"), nullptr);
    EXPECT_NE(SceneObject::find("Other"), nullptr);
    EXPECT_EQ(SceneObject::find("B"), nullptr);
}

TEST_F(Lifecycle, ReparentingKeepsWorldPlacementOrLocalValues) {
    load(R"({"objects": [
      {"name": "P", "position": [10, 0, 0], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
      {"name": "X", "position": [1, 2, 3]}, {"name": "Y", "position": [1, 2, 3]}]})");
    SceneObject* p = SceneObject::find("P");
    SceneObject* x = SceneObject::find("X");
    SceneObject* y = SceneObject::find("Y");
    // With true the world placement is kept, so the local values are recomputed: a world scale of
    // 1 under a parent of scale 2 needs a local scale of 0.5.
    x->setParent(p, true);
    EXPECT_NEAR(x->transform().position().x, 1, 1e-4);
    EXPECT_NEAR(x->transform().position().z, 3, 1e-4);
    EXPECT_NEAR(x->transform().lossyScale().x, 1, 1e-4);
    y->setParent(p, false);
    EXPECT_NEAR(y->transform().localPosition().x, 1, 1e-6);
    // Local (1, 2, 3) under a parent turned 90 degrees about Y and scaled 2: x' = 10 + 2*3, z' = -2*1.
    EXPECT_NEAR(y->transform().position().x, 16, 1e-4);
    EXPECT_NEAR(y->transform().position().z, -2, 1e-4);
    // x was attached first and sits at index 0; the call moves it behind y to index 1.
    x->setAsLastSibling();
    EXPECT_EQ(p->child(1), x);
    // With the second argument left out, detaching keeps the world placement, so z stays 3.
    x->setParent(nullptr);
    EXPECT_EQ(x->parent(), nullptr);
    EXPECT_NEAR(x->transform().position().z, 3, 1e-4);
}

TEST_F(Lifecycle, FixedStepsFollowScaledTime) {
    load(R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "label": "A", "recordFrames": true}]}]})");
    struct Case {
        float scale, frameTime;
        int frames, expectedFixed;
    };
    // The counts fit a fixed step of 0.02 s of scaled time: 60 frames of 1/60 s give 50, half
    // speed gives 25, and ten frames of 0.1 s give 50 at five per frame. At scale 1e-6, ten real
    // seconds add up to 0.00001 s and no step.
    for (Case c : {Case{1.f, 1.f / 60, 60, 50}, Case{0.5f, 1.f / 60, 60, 25}, Case{1.f, 0.1f, 10, 50},
                   Case{1e-6f, 1.f / 60, 600, 0}}) {
        Time::setTimeScale(c.scale);
        runner.setFrameTime(c.frameTime);
        runner.step();  // let a partly filled accumulator from the last case pass
        journal().clear();
        runner.step(c.frames);
        int fixed = int(std::count(journal().begin(), journal().end(), "A.fixed"));
        // One step of slack, because the time left in the accumulator at the start can move a step
        // into or out of the counted frames.
        EXPECT_NEAR(fixed, c.expectedFixed, 1) << "time scale " << c.scale << ", frame " << c.frameTime;
        // Unlike fixedUpdate, update runs once per frame at each of these time scales.
        EXPECT_EQ(std::count(journal().begin(), journal().end(), "A.update"), c.frames);
    }
}

TEST_F(Lifecycle, FrameTimeIsCapped) {
    load(R"({"objects": []})");
    runner.setFrameTime(2.f);
    runner.step();
    // A frame of 2 s advances scaled time by a third of a second at most, while the unscaled value
    // reports the full length.
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.f / 3.f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 2.f);
}

}  // namespace
