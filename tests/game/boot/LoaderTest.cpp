/*
 * Follows a scene change that goes through an intermediate loader scene. The target's name is left
 * in Globals::sceneToLoad, the loader scene is opened, and its component silences the effects,
 * waits briefly and loads the target. The first test starts from a scene with a full audio
 * manager, which survives both loads; the second has none, so one is made on demand.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/SoundSource.hpp"
#include "engine/core/Time.hpp"
#include "engine/scene/SceneManager.hpp"
#include "game/boot/Globals.hpp"
#include "game/core/AudioManager.hpp"
#include "tests/game/boot/SceneFlowFixture.hpp"

using namespace game;

namespace {

// Music, Engine, CoinLoop and Tick loop, so they do not run out by themselves: one found silent
// was stopped. The manager names its sources by path from the root object.
const char* kAudio = R"({"objects": [
  {"name": "Audio",
   "components": [{"type": "AudioManager", "menuMusicSource": "Audio/Music", "engineSource": "Audio/Engine",
                   "coinLoopSource": "Audio/CoinLoop", "coinCollectSource": "Audio/Coin",
                   "fuelCollectSource": "Audio/Fuel", "clockTickSource": "Audio/Tick",
                   "buySourceList": ["Audio/Buy"]}],
   "children": [
     {"name": "Music", "components": [{"type": "SoundSource", "clip": "coin_loop", "loop": true}]},
     {"name": "Engine", "components": [{"type": "SoundSource", "clip": "engine_truck0", "loop": true}]},
     {"name": "CoinLoop", "components": [{"type": "SoundSource", "clip": "coin_loop", "loop": true}]},
     {"name": "Coin", "components": [{"type": "SoundSource", "clip": "coin"}]},
     {"name": "Fuel", "components": [{"type": "SoundSource", "clip": "fuel"}]},
     {"name": "Tick", "components": [{"type": "SoundSource", "clip": "clock_tick", "loop": true}]},
     {"name": "Buy", "components": [{"type": "SoundSource", "clip": "purchase"}]}]}]})";

class LoaderTest : public game::testing::SceneFlowTest {
  protected:
    void SetUp() override {
        SceneFlowTest::SetUp();
        // Both scenes are written as files because they are loaded by name, the target by the
        // component itself.
        writeScene("loader", R"({"objects": [{"name": "Loader", "components": [{"type": "Loader"}]}]})");
        writeScene("track3", R"({"objects": [{"name": "Track3Marker"}]})");
    }
    engine::SoundSource& source(const std::string& name) const {
        return *find("Audio/" + name)->getComponent<engine::SoundSource>();
    }
};

TEST_F(LoaderTest, EffectsStopAtOnceMusicGoesOnAndTheTargetLoadsAfterAFifthOfASecond) {
    load(kAudio, "track1");
    AudioManager* audio = SingletonComponent<AudioManager>::Instance();
    audio->PlayMenuMusic();
    audio->PlayEngineSound(source("Engine").clip());
    audio->PlayClockTick();
    audio->PlayCoinCounter();

    // Set before the loader scene opens, since its component takes the target from here.
    Globals::sceneToLoad = "track3";
    engine::SceneManager::loadScene("loader");
    runner.setFrameTime(0.02f);
    runner.step();
    ASSERT_EQ(scene(), "loader");
    runner.step();  // the loader's start runs in its first frame
    for (const char* name : {"Engine", "Tick", "CoinLoop"})
        EXPECT_FALSE(source(name).isPlaying()) << name;
    EXPECT_TRUE(source("Music").isPlaying());

    // The clock is read after the start frame, so the wait of 0.2 s is about ten frames of 0.02 s;
    // the tolerance of 0.03 s leaves room for a frame either way. The 1 s limit ends the loop if
    // the target never loads.
    const float began = engine::Time::time();
    while (scene() == "loader" && engine::Time::time() - began < 1.0f)
        runner.step();
    EXPECT_EQ(scene(), "track3");
    EXPECT_NEAR(engine::Time::time() - began, 0.2f, 0.03f);
    EXPECT_NE(find("Track3Marker"), nullptr);
    // The same pointer shows that the manager was kept and not made again in the target scene.
    EXPECT_EQ(SingletonComponent<AudioManager>::Instance(), audio);
    EXPECT_TRUE(source("Music").isPlaying());
}

TEST_F(LoaderTest, WithoutAnAudioManagerOneIsMadeAndTheLoadStillHappens) {
    Globals::sceneToLoad = "track3";
    ASSERT_TRUE(runner.loadScene("loader"));
    // Six frames of 0.05 s, enough to pass the 0.2 s wait.
    runner.setFrameTime(0.05f);
    runner.stepSeconds(0.3f);
    EXPECT_EQ(scene(), "track3");
    ASSERT_NE(find("AudioManager"), nullptr);
    EXPECT_TRUE(find("AudioManager")->persistent());
}

}  // namespace
