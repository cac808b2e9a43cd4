/*
 * Gives each engine test its own data folder and a reset engine, then wraps scene loading, lookup,
 * log checks and pointer drags for the tests. SetUp points the environment and the preference
 * store at the folder; TearDown resets the runtime before deleting it.
 */
#include "tests/support/EngineTest.hpp"

#include <cstdlib>
#include <random>

#include "engine/core/Application.hpp"
#include "engine/core/Preferences.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/scene/SceneManager.hpp"

namespace testsupport {

void EngineTest::SetUp() {
    std::random_device rd;
    dataDir = std::filesystem::temp_directory_path() / ("offroad-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(dataDir);
    setenv("OFFROAD_DATA_DIR", dataDir.c_str(), 1);
    engine::Runtime::reset();
    engine::Application::reset();
    engine::Preferences::open(dataDir / "preferences.json");
    // Keeps logged() from matching entries left by an earlier test in the same process.
    engine::Log::clear();
    engine::Log::setEcho(std::getenv("OFFROAD_TEST_LOG") != nullptr);
}

void EngineTest::TearDown() {
    engine::Runtime::reset();
    // With an error code, remove_all reports a failed cleanup here instead of throwing, and the
    // test's result stands.
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
}

void EngineTest::load(const std::string& json, const std::string& name) {
    // A failed ASSERT returns from load() alone; the calling test body carries on.
    ASSERT_TRUE(runner.loadSceneFromText(json, name)) << (engine::Log::entries().empty()
                                                              ? std::string("scene refused")
                                                              : engine::Log::entries().back().text);
}

engine::SceneObject* EngineTest::find(const std::string& nameOrPath) const {
    return engine::SceneObject::find(nameOrPath);
}

bool EngineTest::logged(engine::Log::Level level, const std::string& text) const {
    return engine::Log::contains(level, text);
}

void EngineTest::dragPointer(engine::Vector2 from, engine::Vector2 to, int steps, int id) {
    runner.pointerDown(from, id);
    runner.step();
    // From x 0 to 10 in 5 steps the pointer visits 2, 4, 6, 8 and 10; with 0 steps it is pressed
    // and released without a move.
    for (int i = 1; i <= steps; ++i) {
        runner.pointerMove(from + (to - from) * (float(i) / float(steps)), id);
        runner.step();
    }
    runner.pointerUp(to, id);
    runner.step();
}

}  // namespace testsupport
