/*
 * Loads a boot scene holding one Initializer component and checks what it sets up, first with
 * nothing stored and then with stored values. The component works in two stages: the frame rate is
 * set as the scene loads, while the saved state, services and sign-in wait for the first runner
 * step. A test must therefore write its stored values before calling start(), and read the
 * globals, audio manager, ad facade and scripted games service after that step. Further steps then
 * run the clock until the menu scene replaces the boot scene.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.hpp"
#include "game/boot/Globals.hpp"
#include "game/core/AudioManager.hpp"
#include "game/save/SaveConstants.hpp"
#include "game/save/SaveHelper.hpp"
#include "game/services/QVAdmobManager.hpp"
#include "tests/game/boot/SceneFlowFixture.hpp"

using namespace game;

namespace {

class InitializerTest : public game::testing::SceneFlowTest {
  protected:
    void SetUp() override {
        SceneFlowTest::SetUp();
        // The base SetUp has to come first, as it creates the scenes folder this file is written
        // into. The marker object shows later that this very file was loaded.
        writeScene("menu", R"({"objects": [{"name": "MenuMarker"}]})");
    }
    void start() {
        load(R"({"objects": [{"name": "Boot", "components": [{"type": "Initializer"}]}]})", "startup");
    }
};

TEST_F(InitializerTest, FirstRunLoadsDefaultsSetsUpServicesSignsInAndOpensTheMenuAfterTwoSeconds) {
    // Wrong values on purpose: the zero coins and unowned slots expected below can then come only
    // from the load, not from the fixture's reset.
    Globals::totalCoins = 77;
    Globals::availableCars.fill(true);
    start();
    EXPECT_EQ(engine::Application::targetFrameRate(), 60) << "set at creation";
    EXPECT_EQ(games->signInRequests, 0) << "the loads and requests are made at start";
    runner.step();
    EXPECT_EQ(Globals::totalCoins, 0);
    EXPECT_TRUE(Globals::availableCars[0]);
    for (int i = 1; i < Globals::carSlotCount; ++i)
        EXPECT_FALSE(Globals::availableCars[i]) << "slot " << i;
    EXPECT_EQ(Globals::levelStars[0], 0);
    EXPECT_EQ(Globals::levelStars[1], -1);
    EXPECT_FLOAT_EQ(Globals::levelBestTimes[19], 9999.0f);
    EXPECT_FLOAT_EQ(Globals::sensitivity, 0.5f);
    EXPECT_EQ(Globals::controlMode, Globals::ControlMode::TOUCH);
    EXPECT_FLOAT_EQ(SingletonComponent<AudioManager>::Instance()->SfxVolume(), 0.85f);
    EXPECT_FALSE(QVAdmobManager::APP_ID.empty());
    EXPECT_EQ(QVAdmobManager::mono.get()->typeName(), "Initializer") << "the start-up component is the host";
    EXPECT_EQ(QVAdmobManager::videoCompleted.count(), 1u) << "the video manager forwards the ad events";
    EXPECT_EQ(games->signInRequests, 1) << "the sign-in choice defaults to yes";

    // With 0.1 s frames, 1.8 s stops short of the two-second wait and two more frames reach it.
    runner.setFrameTime(0.1f);
    runner.stepSeconds(1.8f);
    EXPECT_EQ(scene(), "startup");
    runner.stepSeconds(0.2f);
    EXPECT_EQ(scene(), "menu");
    EXPECT_NE(find("MenuMarker"), nullptr);
    EXPECT_EQ(games->signInRequests, 1);
}

TEST_F(InitializerTest, SavedStateIsLoadedSlotZeroIsAlwaysOwnedAndAStoredNoSkipsTheSignIn) {
    SaveHelper::SaveInt(SaveConstants::totalCoins, 1234);
    // Keys are a prefix followed by the slot number. Slot 0 is stored as not owned, yet is
    // expected to be owned after the load.
    SaveHelper::SaveBool(SaveConstants::carAvail + std::string("0"), false);
    SaveHelper::SaveBool(SaveConstants::carAvail + std::string("3"), true);
    SaveHelper::SaveInt(SaveConstants::levelStar + std::string("4"), 2);
    SaveHelper::SaveBool(SaveConstants::musicMuted, true);
    SaveHelper::SaveFloat(SaveConstants::sfxVolume, 0.25f);
    SaveHelper::SaveBool(SaveConstants::willAuthGoogle, false);
    start();
    runner.step();
    EXPECT_EQ(Globals::totalCoins, 1234);
    EXPECT_TRUE(Globals::availableCars[0]);
    EXPECT_TRUE(Globals::availableCars[3]);
    EXPECT_EQ(Globals::levelStars[4], 2);
    EXPECT_TRUE(SingletonComponent<AudioManager>::Instance()->isMuted);
    EXPECT_FLOAT_EQ(SingletonComponent<AudioManager>::Instance()->SfxVolume(), 0.25f);
    EXPECT_EQ(games->signInRequests, 0);
    EXPECT_FALSE(QVAdmobManager::APP_ID.empty()) << "every other step runs unchanged";
    runner.setFrameTime(0.1f);
    runner.stepSeconds(2.0f);
    EXPECT_EQ(scene(), "menu");
}

}  // namespace
