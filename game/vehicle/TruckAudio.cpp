#include "game/vehicle/TruckAudio.hpp"

#include <algorithm>

#include "engine/core/Time.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/scene/World.hpp"
#include "game/core/AudioManager.hpp"
#include "game/vehicle/OffroadCarController.hpp"

namespace game {

namespace {
// The run's audio manager, made by the start-up scene. A scene started on its own (a test ground, a
// tool run) has none: a manager made on demand would have no sources either, so the truck stays
// silent without making one. The scene is searched once per truck, not every frame.
AudioManager* manager(bool& searched) {
    if (!AudioManager::IsDestroyed()) return SingletonComponent<AudioManager>::Instance();
    if (searched) return nullptr;
    searched = true;
    if (!engine::World::current().findFirstOfType<AudioManager>()) return nullptr;
    return SingletonComponent<AudioManager>::Instance();
}
}  // namespace

AudioManager* TruckAudio::audio() {
    return manager(managerSearched_);
}

engine::SoundSource* TruckAudio::engineSource() {
    AudioManager* a = audio();
    return a ? a->engineSource.get() : nullptr;
}

void TruckAudio::stopEngine() {
    if (AudioManager* a = audio()) a->StopEngineSound();
}

void TruckAudio::reflect(engine::TypeBuilder<TruckAudio>& t) {
    t.field("EngineSound", &TruckAudio::EngineSound)
        .field("gearShiftClip", &TruckAudio::gearShiftClip)
        .field("gearVolume", &TruckAudio::gearVolume)
        .field("pitchMultiplier", &TruckAudio::pitchMultiplier)
        .field("PitchMin", &TruckAudio::PitchMin)
        .field("PitchMax", &TruckAudio::PitchMax)
        .field("garageSceneName", &TruckAudio::garageSceneName)
        .op("StartAudio", &TruckAudio::StartAudio)
        .op("StopAudio", &TruckAudio::StopAudio)
        .op("ChangeGear", &TruckAudio::ChangeGear);
}

void TruckAudio::start() {
    m_TruckController = engine::Handle<OffroadCarController>(getComponent<OffroadCarController>());
    auto* gear = object().addComponent<engine::SoundSource>();
    gear->setLoop(false);
    gear->setPlayOnAwake(false);
    gear->setVolume(gearVolume);
    gearSource = engine::Handle<engine::SoundSource>(gear);

    const std::string& scene = engine::SceneManager::activeSceneName();
    if (scene.find("Garage") != std::string::npos || scene == garageSceneName) {
        // The garage shows the truck standing: its loop is never heard there.
        stopEngine();
        setEnabled(false);
        return;
    }
    StartAudio();
}

void TruckAudio::StartAudio() {
    engine::SoundSource* source = engineSource();
    if (fading_ == Fade::None && source) fullVolume_ = source->volume();
    fade_ = 0.0f;
    fading_ = Fade::In;
    applyFade();
    playing_ = engine::Handle<TruckAudio>(this);
    if (AudioManager* a = audio()) a->PlayEngineSound(EngineSound);
}

void TruckAudio::StopAudio() {
    engine::SoundSource* source = engineSource();
    if (!source || !source->isPlaying()) {
        if (fading_ != Fade::None) finishFadeOut();
        stopEngine();
        return;
    }
    if (fading_ == Fade::None) fullVolume_ = source->volume();
    fading_ = Fade::Out;
}

void TruckAudio::ChangeGear() {
    if (!gearSource) return;
    gearSource->setClip(gearShiftClip);
    gearSource->play();
}

void TruckAudio::applyFade() {
    if (engine::SoundSource* source = engineSource()) source->setVolume(fullVolume_ * fade_);
}

void TruckAudio::finishFadeOut() {
    stopEngine();
    fade_ = 1.0f;
    fading_ = Fade::None;
    applyFade();
}

void TruckAudio::update() {
    // Real time: a pause (time scale near 0) must still finish its fade-out.
    const float step = engine::Time::unscaledDeltaTime() / kFadeSeconds;
    if (fading_ == Fade::In) {
        fade_ = std::min(1.0f, fade_ + step);
        applyFade();
        if (fade_ >= 1.0f) fading_ = Fade::None;
    } else if (fading_ == Fade::Out) {
        fade_ = std::max(0.0f, fade_ - step);
        if (fade_ <= 0.0f)
            finishFadeOut();
        else
            applyFade();
    }

    if (!m_TruckController) return;
    if (m_TruckController->isMovingForward) {
        pitch = pitch + (m_TruckController->CalculatePitch() - pitch) * 0.1f;
    } else {
        // Rolling backward fast or falling would otherwise drive the pitch far past PitchMax.
        const float g = std::clamp(m_TruckController->GetVelocity(), 0.0f, 1.0f);
        pitch = PitchMin * (1.0f - g) + PitchMax * g;
    }
    if (engine::SoundSource* source = engineSource())
        source->setPitch(std::clamp(pitch * pitchMultiplier, kLowestPitch, kHighestPitch));
}

void TruckAudio::onDestroy() {
    // A truck that goes with its scene while its loop still sounds takes the loop along, so the
    // persistent engine source does not drone on in the next scene.
    if (playing_ != this) return;
    playing_.reset();
    if (AudioManager::IsDestroyed()) return;
    if (engine::SoundSource* source = AudioManager::Instance()->engineSource.get()) {
        source->stop();
        if (fading_ != Fade::None) source->setVolume(fullVolume_);
    }
}

}  // namespace game
