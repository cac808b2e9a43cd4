#pragma once

#include <string>
#include <vector>

#include "engine/audio/SoundClip.hpp"
#include "engine/audio/SoundSource.hpp"
#include "engine/scene/Handle.hpp"
#include "engine/scene/TypeRegistry.hpp"
#include "game/core/Pair.hpp"
#include "game/core/SingletonComponent.hpp"

namespace game {

// The menu music and the shared sound effects, one manager for the whole run (its object is kept across
// scene loads). One effects volume (0..1, usually 0.85) scales every effect source by its base volume.
// Reached everywhere as SingletonComponent<AudioManager>::Instance().
class AudioManager : public SingletonComponent<AudioManager> {
  public:
    void awake() override;

    float SfxVolume() const { return sfxVolume; }
    // Sets every effect source's volume to v times its base volume.
    void SfxVolume(float v);
    bool SfxMute() const { return sfxMute; }
    void SfxMute(bool m);

    void PlayMenuMusic();
    // Fades the menu music to 0.53 over 4 s (scaled time).
    void UpperMenuMusic();
    // Fades the menu music to 0.14 over 3 s (scaled time).
    void LowerMenuMusic();
    // Mutes or unmutes the menu music and remembers the choice in isMuted (saved with the settings).
    void MuteMenuMusic(bool muted);
    // Mutes or unmutes the menu music; isMuted keeps its value.
    void MuteMenuMusicTemporarily(bool muted);
    void PlayEngineSound(engine::SoundClipHandle clip);
    void StopEngineSound();
    void PlayCoinCounter();
    void StopCoinCounter();
    void PlayCoinCollect();
    void PlayFuelCollect();
    void PlayClockTick();
    void StopClockTick();
    // Plays the purchase sources in turn.
    void PlayBuy();
    // Stops every effect source; the menu music goes on.
    void StopAllSFX();
    void StartLoopSfx();

    static void reflect(engine::TypeBuilder<AudioManager>& t);

    bool isMuted = false;
    engine::Handle<engine::SoundSource> menuMusicSource;
    engine::Handle<engine::SoundSource> engineSource;
    engine::Handle<engine::SoundSource> coinLoopSource;
    engine::Handle<engine::SoundSource> coinCollectSource;
    engine::Handle<engine::SoundSource> fuelCollectSource;
    engine::Handle<engine::SoundSource> clockTickSource;
    std::vector<engine::Handle<engine::SoundSource>> buySourceList;

  private:
    void fadeMenuMusic(float target, float seconds);
    void reportMissingSources() const;

    float musicMaxVolume = 0.53f;
    float musicMinVolume = 0.14f;
    float engineVolume = 0.93f;
    float coinLoopVolume = 0.75f;
    float coinCollectVolume = 0.8f;
    float fuelCollectVolume = 0.8f;
    float clockTickVolume = 0.7f;
    float buyVolume = 0.7f;
    int buySourceIndex = 0;
    float sfxVolume = 0.85f;
    bool sfxMute = false;
    std::vector<Pair<engine::Handle<engine::SoundSource>, float>> sfxList;
};

}  // namespace game
