/*
 * Runs the real start-up scene through to the menu and checks which services are still there and
 * in what state. The first test looks at the kept root objects, the hidden panels and the quit
 * dialog; the second goes through start-up twice and counts the services. Both rely on runToMenu,
 * which must come before any Instance() is used.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/scene/World.hpp"
#include "game/services/AdOrganizer.hpp"
#include "game/services/MoreGames.hpp"
#include "game/services/QuitGameNormal.hpp"
#include "game/services/TamriSdk.hpp"
#include "game/services/VideoTimer.hpp"
#include "tests/game/services/ServicesFixture.hpp"

namespace game::testing {
namespace {

// The real start-up scene from assets/: its services outlive the scene and the menu finds them.
class StartupContent : public StartupRun {};

TEST_F(StartupContent, TheBridgePacingTimerAndPromotionOutliveTheStartupScene) {
    runToMenu();
    std::set<std::string> kept;
    // Names are gathered from the roots kept across loads, so a service that merely exists in the
    // menu scene would not pass.
    for (auto* root : engine::World::current().persistentRoots())
        kept.insert(root->name());
    for (const char* name : {"TamriSdk", "AdOrganizer", "VideoTimer", "Promotion"})
        EXPECT_TRUE(kept.count(name)) << name << " is kept across scene loads";

    ASSERT_NE(TamriSdk::Instance(), nullptr);
    MoreGames* games = MoreGames::Instance();
    ASSERT_NE(games, nullptr);
    EXPECT_EQ(MoreGames::count, 3);
    ASSERT_NE(QuitGameNormal::Instance(), nullptr);
    // The promotion panels and the quit dialog are children of the object that holds MoreGames, so
    // one root carries them all.
    engine::SceneObject* promo = &games->object();
    for (const char* panel : {"PopAdPanel", "MoreGamesPanel", "QuitPanel", "Mask"})
        EXPECT_FALSE(promo->findChild(panel)->activeSelf()) << panel << " starts hidden";
    EXPECT_TRUE(VideoTimer::canShowVideo);
    EXPECT_GT(AdOrganizer::adTimer, 10.0f);

    TamriSdk::Instance()->OnQuitGame();
    runner.step();
    EXPECT_TRUE(promo->findChild("QuitPanel")->activeSelf());
    EXPECT_TRUE(promo->findChild("Mask")->activeSelf()) << "the mask covers the scene behind the dialog";
    // Looks at all entries the log holds, so an error logged during start-up fails the test as
    // well as one from the dialog.
    for (const auto& e : engine::Log::entries())
        EXPECT_NE(e.level, engine::Log::Level::Error) << e.text;
}

TEST_F(StartupContent, TheStartupSceneLoadedAgainAddsNoSecondService) {
    runToMenu();
    const float clock = AdOrganizer::adTimer;
    // Loads the start-up scene while the first set of services is alive; its own copies must be
    // gone again by the menu.
    runToMenu();
    auto& world = engine::World::current();
    EXPECT_EQ(world.findAllOfType<TamriSdk>().size(), 1u);
    EXPECT_EQ(world.findAllOfType<MoreGames>().size(), 1u);
    EXPECT_EQ(world.findAllOfType<QuitGameNormal>().size(), 1u);
    EXPECT_EQ(world.findAllOfType<AdOrganizer>().size(), 1u);
    EXPECT_EQ(world.findAllOfType<VideoTimer>().size(), 1u);
    // A reset of the timer by the second load would be likely to leave it at or below the earlier
    // reading.
    EXPECT_GT(AdOrganizer::adTimer, clock) << "the clock ran on";
}

}  // namespace
}  // namespace game::testing
