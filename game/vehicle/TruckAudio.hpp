#pragma once

#include <string>

#include "engine/audio/SoundClipField.hpp"
#include "engine/audio/SoundSource.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Handle.hpp"
#include "engine/scene/TypeRegistry.hpp"

namespace game {

class AudioManager;
class OffroadCarController;

// The truck's engine sound. The loop itself plays on the engine source of the persistent AudioManager;
// this component puts the truck's own clip there, sets its pitch every frame from the truck model's rpm
// (moving forward) or speed (standing or rolling backward), and starts and stops it for the level run.
// Starting and stopping fade the source's volume over a few hundredths of a second of real time, so the
// loop never clicks, also while the game is paused. In a scene whose name contains "Garage" or equals
// garageSceneName it makes no sound at all.
class TruckAudio : public engine::Component {
  public:
    void start() override;
    void update() override;
    void onDestroy() override;

    // The engine loop starts from its beginning, fading in.
    void StartAudio();
    // The engine loop fades out, then the engine source stops.
    void StopAudio();
    void ChangeGear();

    // The pitch handed to the engine source is kept within this range: past it the loop turns into a
    // whine or a rattle of single firings (the sound device itself plays 0..16).
    static constexpr float kLowestPitch = 0.1f;
    static constexpr float kHighestPitch = 4.0f;
    // Seconds of real time for the volume to rise from 0 to full, or fall back.
    static constexpr float kFadeSeconds = 0.12f;

    float currentPitch() const { return pitch; }
    // 0 = silent, 1 = full volume of the engine source.
    float fadeLevel() const { return fade_; }

    static void reflect(engine::TypeBuilder<TruckAudio>& t);

    engine::SoundClipHandle EngineSound;
    engine::Handle<engine::SoundSource> gearSource;
    engine::SoundClipHandle gearShiftClip;
    float gearVolume = 1.0f;
    float pitchMultiplier = 1.0f;
    float PitchMin = 1.0f;
    float PitchMax = 6.0f;
    // Need to disable audio in garage scene
    std::string garageSceneName = "Garage";

  private:
    AudioManager* audio();
    engine::SoundSource* engineSource();
    void stopEngine();

    void applyFade();
    void finishFadeOut();

    float pitch = 0.0f;
    engine::Handle<OffroadCarController> m_TruckController;

    enum class Fade { None, In, Out };
    Fade fading_ = Fade::None;
    bool managerSearched_ = false;  // the scene was searched for an audio manager and had none
    float fade_ = 1.0f;
    // The engine source's own volume (set by the effects volume), restored after every fade.
    float fullVolume_ = 1.0f;
    // The truck whose clip the engine source plays, so that an old truck going away with its scene does
    // not silence the next one.
    inline static engine::Handle<TruckAudio> playing_;
};

}  // namespace game
