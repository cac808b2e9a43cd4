#pragma once

#include "engine/audio/AudioDevice.hpp"
#include "engine/audio/SoundClipField.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/TypeRegistry.hpp"

namespace engine {

// Plays a clip: play, stop, playing state, loop, volume (0..1), pitch (1 = as recorded), mute, and
// play on creation. Deactivating its object pauses it; destroying it stops it.
class SoundSource : public Component {
public:
    ~SoundSource() override;

    SoundClipHandle clip() const { return clip_; }
    void setClip(SoundClipHandle clip);
    void play();
    void stop();
    void pause();
    bool isPlaying() const;
    bool loop() const { return loop_; }
    void setLoop(bool loop);
    float volume() const { return volume_; }
    void setVolume(float volume);
    float pitch() const { return pitch_; }
    void setPitch(float pitch);
    bool mute() const { return mute_; }
    void setMute(bool mute);
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool play) { playOnAwake_ = play; }
    // Plays a clip once over whatever this source plays, at its volume times `volumeScale`.
    void playOneShot(SoundClipHandle clip, float volumeScale = 1.f);

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    static void reflect(TypeBuilder<SoundSource>& t);

private:
    AudioDevice::Voice voice();
    void apply();
    SoundClipHandle clip_;
    bool loop_ = false;
    float volume_ = 1.f;
    float pitch_ = 1.f;
    bool mute_ = false;
    bool playOnAwake_ = false;
    bool pausedByDisable_ = false;
    AudioDevice::Voice voice_ = AudioDevice::kNoVoice;
    std::vector<AudioDevice::Voice> oneShots_;
};

}  // namespace engine
