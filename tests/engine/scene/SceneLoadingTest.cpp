/*
 * Covers turning JSON into live objects: prefab instances with overrides, copies made at run time,
 * the static mark, refused files and scene changes by name. The fixture builds a small asset
 * folder in the test's data directory and points the engine at it through an environment variable.
 * Tests write further files there as needed, load a scene and inspect the resulting objects.
 * Failed loads are judged by the log and by the earlier scene still being in place.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/scene/Instantiate.hpp"
#include "engine/scene/SceneLoader.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/World.hpp"
#include "tests/engine/scene/Recorder.hpp"
#include "tests/support/EngineTest.hpp"

using namespace engine;

namespace {

class SceneLoading : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Recorder::registerTypes();
        // Prefabs stay cached between loads, so one read by an earlier test could stand in for the
        // file written below.
        SceneLoader::clearPrefabCache();
        assets = dataDir / "assets";
        // The folders must exist before write runs, because an output stream does not create them.
        std::filesystem::create_directories(assets / "prefabs/test");
        std::filesystem::create_directories(assets / "scenes");
        setenv("OFFROAD_ASSETS", assets.c_str(), 1);
        // References inside the prefab are written as paths from its own root name, Pair.
        // friendRecorder names an object too and resolves to the Recorder on it.
        write("prefabs/test/pair.json", R"({"object": {"name": "Pair",
            "components": [{"type": "Recorder", "label": "head", "friendObject": "Pair/Tail",
                            "friendRecorder": "Pair/Tail"}],
            "children": [{"name": "Tail", "position": [0, 0, 2],
                          "components": [{"type": "Recorder", "label": "tail", "counter": 1}]}]}})");
    }
    void TearDown() override {
        // Undone before the base class tears down, so the next test meets neither the variable nor
        // a cached prefab.
        unsetenv("OFFROAD_ASSETS");
        SceneLoader::clearPrefabCache();
        EngineTest::TearDown();
    }
    // The temporary stream is closed at the end of the statement, so the file is complete before a
    // loader reads it.
    void write(const std::string& rel, const std::string& text) { std::ofstream(assets / rel) << text; }
    std::filesystem::path assets;
};

TEST_F(SceneLoading, PrefabInstancesWithOverridesAndReferences) {
    // "set" addresses a child of the instance by path, then a component and its fields; "active"
    // can be set on the object directly. "name" and "position" apply to the root of the instance.
    load(R"({"objects": [
      {"prefab": "test/pair", "name": "First", "position": [10, 0, 0],
       "set": {"Tail": {"Recorder": {"counter": 5}}, "": {"Recorder": {"label": "first"}}}},
      {"prefab": "test/pair", "name": "Second", "set": {"Tail": {"active": false}}},
      {"name": "Watcher", "components": [{"type": "Recorder", "label": "w", "friendObject": "First/Tail",
                                          "friendRecorder": "Second"}]}]})");
    SceneObject* first = SceneObject::find("First");
    ASSERT_NE(first, nullptr);
    auto* head = first->getComponent<Recorder>();
    EXPECT_EQ(head->label, "first");
    // Holds although the root is now called First and the file says "Pair/Tail".
    EXPECT_EQ(head->friendObject.get(), first->findChild("Tail")) << "references inside a prefab stay inside";
    // The 5 comes from the override, which shows that the reference and "set" reach the same Tail.
    EXPECT_EQ(head->friendRecorder->counter, 5);
    EXPECT_NEAR(first->findChild("Tail")->transform().position().x, 10, 1e-5);
    EXPECT_EQ(SceneObject::find("Second")->findChild("Tail")->activeSelf(), false);
    // Still the prefab's own 1: the override on First did not leak into the prefab that both
    // instances share.
    EXPECT_EQ(SceneObject::find("Second")->findChild("Tail")->getComponent<Recorder>()->counter, 1);
    auto* w = SceneObject::find("Watcher")->getComponent<Recorder>();
    EXPECT_EQ(w->friendObject.get(), first->findChild("Tail"));
    // A scene object may refer to a prefab instance by its new name; the label "head" is the
    // prefab's, as Second does not override it.
    EXPECT_EQ(w->friendRecorder->label, "head");
}

TEST_F(SceneLoading, InstantiateAndCopyAtRunTime) {
    load(R"({"objects": [{"name": "Outside"}]})");
    auto prefab = loadPrefab("test/pair");
    ASSERT_TRUE(prefab);
    // The rotation turns Tail's offset (0, 0, 2) into (2, 0, 0), so its world x is 1 + 2 = 3.
    SceneObject* a = instantiate(*prefab, Vector3(1, 2, 3), Quaternion::euler(0, 90, 0));
    SceneObject* b = instantiate(*prefab, Vector3(-1, 0, 0), Quaternion::identity());
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NEAR(a->findChild("Tail")->transform().position().x, 3, 1e-4) << "(0,0,2) turned 90 degrees about Y";
    EXPECT_EQ(a->getComponent<Recorder>()->friendObject.get(), a->findChild("Tail"));
    EXPECT_EQ(b->getComponent<Recorder>()->friendObject.get(), b->findChild("Tail"));

    // Before copying, one reference is emptied and the other pointed outside the tree, so the copy
    // has to cope with both kinds.
    a->getComponent<Recorder>()->friendRecorder = Handle<Recorder>(nullptr);
    a->getComponent<Recorder>()->friendObject = Handle<SceneObject>(SceneObject::find("Outside"));
    a->findChild("Tail")->getComponent<Recorder>()->counter = 42;
    // This overload copies a live object and takes no placement: the copy appears where the source
    // stands, hence z = 3 below.
    SceneObject* copy = instantiate(*a);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Pair(Clone)");
    EXPECT_EQ(copy->findChild("Tail")->getComponent<Recorder>()->counter, 42) << "current field values are copied";
    EXPECT_EQ(copy->getComponent<Recorder>()->friendObject.get(), SceneObject::find("Outside"))
        << "references out of the copied tree keep their target";
    EXPECT_NEAR(copy->transform().position().z, 3, 1e-4);

    // A prefab that cannot be loaded gives null and an error in the log, so callers have to test
    // the result.
    EXPECT_EQ(loadPrefab("test/none"), nullptr);
    EXPECT_EQ(loadPrefab("../secret"), nullptr);
    EXPECT_TRUE(logged(Log::Level::Error, "test/none"));
}

TEST_F(SceneLoading, StaticMarksTheSubtreeAndSurvivesACopy) {
    write("prefabs/test/rock.json",
          R"({"object": {"name": "Rock", "static": true, "children": [{"name": "Moss"}]}})");
    // The roots cover a mark on a plain object, on an instance, inside a prefab, and an instance
    // that overrides its prefab's mark with false.
    load(R"({"objects": [
      {"name": "Props", "static": true, "children": [{"name": "Fence", "children": [{"name": "Post"}]}]},
      {"prefab": "test/pair", "name": "Marked", "static": true},
      {"prefab": "test/pair", "name": "Plain"},
      {"prefab": "test/rock", "name": "Kept"},
      {"prefab": "test/rock", "name": "Unmarked", "static": false},
      {"name": "Loose", "static": false}]})");
    SceneObject* props = SceneObject::find("Props");
    ASSERT_NE(props, nullptr);
    EXPECT_TRUE(props->staticSelf());
    EXPECT_TRUE(SceneObject::find("Props/Fence/Post")->isStatic()) << "an ancestor's mark covers the subtree";
    // staticSelf reports the object's own mark only, while isStatic also looks at its ancestors.
    // Post therefore answers false to one and true to the other.
    EXPECT_FALSE(SceneObject::find("Props/Fence/Post")->staticSelf());
    EXPECT_TRUE(SceneObject::find("Marked/Tail")->isStatic());
    EXPECT_FALSE(SceneObject::find("Plain")->isStatic());
    EXPECT_FALSE(SceneObject::find("Plain/Tail")->isStatic());
    EXPECT_TRUE(SceneObject::find("Kept/Moss")->isStatic()) << "a prefab's own mark";
    EXPECT_FALSE(SceneObject::find("Unmarked")->isStatic()) << "the instance's value wins";
    EXPECT_FALSE(SceneObject::find("Loose")->isStatic());

    SceneObject* copy = instantiate(*props);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->staticSelf()) << "writing an object keeps the mark";
    // If the inherited state were copied as an own mark, Fence would stay static even after being
    // moved out of Props.
    EXPECT_FALSE(copy->findChild("Fence")->staticSelf()) << "and writes it only where it was set";
    EXPECT_TRUE(copy->findChild("Fence/Post")->isStatic());
}

TEST_F(SceneLoading, BrokenFilesAreRefusedAndTheSceneStays) {
    write("prefabs/test/broken.json", R"({"object": {"name": "X", "components": [{"type": "Nope"}]}})");
    // This scene has to outlive all the failed loads below.
    load(R"({"objects": [{"name": "Keep", "components": [{"type": "Recorder", "label": "keep"}]}]})", "good");
    struct Case {
        const char* what;
        const char* json;
        // Fragments that must all occur in the one error message, in any order.
        std::vector<std::string> mentions;
    };
    // Each message has to lead to the spot: a nested object appears by its path as 'A/B', an event
    // entry by its index as 'onPoke[0]', and a faulty prefab by its own file rather than the scene
    // that uses it.
    const Case cases[] = {
        {"syntax", R"({"objects": [{"name": "A",]})", {"bad", "syntax error"}},
        {"unknown type", R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Nope"}]}]}]})",
         {"bad", "'A/B'", "Nope", "unknown component type"}},
        {"unknown field", R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "colour": 1}]}]})",
         {"bad", "'A'", "Recorder", "'colour'", "unknown field"}},
        {"wrong value type", R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "speed": "fast"}]}]})",
         {"'A'", "'speed'", "expected a number"}},
        {"dangling reference",
         R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "friendObject": "Nowhere"}]}]})",
         {"'A'", "'friendObject'", "no object 'Nowhere'"}},
        {"reference of the wrong type",
         R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "friendRecorder": "B"}]}, {"name": "B"}]})",
         {"'friendRecorder'", "no component"}},
        {"event to a missing operation",
         R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "onPoke": [{"target": "A", "component": "Recorder", "call": "Jump"}]}]}]})",
         {"'onPoke[0]'", "no operation 'Jump'"}},
        {"broken prefab", R"({"objects": [{"prefab": "test/broken"}]})", {"prefabs/test/broken.json", "Nope"}},
        {"unknown object key", R"({"objects": [{"name": "A", "postion": [0, 0, 0]}]})", {"'A'", "postion"}},
        {"static not a bool", R"({"objects": [{"name": "A", "static": "yes"}]})",
         {"'A'", "'static'", "expected true or false"}},
        {"static not a bool on an instance", R"({"objects": [{"prefab": "test/pair", "static": 1}]})",
         {"'Pair'", "'static'", "expected true or false"}},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so the last entry can only come from this load.
        Log::clear();
        std::size_t before = World::current().objectCount();
        EXPECT_FALSE(runner.loadSceneFromText(c.json, "bad")) << c.what;
        // An assertion that ends the test, because back() on an empty log would be undefined.
        ASSERT_FALSE(Log::entries().empty()) << c.what;
        const std::string& msg = Log::entries().back().text;
        EXPECT_EQ(Log::entries().back().level, Log::Level::Error) << c.what;
        for (auto& m : c.mentions) EXPECT_NE(msg.find(m), std::string::npos) << c.what << ": " << msg;
        EXPECT_EQ(SceneManager::activeSceneName(), "good") << c.what;
        EXPECT_NE(SceneObject::find("Keep"), nullptr) << c.what;
        // Some cases fail only at a nested object or a later reference, so a leftover from the
        // objects before it would raise the count.
        EXPECT_EQ(World::current().objectCount(), before) << c.what << ": nothing half-loaded is left";
    }
    runner.step(2);  // the kept scene still runs
    // No step ran before this point, so start was still pending through all the failed loads and
    // runs only now.
    EXPECT_EQ(Recorder::journal().back(), "keep.start");
}

TEST_F(SceneLoading, SceneByNameLoadsAtTheEndOfTheFrame) {
    write("scenes/first.json", R"({"objects": [{"name": "One", "components": [{"type": "Recorder", "label": "1"}]}]})");
    write("scenes/second.json", R"({"objects": [{"name": "Two", "components": [{"type": "Recorder", "label": "2"}]}]})");
    // The runner loads at once and reports success, whereas SceneManager::loadScene below only
    // files a request.
    ASSERT_TRUE(runner.loadScene("first"));
    EXPECT_EQ(SceneManager::activeSceneName(), "first");
    SceneManager::loadScene("second");
    // The old scene stays whole until the end of the frame, so code that asks for a change can go
    // on using its objects.
    EXPECT_NE(SceneObject::find("One"), nullptr);
    runner.step();
    EXPECT_EQ(SceneObject::find("One"), nullptr);
    EXPECT_NE(SceneObject::find("Two"), nullptr);
    EXPECT_EQ(SceneManager::activeSceneName(), "second");
    SceneManager::loadScene("missing");
    // The missing file only comes to light when the request is carried out; the error is logged
    // and the current scene stays active.
    runner.step();
    EXPECT_EQ(SceneManager::activeSceneName(), "second");
    EXPECT_TRUE(logged(Log::Level::Error, "missing"));
    EXPECT_FALSE(runner.loadScene("../etc/passwd"));
}

}  // namespace
