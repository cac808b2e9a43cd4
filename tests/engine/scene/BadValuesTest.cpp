/*
 * Feeds the scene loader texts and files that must be refused, and checks that a refusal logs an
 * error naming the cause and leaves the scene loaded before untouched. SetUp writes prefabs into
 * the test's own asset folder, points OFFROAD_ASSETS at it and loads a scene called "good";
 * expectRefused then looks for that scene after each attempt. Two more tests load scenes that are
 * accepted: an event that raises itself, and object references in a deep tree.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "engine/scene/SceneLoader.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/World.hpp"
#include "tests/engine/scene/Recorder.hpp"
#include "tests/support/EngineTest.hpp"
#include "tests/support/FreshProcess.hpp"

using namespace engine;

namespace {

class BadValues : public testsupport::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Recorder::registerTypes();
        // Prefabs read by an earlier test could otherwise be used in place of the files written
        // here.
        SceneLoader::clearPrefabCache();
        assets = dataDir / "assets";
        std::filesystem::create_directories(assets / "prefabs/test");
        std::filesystem::create_directories(assets / "scenes");
        setenv("OFFROAD_ASSETS", assets.c_str(), 1);
        std::ofstream(assets / "prefabs/test/one.json")
            << R"({"object": {"name": "One", "components": [{"type": "Recorder"}]}})";
        std::ofstream(assets / "prefabs/test/huge.json")
            << R"({"object": {"name": "Huge", "components": [{"type": "Recorder", "speed": 1e400}]}})";
        std::ofstream(assets / "prefabs/test/deep.json") << R"({"object": {"name": "Deep", "children": )" +
                                                                std::string(300, '[') +
                                                                std::string(300, ']') + "}}";
        ::mkfifo((assets / "prefabs/test/fifo.json").c_str(), 0600);
        // Loaded after the files are written and the folder is set; expectRefused relies on both
        // the scene's name and its object Keep.
        load(R"({"objects": [{"name": "Keep", "components": [{"type": "Recorder", "label": "keep"}]}]})",
             "good");
    }
    void TearDown() override {
        // The variable and the cache belong to the process, so they would reach the next test if
        // left.
        unsetenv("OFFROAD_ASSETS");
        SceneLoader::clearPrefabCache();
        EngineTest::TearDown();
    }
    // The refusal leaves the good scene as it was and names what is wrong.
    void expectRefused(const std::string& what, bool loaded, const std::vector<std::string>& mentions) {
        EXPECT_FALSE(loaded) << what;
        // Fatal, because back() on an empty list is undefined.
        ASSERT_FALSE(Log::entries().empty()) << what;
        // The newest entry is the one judged, so the load must be the last thing that logged.
        const Log::Entry& e = Log::entries().back();
        EXPECT_EQ(e.level, Log::Level::Error) << what;
        for (auto& m : mentions)
            EXPECT_NE(e.text.find(m), std::string::npos) << what << ": " << e.text;
        EXPECT_EQ(SceneManager::activeSceneName(), "good") << what;
        EXPECT_NE(SceneObject::find("Keep"), nullptr) << what;
    }
    std::filesystem::path assets;
};

std::string nested(const std::string& open, const std::string& close, int depth) {
    std::string s;
    for (int i = 0; i < depth; ++i)
        s += open;
    for (int i = 0; i < depth; ++i)
        s += close;
    return s;
}

// Puts fields into the one Recorder of an object named "A", the name several expected messages
// look for. The text goes in as it is, with no comma at its end.
std::string withRecorder(const std::string& fields) {
    return R"({"objects": [{"name": "A", "components": [{"type": "Recorder", )" + fields + "}]}]}";
}

// One row per kind of value that used to end the process or slip through unchecked.
TEST_F(BadValues, EveryKindIsTheLoadersOneErrorNamingFileObjectAndField) {
    struct Case {
        const char* what;
        std::string json;
        std::vector<std::string> mentions;
    };
    // Written with loops: each of the 100,000 levels opens an object and its children list, and
    // the final "]}" closes the outer list and object.
    const std::string deepChildren = [] {
        std::string s = R"({"objects": [)";
        for (int i = 0; i < 100000; ++i)
            s += R"({"name": "n", "children": [)";
        for (int i = 0; i < 100000; ++i)
            s += "]}";
        return s + "]}";
    }();
    // 1e400 is too big for a double and fails in the parser, while 1e39 is a good double above the
    // float limit of about 3.4e38 and fails at the field. 3000000000 is above the largest int,
    // 2147483647, and -2147483649 is one below the smallest. 18446744073709551615 is 2^64 - 1,
    // which fits an unsigned 64-bit number but not a signed one.
    const Case cases[] = {
        {"number beyond a double", withRecorder(R"("speed": 1e400)"), {"bad", "number overflow"}},
        {"negative number beyond a double",
         R"({"objects": [{"name": "A", "position": [-1e310, 0, 0]}]})",
         {"bad", "number overflow"}},
        {"number beyond a float",
         withRecorder(R"("speed": 1e39)"),
         {"'A'", "Recorder", "'speed'", "out of range"}},
        {"whole number beyond an int",
         withRecorder(R"("counter": 3000000000)"),
         {"'A'", "'counter'", "out of range"}},
        {"whole number beyond 64 bits",
         withRecorder(R"("counter": 18446744073709551615)"),
         {"'counter'", "out of range"}},
        {"list item beyond an int",
         withRecorder(R"("numbers": [1, -2147483649])"),
         {"'numbers[1]'", "out of range"}},
        {"vector of a text", R"({"objects": [{"name": "A", "scale": [1, "2", 1]}]})", {"'A'", "'scale'"}},
        {"event component a number",
         withRecorder(R"("onPoke": [{"target": "A", "component": 7, "call": "Poke"}])"),
         {"'onPoke[0]'", "\"component\""}},
        {"event argument beyond an int",
         withRecorder(R"("onPoke": [{"target": "A", "component": "Recorder", "call": "Add", "arg": 1e20}])"),
         {"'onPoke[0]'", "argument"}},
        {"event switch a text",
         withRecorder(R"("onPoke": [{"target": "A", "call": "SetActive", "arg": "yes"}])"),
         {"'onPoke[0]'", "true or false"}},
        {"fog switch a text",
         R"({"objects": [], "settings": {"fog": {"enabled": "yes"}}})",
         {"'settings.fog.enabled'", "true or false"}},
        {"fog start beyond a float",
         R"({"objects": [], "settings": {"fog": {"start": 1e300}}})",
         {"'settings.fog.start'"}},
        {"sky colour a number",
         R"({"objects": [], "settings": {"sky": {"top": 3}}})",
         {"'settings.sky.top'"}},
        {"settings a list", R"({"objects": [], "settings": []})", {"'settings'"}},
        {"unknown setting", R"({"objects": [], "settings": {"fgo": {}}})", {"fgo"}},
        {"component index beyond an int",
         R"({"objects": [{"prefab": "test/one", "set": {"": {"Recorder#99999999999999999": {"counter": 1}}}}]})",
         {"Recorder#99999999999999999"}},
        {"component index zero",
         R"({"objects": [{"prefab": "test/one", "set": {"": {"Recorder#0": {}}}}]})",
         {"Recorder#0"}},
        {"prefab with a number beyond a double",
         R"({"objects": [{"prefab": "test/huge"}]})",
         {"prefabs/test/huge.json", "number overflow"}},
        {"prefab nested too deep",
         R"({"objects": [{"prefab": "test/deep"}]})",
         {"prefabs/test/deep.json", "deeper than"}},
        {"prefab that is a FIFO",
         R"({"objects": [{"prefab": "test/fifo"}]})",
         {"prefabs/test/fifo.json", "not a regular file"}},
        {"lists nested 100,000 deep",
         R"({"objects": )" + nested("[", "]", 100000) + "}",
         {"bad", "deeper than"}},
        {"children nested 100,000 deep", deepChildren, {"bad", "deeper than"}},
    };
    for (const Case& c : cases) {
        Log::clear();
        // Counted before the load: an equal count afterwards shows that objects made ahead of the
        // error are gone too.
        std::size_t before = World::current().objectCount();
        // The load runs while the arguments are evaluated, so its log entry is there when
        // expectRefused looks.
        expectRefused(c.what, runner.loadSceneFromText(c.json, "bad"), c.mentions);
        EXPECT_EQ(World::current().objectCount(), before) << c.what << ": nothing half-loaded is left";
    }
}

TEST_F(BadValues, FilesThatAreNoRegularFileOrTooLargeAreRefusedWithoutReading) {
    // A FIFO would block a plain read forever; a sparse file is large without using the disk.
    ASSERT_EQ(::mkfifo((assets / "scenes/fifo.json").c_str(), 0600), 0);
    // The link leads to a device that never runs out of bytes, so the check has to judge the
    // target and not the link.
    std::filesystem::create_symlink("/dev/zero", assets / "scenes/zero.json");
    std::filesystem::create_directories(assets / "scenes/folder.json");
    { std::ofstream(assets / "scenes/huge.json") << "{}"; }
    // Grows the closed file to 64 MiB; 64u << 20 is 67108864 bytes.
    std::filesystem::resize_file(assets / "scenes/huge.json", 64u << 20);
    const std::pair<const char*, const char*> cases[] = {
        {"fifo", "not a regular file"}, {"zero", "not a regular file"}, {"folder", "not a regular file"},
        {"huge", "too large"},          {"absent", "no such file"},
    };
    for (const auto& [name, expected] : cases) {
        Log::clear();
        expectRefused(name, SceneManager::loadSceneNow(name),
                      {std::string("scenes/") + name + ".json", expected});
    }
}

// A file can wire an event to raise itself; the chain is cut with one error instead of overflowing the stack.
// The error is told once per process, so the count is taken in a process of its own.
TEST_F(BadValues, AnEventThatRaisesItselfIsCutWithOneError) {
    testsupport::expectInFreshProcess([this] {
        load(withRecorder(R"("onPoke": [{"target": "A", "component": "Recorder", "call": "Fire"}])"), "loop");
        Recorder* r = SceneObject::find("A")->getComponent<Recorder>();
        Log::clear();
        r->Fire();
        r->Fire();
        // Each of the two outer calls counts 65 times before the chain is cut, 130 in all; the
        // equal share of the second shows that the depth starts afresh.
        EXPECT_EQ(r->counter, 2 * 65);
        int errors = 0;
        for (const auto& e : Log::entries())
            errors += e.level == Log::Level::Error;
        // Both chains are cut, but the error is told for the first alone.
        EXPECT_EQ(errors, 1);
        runner.step(2);
        TearDown();  // the copy ends without it
    });
}

// References are found by path without any object's full path being stored, names with '/' included.
TEST_F(BadValues, ReferencesResolveByPathInADeepTree) {
    // The word PATH is swapped for the real path once the loop below has built it.
    std::string objects =
        R"({"name": "Top", "components": [{"type": "Recorder", "friendObject": "PATH"}], "children": [)";
    std::string path = "Top";
    // Each level offers a leaf "a/b" before the "a" that leads on, a near miss for a path made of
    // "a" parts. The result is "Top", a hundred times "/a", then "/end".
    for (int i = 0; i < 100; ++i) {
        objects += R"({"name": "a", "children": [{"name": "a/b"}, )";
        path += "/a";
    }
    objects += R"({"name": "end"})";
    for (int i = 0; i < 100; ++i)
        objects += "]}";
    objects += "]}";
    path += "/end";
    objects.replace(objects.find("PATH"), 4, path);
    load(R"({"objects": [)" + objects + "]}", "deep");
    Recorder* top = SceneObject::find("Top")->getComponent<Recorder>();
    ASSERT_NE(top->friendObject.get(), nullptr);
    EXPECT_EQ(top->friendObject->name(), "end");

    // X/a/b can be read two ways: the child "a" has no child "b", so the search must go on and
    // match the child whose own name is "a/b".
    load(R"({"objects": [{"name": "X", "components": [{"type": "Recorder", "friendObject": "X/a/b"}],
                          "children": [{"name": "a", "children": [{"name": "c"}]}, {"name": "a/b"}]}]})",
         "slashes");
    Recorder* x = SceneObject::find("X")->getComponent<Recorder>();
    ASSERT_NE(x->friendObject.get(), nullptr);
    EXPECT_EQ(x->friendObject->name(), "a/b");
}

}  // namespace
