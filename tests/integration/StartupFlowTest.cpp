/*
 * Runs the game's startup scene headlessly, frame by frame, and checks what the player would meet:
 * the audio set up there, the timed move to the menu, the trip through the loader scene, and the
 * effect of saved settings. Saves and globals are written first, then a scene is loaded, then
 * frames are stepped until the state under test appears. The scripted games service counts sign-in
 * requests, and one shared helper measures scene changes in scaled time.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/SoundClip.hpp"
#include "engine/audio/SoundSource.hpp"
#include "engine/core/Time.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/ui/Text.hpp"
#include "game/boot/Globals.hpp"
#include "game/core/AudioManager.hpp"
#include "game/save/SaveConstants.hpp"
#include "game/save/SaveHelper.hpp"
#include "tests/game/boot/ScriptedGamesService.hpp"
#include "tests/support/GameTest.hpp"

using namespace game;

namespace {

// The game's own scenes from assets/, from a fresh data folder.
class StartupFlow : public testsupport::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        // Comes after the base SetUp, which clears the games service with install(nullptr); the
        // tests read signInRequests through this pointer.
        games = &game::testing::ScriptedGamesService::install();
        runner.setFrameTime(1.0f / 60.0f);
    }
    static std::string scene() { return engine::SceneManager::activeSceneName(); }
    // Needs a living AudioManager, so the tests call it after loading the startup scene.
    static AudioManager& audio() { return *SingletonComponent<AudioManager>::Instance(); }
    // Steps until the active scene changes (at most `limit` seconds); returns the scaled time it took.
    float untilSceneChanges(float limit) {
        // Held as a copy, because the active name is what changes during the loop.
        const std::string from = scene();
        const float began = engine::Time::time();
        // Running into the limit is not reported as a failure: the loop ends and the return value
        // is about `limit`, so callers check that time or scene() afterwards.
        while (scene() == from && engine::Time::time() - began < limit)
            runner.step();
        return engine::Time::time() - began;
    }
    game::testing::ScriptedGamesService* games = nullptr;
};

TEST_F(StartupFlow, StartupHoldsTheAudioManagerWithEverySourceAndTheMusicLoops) {
    ASSERT_TRUE(runner.loadScene("startup"));
    runner.step();
    AudioManager& a = audio();
    EXPECT_EQ(a.object().name(), "AudioManager");
    EXPECT_TRUE(a.object().persistent());
    // Pairs hold pointers to the manager's own handles; the expected clip name doubles as the
    // failure message.
    const std::pair<const engine::Handle<engine::SoundSource>*, const char*> sources[] = {
        {&a.menuMusicSource, "menu_music"}, {&a.engineSource, "engine_truck0"},
        {&a.coinLoopSource, "coin_loop"},   {&a.coinCollectSource, "coin"},
        {&a.fuelCollectSource, "fuel"},     {&a.clockTickSource, "clock_tick"}};
    for (const auto& [source, clip] : sources) {
        // Handle, then clip, then name: the two ASSERTs stop the test before a null would be
        // dereferenced.
        ASSERT_TRUE(*source) << clip;
        ASSERT_TRUE((*source)->clip()) << clip;
        EXPECT_EQ((*source)->clip()->name(), clip);
    }
    ASSERT_EQ(a.buySourceList.size(), 1u);
    EXPECT_EQ(a.buySourceList[0]->clip()->name(), "purchase");
    EXPECT_TRUE(a.menuMusicSource->isPlaying());
    EXPECT_TRUE(a.menuMusicSource->loop());
    EXPECT_FALSE(logged(engine::Log::Level::Warning, "AudioManager"));
    EXPECT_FALSE(logged(engine::Log::Level::Error, ""));
}

TEST_F(StartupFlow, FreshStartOpensTheMenuAfterTwoSecondsAndEveryLaterChangeGoesThroughTheLoader) {
    ASSERT_TRUE(runner.loadScene("startup"));
    // The tolerance is a little over one frame (1/60 s is about 0.017 s), since a change can only
    // be seen after a whole step.
    EXPECT_NEAR(untilSceneChanges(5.0f), 2.0f, 0.02f);
    ASSERT_EQ(scene(), "menu");
    EXPECT_EQ(games->signInRequests, 1);
    EXPECT_TRUE(Globals::availableCars[0]);
    EXPECT_EQ(Globals::levelStars[0], 0);
    EXPECT_EQ(Globals::totalCoins, 0);
    // This reference is used across the later scene changes, which works because the
    // AudioManager's object is persistent.
    engine::SoundSource& music = *audio().menuMusicSource;
    EXPECT_TRUE(music.isPlaying());

    // Gives the check after the loader something to stop; without a playing effect it would prove
    // nothing.
    audio().PlayEngineSound(audio().engineSource->clip());
    // Set before the loader scene is requested, as it names the scene expected to follow it.
    Globals::sceneToLoad = "menu";
    engine::SceneManager::loadScene("loader");
    runner.step();
    ASSERT_EQ(scene(), "loader");
    // Measured from inside the loader, so returning to "menu" counts as a change even though the
    // menu was open earlier.
    const float inLoader = untilSceneChanges(2.0f);
    EXPECT_EQ(scene(), "menu");
    EXPECT_NEAR(inLoader, 0.2f, 0.04f);
    EXPECT_FALSE(audio().engineSource->isPlaying()) << "effects stop at the scene change";
    EXPECT_TRUE(music.isPlaying()) << "the music carries across";
    // The menu has now been opened twice; a second manager would mean that a scene change
    // duplicated the persistent one.
    EXPECT_EQ(engine::World::current().findAllOfType<AudioManager>().size(), 1u);
    EXPECT_FALSE(logged(engine::Log::Level::Error, ""));
}

TEST_F(StartupFlow, SavedSettingsReachTheStartupAudioAndASavedNoSkipsTheSignIn) {
    // The saves must be written before the scene loads, because the checks below look at what
    // startup made of them.
    SaveHelper::SaveInt(SaveConstants::totalCoins, 4200);
    SaveHelper::SaveBool(SaveConstants::musicMuted, true);
    SaveHelper::SaveFloat(SaveConstants::sfxVolume, 0.5f);
    SaveHelper::SaveBool(SaveConstants::willAuthGoogle, false);
    ASSERT_TRUE(runner.loadScene("startup"));
    runner.step();
    EXPECT_EQ(Globals::totalCoins, 4200);
    EXPECT_TRUE(audio().menuMusicSource->mute());
    // The same saved 0.5 gives these two sources different volumes, so both are checked.
    EXPECT_FLOAT_EQ(audio().engineSource->volume(), 0.465f);
    EXPECT_FLOAT_EQ(audio().clockTickSource->volume(), 0.35f);
    EXPECT_EQ(games->signInRequests, 0);
    untilSceneChanges(5.0f);
    EXPECT_EQ(scene(), "menu");
}

TEST_F(StartupFlow, TheMenuShowsTheCoinTotalAndFadesTheMusicUp) {
    SaveHelper::SaveInt(SaveConstants::totalCoins, 4200);
    ASSERT_TRUE(runner.loadScene("startup"));
    runner.step();
    engine::SoundSource& music = *audio().menuMusicSource;
    // Taken as a value before the menu opens, since `music` is a reference whose volume will have
    // moved on by the final checks.
    const float startupVolume = music.volume();
    untilSceneChanges(5.0f);
    ASSERT_EQ(scene(), "menu");
    runner.step();  // the menu's components start in its first frame
    ASSERT_NE(find("Canvas/TopBar/Coins"), nullptr);
    EXPECT_EQ(find("Canvas/TopBar/Coins")->getComponent<engine::Text>()->text(), "4200");
    runner.stepSeconds(4.1f);
    // Proves that there was a rise: a volume standing at 0.53 from the start would satisfy the
    // next check alone.
    EXPECT_LT(startupVolume, 0.53f);
    EXPECT_FLOAT_EQ(music.volume(), 0.53f) << "raised when the menu opens";
    EXPECT_TRUE(music.isPlaying());
}

}  // namespace
