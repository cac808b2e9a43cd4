/*
 * Holds the menu music and effect sources and offers play, stop, volume and mute calls on them.
 * awake has to run first: it keeps the object across scene loads and fills sfxList, which pairs
 * sources with base volumes. The effect volume, mute and stop-all calls walk that list, while most
 * single sounds go through the play and stop helpers. The menu music stays outside the list and
 * changes its volume through tweens. Unset sources are passed over throughout.
 */
#include "game/core/AudioManager.hpp"

#include <utility>

#include "engine/audio/Audio.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/SceneObject.hpp"
#include "game/core/SimpleTweener.hpp"

namespace game {

namespace {

// Does nothing for an unset handle, so callers need no check of their own.
void play(const engine::Handle<engine::SoundSource>& source) {
    if (source) source->play();
}

void stop(const engine::Handle<engine::SoundSource>& source) {
    if (source) source->stop();
}

}  // namespace

void AudioManager::awake() {
    engine::SceneObject::keepAcrossLoads(&object());
    // An empty purchase list gives an unset handle here, which the loops over sfxList skip.
    const engine::Handle<engine::SoundSource> firstBuy =
        buySourceList.empty() ? engine::Handle<engine::SoundSource>() : buySourceList.front();
    // Cleared first so that a repeated awake does not enter sources twice. The entries hold copies
    // of the handles, so a source field assigned later does not reach this list.
    sfxList.clear();
    sfxList.emplace_back(engineSource, engineVolume);
    sfxList.emplace_back(coinLoopSource, coinLoopVolume);
    sfxList.emplace_back(coinCollectSource, coinCollectVolume);
    sfxList.emplace_back(fuelCollectSource, fuelCollectVolume);
    sfxList.emplace_back(firstBuy, buyVolume);
    sfxList.emplace_back(clockTickSource, clockTickVolume);
    reportMissingSources();
}

// Gathers the missing names into one warning rather than one per source. Without a clock source
// and with no purchase sources, the list reads "clockTickSource, buySourceList".
void AudioManager::reportMissingSources() const {
    std::string missing;
    // Points at the handles instead of copying them; the names are the field names used in
    // reflect, so the warning tells which scene field to set.
    const std::pair<const char*, const engine::Handle<engine::SoundSource>*> sources[] = {
        {"menuMusicSource", &menuMusicSource},     {"engineSource", &engineSource},
        {"coinLoopSource", &coinLoopSource},       {"coinCollectSource", &coinCollectSource},
        {"fuelCollectSource", &fuelCollectSource}, {"clockTickSource", &clockTickSource}};
    for (const auto& [name, source] : sources)
        if (!*source) missing += std::string(missing.empty() ? "" : ", ") + name;
    if (buySourceList.empty()) missing += std::string(missing.empty() ? "" : ", ") + "buySourceList";
    // A manager made on demand (no start-up scene before it) has no sources: it keeps every value and
    // plays nothing, which is what a player would want from a missing sound.
    if (!missing.empty())
        engine::Log::warning("AudioManager on '" + object().path() + "' has no " + missing +
                             "; those sounds stay silent");
}

// Scales from the stored base volume, not from the source's current one, so repeated calls do not
// compound. With v at 0.85, the engine source gets 0.85 * 0.93 = 0.7905.
void AudioManager::SfxVolume(float v) {
    sfxVolume = v;
    for (const auto& entry : sfxList)
        if (entry.First()) entry.First()->setVolume(v * entry.Second());
}

// Leaves the volumes alone, so unmuting needs no volume to be restored.
void AudioManager::SfxMute(bool m) {
    sfxMute = m;
    for (const auto& entry : sfxList)
        if (entry.First()) entry.First()->setMute(m);
}

void AudioManager::PlayMenuMusic() {
    play(menuMusicSource);
}

void AudioManager::UpperMenuMusic() {
    fadeMenuMusic(musicMaxVolume, 4.0f);
}

void AudioManager::LowerMenuMusic() {
    fadeMenuMusic(musicMinVolume, 3.0f);
}

// Gives the tween a reader and a writer for the volume together with the target and duration.
// Without a music source no tween is started.
void AudioManager::fadeMenuMusic(float target, float seconds) {
    if (!menuMusicSource) return;
    // The tween holds its own handle, so a source destroyed mid-fade ends the writes instead of failing.
    const engine::Handle<engine::SoundSource> source = menuMusicSource;
    SimpleTween::SimpleTweener::AddTween<float>([source] { return source ? source->volume() : 0.0f; },
                                                [source](float volume) {
                                                    if (source) source->setVolume(volume);
                                                },
                                                target, seconds);
}

// The choice is recorded even when there is no music source, so it is still there to be saved.
void AudioManager::MuteMenuMusic(bool muted) {
    isMuted = muted;
    if (menuMusicSource) menuMusicSource->setMute(muted);
}

void AudioManager::MuteMenuMusicTemporarily(bool muted) {
    if (menuMusicSource) menuMusicSource->setMute(muted);
}

// Replaces the clip before playing, so the source starts with the new sound. Without an engine
// source the clip is dropped.
void AudioManager::PlayEngineSound(engine::SoundClipHandle clip) {
    if (!engineSource) return;
    engineSource->setClip(std::move(clip));
    engineSource->play();
}

void AudioManager::StopEngineSound() {
    stop(engineSource);
}

void AudioManager::PlayCoinCounter() {
    play(coinLoopSource);
}

void AudioManager::StopCoinCounter() {
    stop(coinLoopSource);
}

void AudioManager::PlayCoinCollect() {
    play(coinCollectSource);
}

void AudioManager::PlayFuelCollect() {
    play(fuelCollectSource);
}

void AudioManager::PlayClockTick() {
    play(clockTickSource);
}

void AudioManager::StopClockTick() {
    stop(clockTickSource);
}

void AudioManager::PlayBuy() {
    if (buySourceList.empty()) return;
    // The list is public and may have shrunk since the last purchase, so an index past its end
    // starts over.
    if (buySourceIndex >= static_cast<int>(buySourceList.size())) buySourceIndex = 0;
    play(buySourceList[static_cast<std::size_t>(buySourceIndex)]);
    // Three sources play as 0, 1, 2, 0. The index moves on even when the chosen handle is unset,
    // so one gap costs a single silent purchase.
    buySourceIndex = (buySourceIndex + 1) % static_cast<int>(buySourceList.size());
}

void AudioManager::StopAllSFX() {
    for (const auto& entry : sfxList)
        stop(entry.First());
}

void AudioManager::StartLoopSfx() {}

void AudioManager::reflect(engine::TypeBuilder<AudioManager>& t) {
    // The base volumes and fade limits are not listed here, so they keep the values given in the
    // class.
    t.field("isMuted", &AudioManager::isMuted)
        .field("menuMusicSource", &AudioManager::menuMusicSource)
        .field("engineSource", &AudioManager::engineSource)
        .field("coinLoopSource", &AudioManager::coinLoopSource)
        .field("coinCollectSource", &AudioManager::coinCollectSource)
        .field("fuelCollectSource", &AudioManager::fuelCollectSource)
        .field("clockTickSource", &AudioManager::clockTickSource)
        .field("buySourceList", &AudioManager::buySourceList)
        .op("PlayMenuMusic", &AudioManager::PlayMenuMusic)
        .op("UpperMenuMusic", &AudioManager::UpperMenuMusic)
        .op("LowerMenuMusic", &AudioManager::LowerMenuMusic)
        .op("MuteMenuMusic", &AudioManager::MuteMenuMusic)
        .op("MuteMenuMusicTemporarily", &AudioManager::MuteMenuMusicTemporarily)
        .op("StopEngineSound", &AudioManager::StopEngineSound)
        .op("PlayCoinCounter", &AudioManager::PlayCoinCounter)
        .op("StopCoinCounter", &AudioManager::StopCoinCounter)
        .op("PlayCoinCollect", &AudioManager::PlayCoinCollect)
        .op("PlayFuelCollect", &AudioManager::PlayFuelCollect)
        .op("PlayClockTick", &AudioManager::PlayClockTick)
        .op("StopClockTick", &AudioManager::StopClockTick)
        .op("PlayBuy", &AudioManager::PlayBuy)
        .op("StopAllSFX", &AudioManager::StopAllSFX)
        .op("StartLoopSfx", &AudioManager::StartLoopSfx)
        .op("SfxVolume", engine::ArgKind::Float,
            [](AudioManager& m, const engine::Value& v) { m.SfxVolume(std::get<float>(v.data)); })
        .op("SfxMute", engine::ArgKind::Bool,
            [](AudioManager& m, const engine::Value& v) { m.SfxMute(std::get<bool>(v.data)); })
        // A clip given by its recipe name ("engine_truck0").
        .op("PlayEngineSound", engine::ArgKind::Text, [](AudioManager& m, const engine::Value& v) {
            const std::string& name = std::get<std::string>(v.data);
            // Checked before get, so an unknown name logs an error and leaves the engine source
            // with its present clip and state.
            if (!engine::Audio::library().has(name)) {
                engine::Log::error("AudioManager.PlayEngineSound: no sound recipe '" + name + "'");
                return;
            }
            m.PlayEngineSound(engine::Audio::library().get(name));
        });
}

}  // namespace game
