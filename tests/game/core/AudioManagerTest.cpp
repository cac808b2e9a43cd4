/*
 * Drives the audio manager through its public calls and reads the effect from the sound sources it
 * controls. Two groups behave differently: the effects share one volume and one mute, while the
 * music has its own mute and timed volume fades. The manager also keeps values of its own, the
 * effects volume and isMuted, which SaveManager stores and loads; these can differ from what a
 * source is doing at the moment. One fixture loads a scene with every source in place, the other a
 * scene without a manager, to show the behaviour when nothing is wired up.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/SoundSource.hpp"
#include "engine/scene/SceneObject.hpp"
#include "game/core/AudioManager.hpp"
#include "game/save/SaveConstants.hpp"
#include "game/save/SaveHelper.hpp"
#include "game/save/SaveManager.hpp"
#include "tests/support/GameTest.hpp"

using game::AudioManager;
using game::SingletonComponent;

namespace {

// Every source at the scene volume 1 except the music (0.3), so that what the manager changes shows.
const char* kScene = R"({"objects": [
  {"name": "Audio",
   "components": [{"type": "AudioManager", "menuMusicSource": "Audio/Music", "engineSource": "Audio/Engine",
                   "coinLoopSource": "Audio/CoinLoop", "coinCollectSource": "Audio/Coin",
                   "fuelCollectSource": "Audio/Fuel", "clockTickSource": "Audio/Tick",
                   "buySourceList": ["Audio/Buy0", "Audio/Buy1", "Audio/Buy2"]}],
   "children": [
     {"name": "Music", "components": [{"type": "SoundSource", "clip": "coin_loop", "loop": true, "volume": 0.3}]},
     {"name": "Engine", "components": [{"type": "SoundSource", "clip": "engine_truck0", "loop": true}]},
     {"name": "CoinLoop", "components": [{"type": "SoundSource", "clip": "coin_loop", "loop": true}]},
     {"name": "Coin", "components": [{"type": "SoundSource", "clip": "coin"}]},
     {"name": "Fuel", "components": [{"type": "SoundSource", "clip": "fuel"}]},
     {"name": "Tick", "components": [{"type": "SoundSource", "clip": "clock_tick", "loop": true}]},
     {"name": "Buy0", "components": [{"type": "SoundSource", "clip": "purchase", "loop": true}]},
     {"name": "Buy1", "components": [{"type": "SoundSource", "clip": "purchase", "loop": true}]},
     {"name": "Buy2", "components": [{"type": "SoundSource", "clip": "purchase", "loop": true}]}]}]})";

class AudioManagerTest : public testsupport::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        load(kScene, "menu");
        // Asked for after the load, so that the manager found is the scene's own; with none in the
        // scene, Instance() would make an empty one.
        audio = SingletonComponent<AudioManager>::Instance();
    }
    // The name must be one of the children in kScene, since neither the object nor its component
    // is checked. It still works after another scene is loaded, because the Audio object is
    // persistent.
    engine::SoundSource& source(const std::string& name) const {
        return *find("Audio/" + name)->getComponent<engine::SoundSource>();
    }
    float music() const { return source("Music").volume(); }
    AudioManager* audio = nullptr;
};

TEST_F(AudioManagerTest, IsTheSceneOneAndKeptAcrossLoads) {
    EXPECT_EQ(audio->object().name(), "Audio");
    EXPECT_TRUE(audio->object().persistent());
    // The new scene has no audio object, so getting the same pointer back means the old one was
    // carried over.
    ASSERT_TRUE(runner.loadSceneFromText(R"({"objects": [{"name": "Other"}]})", "track1"));
    EXPECT_EQ(SingletonComponent<AudioManager>::Instance(), audio);
}

TEST_F(AudioManagerTest, EffectsVolumeScalesEveryEffectByItsOwnBase) {
    EXPECT_FLOAT_EQ(audio->SfxVolume(), 0.85f);
    // Had the default of 0.85 been applied at creation, the engine would stand at 0.93 * 0.85 =
    // 0.7905 here.
    EXPECT_FLOAT_EQ(source("Engine").volume(), 1.0f) << "creation leaves the scene volumes alone";
    audio->SfxVolume(0.5f);
    EXPECT_FLOAT_EQ(audio->SfxVolume(), 0.5f);
    // Each effect is its own base times the 0.5 set above: 0.93 for the engine, 0.75 for the coin
    // loop, 0.8 for coin and fuel, 0.7 for the first purchase source and the tick. The music and
    // the other two purchase sources keep their scene volumes.
    const std::pair<const char*, float> expected[] = {
        {"Engine", 0.465f}, {"CoinLoop", 0.375f}, {"Coin", 0.4f}, {"Fuel", 0.4f}, {"Buy0", 0.35f},
        {"Tick", 0.35f},    {"Music", 0.3f},      {"Buy1", 1.0f}, {"Buy2", 1.0f}};
    for (const auto& [name, volume] : expected)
        EXPECT_FLOAT_EQ(source(name).volume(), volume) << name;

    // The mute reaches the same group as the volume, so Buy0 is muted and Buy1 is not.
    audio->SfxMute(true);
    EXPECT_TRUE(source("Engine").mute());
    EXPECT_TRUE(source("Buy0").mute());
    EXPECT_FALSE(source("Buy1").mute());
    EXPECT_FALSE(source("Music").mute());
}

TEST_F(AudioManagerTest, PurchaseSourcesAreUsedInTurn) {
    // The fourth call wraps round to the first source.
    const char* order[] = {"Buy0", "Buy1", "Buy2", "Buy0"};
    for (const char* expected : order) {
        audio->PlayBuy();
        for (const char* name : {"Buy0", "Buy1", "Buy2"}) {
            EXPECT_EQ(source(name).isPlaying(), std::string(name) == expected)
                << name << " after playing " << expected;
            // The purchase sources loop in this scene, so without this stop the last one would
            // still be playing when the next call is checked.
            source(name).stop();
        }
    }
}

TEST_F(AudioManagerTest, StopAllStopsTheEffectListOnly) {
    audio->PlayMenuMusic();
    audio->PlayEngineSound(source("Engine").clip());
    audio->PlayCoinCounter();
    audio->PlayCoinCollect();
    audio->PlayFuelCollect();
    audio->PlayClockTick();
    // Called twice so that both Buy0 and Buy1 are sounding, one inside the effect list and one
    // outside it.
    audio->PlayBuy();
    audio->PlayBuy();
    // Asserted before the stop, because a source that never started would pass the checks below
    // for the wrong reason.
    for (const char* name : {"Music", "Engine", "CoinLoop", "Coin", "Fuel", "Tick", "Buy0", "Buy1"})
        ASSERT_TRUE(source(name).isPlaying()) << name;
    audio->StopAllSFX();
    for (const char* name : {"Engine", "CoinLoop", "Coin", "Fuel", "Tick", "Buy0"})
        EXPECT_FALSE(source(name).isPlaying()) << name;
    EXPECT_TRUE(source("Music").isPlaying());
    EXPECT_TRUE(source("Buy1").isPlaying()) << "only the first purchase source is an effect";
}

TEST_F(AudioManagerTest, TemporaryMuteIsNotSaved) {
    // The temporary mute acts on the source and leaves isMuted alone, and isMuted is what gets
    // saved.
    audio->MuteMenuMusicTemporarily(true);
    EXPECT_TRUE(source("Music").mute());
    EXPECT_FALSE(audio->isMuted);
    game::SaveManager::SaveSettings();
    // The second argument is the value returned when the key is missing. It is the opposite of
    // what is expected, so the check passes only if the setting was really written.
    EXPECT_FALSE(game::SaveHelper::LoadBool(game::SaveConstants::musicMuted, true));

    audio->MuteMenuMusic(true);
    // Lifting the temporary mute unmutes the source even though the lasting mute is on. The source
    // and isMuted now disagree, and the save still follows isMuted.
    audio->MuteMenuMusicTemporarily(false);
    EXPECT_FALSE(source("Music").mute());
    EXPECT_TRUE(audio->isMuted);
    game::SaveManager::SaveSettings();
    EXPECT_TRUE(game::SaveHelper::LoadBool(game::SaveConstants::musicMuted, false));
}

TEST_F(AudioManagerTest, SettingsLoadPushesMuteAndVolumeIntoTheManager) {
    game::SaveHelper::SaveBool(game::SaveConstants::musicMuted, true);
    game::SaveHelper::SaveFloat(game::SaveConstants::sfxVolume, 0.2f);
    game::SaveManager::LoadSettings();
    EXPECT_TRUE(audio->isMuted);
    EXPECT_TRUE(source("Music").mute());
    // The coin's base of 0.8 times the loaded 0.2.
    EXPECT_FLOAT_EQ(source("Coin").volume(), 0.16f);
    // The other direction: values changed on the manager are saved, then loaded back into it
    // unchanged.
    audio->MuteMenuMusic(false);
    audio->SfxVolume(0.6f);
    game::SaveManager::SaveSettings();
    game::SaveManager::LoadSettings();
    EXPECT_FALSE(audio->isMuted);
    EXPECT_FLOAT_EQ(audio->SfxVolume(), 0.6f);
}

TEST_F(AudioManagerTest, FadesRunOnScaledTimeWithEaseOut) {
    runner.setFrameTime(0.05f);
    audio->UpperMenuMusic();
    runner.stepSeconds(2.0f);
    // The curve is 1 - (1 - t)^3. Two of four seconds give t = 0.5 and so 0.875 of the way from
    // 0.3 to 0.53, about 0.501.
    EXPECT_NEAR(music(), 0.3f + 0.23f * 0.875f, 1e-3f) << "EaseOut at half of 4 s";
    // The extra 0.05 s is one more frame, so that rounding in the summed frame times cannot leave
    // the fade just short of its end. The three-second lowering below gets the same margin.
    runner.stepSeconds(2.05f);
    EXPECT_FLOAT_EQ(music(), 0.53f);
    audio->LowerMenuMusic();
    runner.stepSeconds(3.05f);
    EXPECT_FLOAT_EQ(music(), 0.14f);
}

TEST_F(AudioManagerTest, TwoFadesBothWriteTheLaterLastAndMutingDoesNotStopThem) {
    runner.setFrameTime(0.05f);
    audio->UpperMenuMusic();
    audio->LowerMenuMusic();
    audio->MuteMenuMusic(true);
    runner.stepSeconds(1.0f);
    // Both fades started from 0.3, and the lowering writes last in each frame, so its value is the
    // one seen. After one of its three seconds, 1 - (2/3)^3 = 0.704 of the 0.16 drop is done,
    // which gives about 0.187.
    EXPECT_NEAR(music(), 0.3f - 0.16f * (1.0f - (2.0f / 3.0f) * (2.0f / 3.0f) * (2.0f / 3.0f)), 1e-3f);
    EXPECT_TRUE(source("Music").mute());
    runner.stepSeconds(2.5f);
    // At 3.5 s the lowering is over and the raise alone writes the volume. It has an eighth of its
    // four seconds left, so it stands at about 0.5296, well above the 0.14 where the lowering
    // ended.
    EXPECT_NEAR(music(), 0.3f + 0.23f * (1.0f - 0.125f * 0.125f * 0.125f), 1e-3f)
        << "the raise still runs after the lowering ended";
    runner.stepSeconds(1.0f);
    EXPECT_FLOAT_EQ(music(), 0.53f);
    audio->MuteMenuMusic(false);
    EXPECT_FALSE(source("Music").mute());
    EXPECT_FLOAT_EQ(music(), 0.53f) << "unmuted at the volume the fade reached";
}

TEST_F(AudioManagerTest, ASceneLoadEndsAFadeWhereItStands) {
    runner.setFrameTime(0.05f);
    audio->LowerMenuMusic();
    runner.stepSeconds(0.5f);
    // Half a second into the three-second fade, the volume is about 0.233, still clearly above the
    // target of 0.14.
    const float reached = music();
    ASSERT_TRUE(runner.loadSceneFromText(R"({"objects": [{"name": "Other"}]})", "track1"));
    // Long enough for the fade to finish if it had outlived the load; the volume would then have
    // moved on to 0.14.
    runner.stepSeconds(3.0f);
    EXPECT_FLOAT_EQ(music(), reached);
}

// Starts from a scene without an audio manager, so the first request for the instance has to
// create one with no sources assigned.
class BareAudioManager : public testsupport::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        load(R"({"objects": [{"name": "Nothing"}]})", "loader");
    }
};

TEST_F(BareAudioManager, MadeOnDemandItKeepsItsValuesPlaysNothingAndSaysWhatIsMissing) {
    AudioManager* audio = SingletonComponent<AudioManager>::Instance();
    EXPECT_EQ(audio->object().name(), "AudioManager");
    EXPECT_TRUE(audio->object().persistent());
    // The missing sources are reported by field name; these two checks look for the first names in
    // the list and for its end.
    EXPECT_TRUE(logged(engine::Log::Level::Warning, "has no menuMusicSource, engineSource"));
    EXPECT_TRUE(logged(engine::Log::Level::Warning, "buySourceList; those sounds stay silent"));
    // None of these calls has a source to act on. The volume and mute must still be remembered by
    // the manager, and the play, fade and stop calls must pass without an error.
    audio->SfxVolume(0.4f);
    audio->SfxMute(true);
    audio->MuteMenuMusic(true);
    audio->PlayMenuMusic();
    audio->UpperMenuMusic();
    audio->PlayEngineSound(nullptr);
    audio->PlayBuy();
    audio->PlayCoinCollect();
    audio->StopAllSFX();
    // Gives a fade, had one been started, some frames in which to run or to log an error.
    runner.step(10);
    EXPECT_FLOAT_EQ(audio->SfxVolume(), 0.4f);
    EXPECT_TRUE(audio->isMuted);
    EXPECT_EQ(find("TweenHandler"), nullptr) << "no fade without a music source";
    EXPECT_FALSE(logged(engine::Log::Level::Error, ""));
}

}  // namespace
