/*
 * Drives one main device voice, created on demand, and a list of extra voices for one-shots. The
 * fields hold the wanted settings and apply() copies them to the main voice once it exists, so
 * setters work before and after its creation. Disabling a playing source pauses it and sets
 * pausedByDisable_, which the next onEnable() uses to resume; stop() clears that flag and gives
 * the one-shot voices back.
 */
#include "engine/audio/SoundSource.hpp"

#include <algorithm>

#include "engine/audio/Audio.hpp"

namespace engine {

// stop() keeps the main voice for reuse, so it is given back only here.
SoundSource::~SoundSource() {
    // The device outlives every source unless the whole audio state was reset.
    if (voice_ != AudioDevice::kNoVoice) Audio::device().destroyVoice(voice_);
    for (auto v : oneShots_) Audio::device().destroyVoice(v);
}

void SoundSource::reflect(TypeBuilder<SoundSource>& t) {
    t.field("clip", &SoundSource::clip_)
        .field("loop", &SoundSource::loop_)
        .field("volume", &SoundSource::volume_)
        .field("pitch", &SoundSource::pitch_)
        .field("mute", &SoundSource::mute_)
        .field("playOnAwake", &SoundSource::playOnAwake_)
        .op("Play", &SoundSource::play)
        .op("Stop", &SoundSource::stop);
}

// The setters do nothing on the device while there is no voice, so a new one has to be brought up
// to date at once.
AudioDevice::Voice SoundSource::voice() {
    if (voice_ == AudioDevice::kNoVoice) {
        voice_ = Audio::device().createVoice(clip_);
        apply();
    }
    return voice_;
}

void SoundSource::apply() {
    if (voice_ == AudioDevice::kNoVoice) return;
    auto& d = Audio::device();
    d.setLoop(voice_, loop_);
    d.setVolume(voice_, volume_);
    d.setPitch(voice_, pitch_);
    d.setMute(voice_, mute_);
}

void SoundSource::setClip(SoundClipHandle clip) {
    clip_ = std::move(clip);
    if (voice_ != AudioDevice::kNoVoice) Audio::device().setClip(voice_, clip_);
}

void SoundSource::play() {
    if (!object().activeInHierarchy() || !enabled()) return;
    auto& d = Audio::device();
    AudioDevice::Voice v = voice();
    if (d.clip(v) != clip_) d.setClip(v, clip_);
    // Stopping a paused voice first makes play() start over, whereas onEnable() calls the device's
    // play() without this stop to continue a clip.
    if (d.state(v) == AudioDevice::State::Paused) d.stop(v);
    d.play(v);
}

void SoundSource::stop() {
    // Without this, a source stopped while disabled would start sounding again at the next
    // onEnable().
    pausedByDisable_ = false;
    if (voice_ != AudioDevice::kNoVoice) Audio::device().stop(voice_);
    for (auto v : oneShots_) Audio::device().destroyVoice(v);
    oneShots_.clear();
}

void SoundSource::pause() {
    if (voice_ != AudioDevice::kNoVoice) Audio::device().pause(voice_);
}

bool SoundSource::isPlaying() const {
    return voice_ != AudioDevice::kNoVoice && Audio::device().isPlaying(voice_);
}

void SoundSource::setLoop(bool loop) {
    loop_ = loop;
    apply();
}

void SoundSource::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.f, 1.f);
    apply();
}

void SoundSource::setPitch(float pitch) {
    pitch_ = pitch;
    apply();
}

void SoundSource::setMute(bool mute) {
    mute_ = mute;
    apply();
    for (auto v : oneShots_) Audio::device().setMute(v, mute);
}

void SoundSource::playOneShot(SoundClipHandle clip, float volumeScale) {
    if (!clip || !object().activeInHierarchy()) return;
    auto& d = Audio::device();
    // Voices that have finished are collected here, when the next one-shot starts, so the list
    // does not grow with each call.
    std::erase_if(oneShots_, [&](AudioDevice::Voice v) {
        if (d.isPlaying(v)) return false;
        d.destroyVoice(v);
        return true;
    });
    AudioDevice::Voice v = d.createVoice(clip);
    d.setVolume(v, volume_ * volumeScale);
    d.setPitch(v, pitch_);
    d.setMute(v, mute_);
    d.play(v);
    oneShots_.push_back(v);
}

void SoundSource::awake() { voice(); }

void SoundSource::onEnable() {
    auto& d = Audio::device();
    // Resuming goes before playOnAwake_, so a clip that was interrupted continues instead of
    // restarting.
    if (pausedByDisable_) {
        pausedByDisable_ = false;
        d.play(voice());
    } else if (playOnAwake_) {
        play();
    }
}

// The flag is set only when something was playing, so a source paused by its user stays paused
// when enabled again.
void SoundSource::onDisable() {
    if (isPlaying()) {
        pause();
        pausedByDisable_ = true;
    }
}

void SoundSource::onDestroy() { stop(); }

}  // namespace engine
