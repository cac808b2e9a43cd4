/*
 * Runs a LevelLoader component against three inactive level objects and checks which one it
 * activates and moves to the scene root. The outcome depends on the scene's name and on the stored
 * LevelID, so a test sets the preference first and then calls run(), which loads the scene and
 * steps one frame. Afterwards a level that stayed put is reached through its parent with level(),
 * and the chosen one among the scene roots with rootLevel().
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Preferences.hpp"
#include "engine/scene/World.hpp"
#include "tests/game/boot/SceneFlowFixture.hpp"

namespace {

// Three level objects under one parent that is moved and turned, so that a move to the root shows.
const char* kLevels = R"({"objects": [
  {"name": "Loader", "components": [{"type": "LevelLoader", "Levels": ["World/L0", "World/L1", "World/L2"]}]},
  {"name": "World", "position": [10, 0, 0], "rotation": [0, 90, 0],
   "children": [{"name": "L0", "active": false, "position": [0, 0, 5]},
                {"name": "L1", "active": false, "position": [0, 0, 5]},
                {"name": "L2", "active": false, "position": [0, 0, 5]}]}]})";

class LevelLoaderTest : public game::testing::SceneFlowTest {
  protected:
    // Looks under World, so it suits the levels that were not chosen; the chosen one has left that
    // parent by the time it is checked. The loaded scene must contain World.
    engine::SceneObject* level(int i) const {
        return engine::SceneObject::find("World")->findChild("L" + std::to_string(i));
    }
    bool atRoot(engine::SceneObject* o) const { return o->parent() == nullptr; }
    void run(const std::string& sceneName) {
        load(kLevels, sceneName);
        runner.step();
    }
    // Walks the list of roots instead of searching by name, so a hit also proves that the object
    // has no parent. Returns null when no root has the name.
    engine::SceneObject* rootLevel(int i) const {
        for (auto* r : engine::World::current().sceneRoots())
            if (r->name() == "L" + std::to_string(i)) return r;
        return nullptr;
    }
};

TEST_F(LevelLoaderTest, MenuAndGarageScenesAreLeftAlone) {
    // 1 is a valid index, so the levels can stay inactive only because of the scene's name, not
    // because of a bad value.
    engine::Preferences::setInt("LevelID", 1);
    for (const char* name : {"MainMenu", "Garage", "trackGarage2"}) {
        run(name);
        for (int i = 0; i < 3; ++i) {
            ASSERT_NE(level(i), nullptr) << name;
            EXPECT_FALSE(level(i)->activeSelf()) << name << " level " << i;
        }
    }
}

TEST_F(LevelLoaderTest, TheStoredLevelIsActivatedAndMovedToTheRootKeepingItsPlace) {
    struct Case {
        const char* scene;
        int stored;  // -1: nothing stored
        int chosen;
    };
    const Case cases[] = {{"track1", -1, 0}, {"track4", 2, 2}, {"menu", 1, 1}};  // "menu" is not "Menu"
    for (const auto& c : cases) {
        // Clears the LevelID left by the case before; otherwise a case with nothing stored would
        // read that one.
        engine::Preferences::deleteAll();
        if (c.stored >= 0) engine::Preferences::setInt("LevelID", c.stored);
        run(c.scene);
        engine::SceneObject* chosen = rootLevel(c.chosen);
        ASSERT_NE(chosen, nullptr) << c.scene;
        EXPECT_TRUE(chosen->activeInHierarchy()) << c.scene;
        const engine::Vector3 p = chosen->transform().position();
        // World stands at x = 10 and is turned 90 degrees about y, so the local offset (0, 0, 5)
        // points along x and the level sits at (15, 0, 0). A move that kept the local position
        // instead would give (0, 0, 5).
        EXPECT_NEAR(p.x, 15.0f, 1e-4f) << c.scene;
        EXPECT_NEAR(p.z, 0.0f, 1e-4f) << c.scene;
        for (int i = 0; i < 3; ++i) {
            if (i != c.chosen) {
                EXPECT_FALSE(level(i)->activeSelf()) << c.scene << " level " << i;
            }
        }
        EXPECT_FALSE(logged(engine::Log::Level::Warning, "LevelID"));
    }
}

TEST_F(LevelLoaderTest, AStoredValueOutsideTheLevelsFallsBackToTheFirstWithAWarning) {
    // 3 is the first index past the end, -2 is below the range and 1000 is far above it.
    for (int stored : {3, -2, 1000}) {
        engine::Log::clear();
        engine::Preferences::setInt("LevelID", stored);
        run("track2");
        ASSERT_NE(rootLevel(0), nullptr) << stored;
        EXPECT_TRUE(rootLevel(0)->activeSelf()) << stored;
        EXPECT_TRUE(logged(engine::Log::Level::Warning,
                           "LevelID " + std::to_string(stored) + " is outside the 3 level objects"))
            << stored;
    }
}

TEST_F(LevelLoaderTest, NoLevelObjectsIsWarnedAboutNotFailed) {
    // The component has no Levels list and nothing is stored, so the index defaults to 0, which is
    // already outside an empty list.
    load(R"({"objects": [{"name": "Loader", "components": [{"type": "LevelLoader"}]}]})", "track5");
    runner.step();
    EXPECT_TRUE(logged(engine::Log::Level::Warning, "LevelID 0 is outside the 0 level objects"));
    EXPECT_FALSE(logged(engine::Log::Level::Error, ""));
}

}  // namespace
