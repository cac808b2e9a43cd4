/*
 * Checks how a singleton component is found, cached, created and found again after its object is
 * gone, and that a pair holds and changes its values. Manager is a minimal component with an id,
 * so a test can tell which of several instances came back. The fixture registers it by name, which
 * has to happen before a scene text that uses the type is loaded.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/SceneObject.hpp"
#include "engine/scene/TypeRegistry.hpp"
#include "game/core/Pair.hpp"
#include "game/core/SingletonComponent.hpp"
#include "tests/support/EngineTest.hpp"

namespace {

class Manager : public game::SingletonComponent<Manager> {
  public:
    int id = 0;
    static void reflect(engine::TypeBuilder<Manager>& t) { t.field("id", &Manager::id); }
};

class Singleton : public testsupport::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::TypeRegistry::instance().add<Manager>("Manager");
    }
};

TEST_F(Singleton, FindsTheActiveOneAndCreatesNothing) {
    load(R"({"objects": [{"name": "Hidden", "active": false, "components": [{"type": "Manager", "id": 1}]},
                         {"name": "Shown", "components": [{"type": "Manager", "id": 2}]},
                         {"name": "Second", "components": [{"type": "Manager", "id": 3}]}]})");
    EXPECT_TRUE(Manager::IsDestroyed()) << "nothing is cached before the first Instance";
    // This first call does the search and fills the cache that the later calls rely on.
    Manager* first = Manager::Instance();
    EXPECT_EQ(first->id, 2) << "the inactive one is skipped; the first active one is used";
    // Switching the object off would exclude it from a new search, so getting the same pointer
    // again shows that no search took place.
    find("Shown")->setActive(false);
    EXPECT_EQ(Manager::Instance(), first) << "the cached one is kept while its object lives";
    EXPECT_EQ(engine::SceneObject::find("Manager"), nullptr);
}

TEST_F(Singleton, CreatesOneNamedAfterTheClassWhenNoneIsActive) {
    load(
        R"({"objects": [{"name": "Hidden", "active": false, "components": [{"type": "Manager", "id": 1}]}]})");
    Manager* made = Manager::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->object().name(), "Manager");
    // The id 0 is the member's default; the hidden component would have given 1.
    EXPECT_EQ(made->id, 0);
    EXPECT_FALSE(Manager::IsDestroyed());
    runner.step();
    EXPECT_EQ(Manager::Instance(), made);
}

TEST_F(Singleton, AfterTheObjectIsDestroyedTheNextInstanceSearchesAgain) {
    load(R"({"objects": [{"name": "A", "components": [{"type": "Manager", "id": 1}]}]})");
    Manager* a = Manager::Instance();
    engine::SceneObject::destroy(&a->object());
    // The frame lets the destruction take effect before the cache is checked.
    runner.step();
    EXPECT_TRUE(Manager::IsDestroyed());
    Manager* b = Manager::Instance();
    // The scene's only object was called "A", so the name "Manager" shows that a new one was made.
    EXPECT_EQ(b->object().name(), "Manager");
    runner.step();
    // The created one has to go as well, or it could be returned in place of the one in the next
    // scene.
    engine::SceneObject::destroy(&b->object());
    runner.step();
    ASSERT_TRUE(runner.loadSceneFromText(
        R"({"objects": [{"name": "C", "components": [{"type": "Manager", "id": 7}]}]})", "next"));
    EXPECT_EQ(Manager::Instance()->id, 7);
}

TEST(PairTest, HoldsTwoValues) {
    // A default pair holds value-initialised members: an empty string and zero.
    game::Pair<std::string, float> empty;
    EXPECT_EQ(empty.First(), "");
    EXPECT_EQ(empty.Second(), 0.0f);
    game::Pair<std::string, float> p("engine", 0.93f);
    EXPECT_EQ(p.First(), "engine");
    EXPECT_FLOAT_EQ(p.Second(), 0.93f);
    p.Second(0.5f);
    EXPECT_FLOAT_EQ(p.Second(), 0.5f);
}

}  // namespace
