/*
 * Tests scenes that are built ahead of being loaded and then adopted, compared with the same
 * scenes loaded plainly. The fixture writes small scene and prefab files into an asset folder of
 * its own and makes "other" the active scene. A test then preloads a scene in steps, loads it or
 * something else, and looks at the outcome. The evidence comes from the text dump of the scene,
 * the shared Recorder journal of hooks, the object count and the log. The journal is static, so a
 * test that compares it must clear it at the right moment.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/scene/SceneLoader.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/World.hpp"
#include "tests/engine/scene/Recorder.hpp"
#include "tests/support/EngineTest.hpp"

using namespace engine;

namespace {

class ScenePreload : public testsupport::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Recorder::registerTypes();
        Recorder::journal().clear();
        SceneLoader::clearPrefabCache();
        assets = dataDir / "assets";
        std::filesystem::create_directories(assets / "prefabs/test");
        std::filesystem::create_directories(assets / "scenes");
        // The scenes are found through this variable, so it has to be set before the load at the
        // end of the set-up. TearDown removes it again, since the environment belongs to the whole
        // process.
        setenv("OFFROAD_ASSETS", assets.c_str(), 1);
        write("prefabs/test/pair.json", R"({"object": {"name": "Pair",
            "components": [{"type": "Recorder", "label": "head", "friendObject": "Pair/Tail"}],
            "children": [{"name": "Tail", "position": [0, 0, 2],
                          "components": [{"type": "Recorder", "label": "tail", "counter": 1}]}]}})");
        // Gives two root objects, Root and Copy. It mixes what a preload has to get right:
        // references and an event call between objects, an inactive child, fog settings, and a
        // prefab instance that overrides the tail's counter of 1 with 7.
        write("scenes/rich.json", R"({"settings": {"fog": {"start": 5, "end": 50}},
            "objects": [
              {"name": "Root", "position": [1, 2, 3], "components": [
                 {"type": "Recorder", "label": "root", "friendRecorder": "Root/Child", "numbers": [1, 2],
                  "onPoke": [{"target": "Root/Child", "component": "Recorder", "call": "Poke"}]}],
               "children": [{"name": "Child", "components": [{"type": "Recorder", "label": "child"}]},
                            {"name": "Asleep", "active": false,
                             "components": [{"type": "Recorder", "label": "asleep"}]}]},
              {"prefab": "test/pair", "name": "Copy", "set": {"Tail": {"Recorder": {"counter": 7}}}}]})");
        write("scenes/other.json", R"({"objects": [{"name": "Other"}]})");
        ASSERT_TRUE(runner.loadScene("other"));
    }
    void TearDown() override {
        unsetenv("OFFROAD_ASSETS");
        SceneLoader::clearPrefabCache();
        EngineTest::TearDown();
    }
    void write(const std::string& rel, const std::string& text) { std::ofstream(assets / rel) << text; }
    void preloadFully(const std::string& name) {
        SceneManager::preloadScene(name);
        // Each call does one step of work and returns false once nothing is left. The limit of 100
        // keeps a preload that fails to end from hanging the test run.
        for (int i = 0; i < 100 && SceneManager::advancePreload(0); ++i) {
        }
    }
    // The active scene's objects in the file format, with its settings.
    static std::string sceneDump() {
        Json all = Json::array();
        WriteContext w;
        World::current().forEachActive([&](SceneObject& o) {
            // Children are passed over here because the list is meant to hold root objects, as the
            // "objects" array of a scene file does.
            if (!o.parent()) all.push_back(SceneLoader::writeObject(o, w, false));
            return true;
        });
        return all.dump() + SceneManager::settings().dump();
    }
    std::filesystem::path assets;
};

// The plain load comes first and supplies the reference dump and hook journal. Going back to
// "other" and clearing the journal gives the preload a clean start, so that the same hooks in the
// same order can be expected later.
TEST_F(ScenePreload, AdoptsTheSameObjectsAsAPlainLoadAndRunsNoHookBefore) {
    ASSERT_TRUE(runner.loadScene("rich"));
    const std::string plain = sceneDump();
    const std::vector<std::string> plainHooks = Recorder::journal();
    ASSERT_TRUE(runner.loadScene("other"));
    Recorder::journal().clear();

    const std::size_t before = World::current().objectCount();
    preloadFully("rich");
    EXPECT_EQ(SceneManager::preloadedSceneName(), "rich");
    EXPECT_GT(World::current().objectCount(), before) << "built ahead";
    EXPECT_TRUE(Recorder::journal().empty()) << "no hook runs on what is built ahead";
    EXPECT_EQ(SceneObject::find("Root"), nullptr) << "not found before the load";
    EXPECT_EQ(SceneManager::activeSceneName(), "other");
    // Frames that run while the preload waits must not start or update its objects, so the journal
    // has to stay empty here too.
    runner.step(3);
    EXPECT_TRUE(Recorder::journal().empty());

    // The file changing after the preload shows that the load adopts what was built, not the file.
    write("scenes/rich.json", R"({"objects": []})");
    ASSERT_TRUE(runner.loadScene("rich"));
    EXPECT_EQ(sceneDump(), plain);
    EXPECT_EQ(Recorder::journal(), plainHooks);
    EXPECT_EQ(SceneManager::preloadedSceneName(), "");
    SceneObject* root = SceneObject::find("Root");
    ASSERT_NE(root, nullptr);
    // The call was written in the file as a path to Root/Child. It reaches the adopted child only
    // if the link was resolved to the object built ahead.
    root->getComponent<Recorder>()->onPoke.invoke();
    EXPECT_EQ(Recorder::journal().back(), "child.Poke") << "references lead into the adopted scene";
}

TEST_F(ScenePreload, ALoadBeforeThePreloadIsDoneFinishesItFirst) {
    ASSERT_TRUE(runner.loadScene("rich"));
    const std::string plain = sceneDump();
    ASSERT_TRUE(runner.loadScene("other"));
    int jobsRun = 0;
    SceneManager::addPreloadWarmer([&](const std::vector<SceneObject*>& roots, const Json&, auto& jobs) {
        // The warmer gets the root objects, here Root and Copy, and not their children.
        EXPECT_EQ(roots.size(), 2u);
        for (int i = 0; i < 3; ++i)
            jobs.push_back([&] { ++jobsRun; });
    });
    // With 0 steps the load does all the work itself, with 1 the file has been read, and with 2
    // the objects are built and the jobs queued. With 3 steps one job has run, max(0, 3 - 2) = 1,
    // and the load drops the other two.
    for (int steps : {0, 1, 2, 3}) {
        SCOPED_TRACE(steps);
        jobsRun = 0;
        SceneManager::preloadScene("rich");
        for (int i = 0; i < steps; ++i)
            SceneManager::advancePreload(0);
        ASSERT_TRUE(runner.loadScene("rich"));
        EXPECT_EQ(sceneDump(), plain);
        EXPECT_EQ(jobsRun, std::max(0, steps - 2)) << "read, build, then one job a step; the rest dropped";
        // Leaves "rich" again so that the next round preloads it from the same starting point.
        ASSERT_TRUE(runner.loadScene("other"));
    }
}

TEST_F(ScenePreload, AFailingWarmUpJobIsLoggedAndTheOthersAndTheLoadGoOn) {
    int jobsRun = 0;
    SceneManager::addPreloadWarmer([&](const std::vector<SceneObject*>&, const Json&, auto& jobs) {
        // The throwing job is queued first on purpose: the count of 1 below then proves that the
        // queue went on after the exception.
        jobs.push_back([] { throw MissingReference("use of a missing or destroyed object"); });
        jobs.push_back([&] { ++jobsRun; });
    });
    preloadFully("rich");
    EXPECT_EQ(jobsRun, 1);
    EXPECT_TRUE(logged(Log::Level::Warning, "missing or destroyed"));
    ASSERT_TRUE(runner.loadScene("rich"));
    EXPECT_NE(SceneObject::find("Root/Child"), nullptr);
}

TEST_F(ScenePreload, ARefusedFileGivesTheSameErrorAsAPlainLoadAndTheFailureScreenShows) {
    // Each name fails at another stage: no file at all, malformed JSON, an unknown component type,
    // a reference to an object that does not exist, and a name that leads out of the scenes
    // folder.
    write("scenes/broken.json", R"({"objects": [{"name": "A",]})");
    write("scenes/unknown.json", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})");
    write("scenes/dangling.json",
          R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "friendObject": "Nowhere"}]}]})");
    for (const char* name : {"missing", "broken", "unknown", "dangling", "../escape"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(runner.loadScene(name));
        const std::string plainError = SceneManager::lastError();
        ASSERT_FALSE(plainError.empty());
        // Counted after the failed plain load, so a difference further down can come only from the
        // preload.
        const std::size_t objects = World::current().objectCount();

        preloadFully(name);
        EXPECT_EQ(World::current().objectCount(), objects) << "nothing half-built is kept";
        // Without this the error logged by the plain load would satisfy the check below, even if
        // the load after the preload logged nothing.
        Log::clear();
        EXPECT_FALSE(runner.loadScene(name));
        EXPECT_EQ(SceneManager::lastError(), plainError);
        EXPECT_TRUE(logged(Log::Level::Error, plainError));
        EXPECT_EQ(SceneManager::activeSceneName(), "other") << "the scene before stays";
        EXPECT_NE(SceneObject::find("Other"), nullptr);
    }

    SceneManager::setFailureScreen(
        [](const std::string&, const std::string&) { return R"({"objects": [{"name": "Failed"}]})"; });
    preloadFully("broken");
    SceneManager::loadScene("broken");
    // The outcome of a load requested through SceneManager is checked after a frame has run,
    // unlike runner.loadScene, which returns the result directly.
    runner.step();
    EXPECT_EQ(SceneManager::activeSceneName(), "error");
    EXPECT_NE(SceneObject::find("Failed"), nullptr);
    // The screen is static state, so it is taken out before the test ends.
    SceneManager::setFailureScreen(nullptr);
}

TEST_F(ScenePreload, APreloadNotUsedIsDroppedWithoutHooks) {
    // Handles turn false when their object is destroyed. Raw pointers would dangle and could not
    // be tested.
    std::vector<Handle<SceneObject>> built;
    SceneManager::addPreloadWarmer([&](const std::vector<SceneObject*>& roots, const Json&, auto&) {
        built.assign(roots.begin(), roots.end());
    });
    struct Case {
        const char* what;
        std::function<void()> instead;
        // False for the scene from text, which is empty while "other" holds one object, so the
        // count must change there.
        bool sameObjectCount;
    };
    // An ASSERT inside one of these lambdas leaves only the lambda, and the checks in the loop
    // still run.
    const Case cases[] = {
        {"another scene loaded", [&] { ASSERT_TRUE(runner.loadScene("other")); }, true},
        {"another scene preloaded", [] { SceneManager::preloadScene("other"); }, true},
        {"a scene from text", [&] { ASSERT_TRUE(runner.loadSceneFromText(R"({"objects": []})", "text")); },
         false},
        // Last: a reset forgets the warmer too.
        {"reset", [] { SceneManager::reset(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts every case on the same footing. After the second case a preload of "other" is still
        // pending, and this load takes it up.
        ASSERT_TRUE(runner.loadScene("other"));
        const std::size_t before = World::current().objectCount();
        built.clear();
        preloadFully("rich");
        ASSERT_EQ(built.size(), 2u);
        c.instead();
        for (const auto& h : built)
            EXPECT_FALSE(h) << "the objects built ahead are freed";
        EXPECT_TRUE(Recorder::journal().empty()) << "with no hook, as they never ran one";
        // Compared with "rich" and not with an empty name, because the second case leaves "other"
        // as the preloaded scene.
        EXPECT_NE(SceneManager::preloadedSceneName(), "rich");
        if (c.sameObjectCount) {
            EXPECT_EQ(World::current().objectCount(), before);
        }
    }
}

}  // namespace
