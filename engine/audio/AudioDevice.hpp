#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/audio/SoundClip.hpp"

namespace engine {

// The sound output (OpenAL Soft) and its voices. A voice plays one clip at a time with its own loop flag,
// volume, pitch and mute. Every call works whether or not a device is open: the voice's state is tracked
// here, and without a device a non-looping voice counts as playing until its clip's length divided by its
// pitch has passed on the device's clock (advance()), so game logic behaves the same when silent.
// Unknown or destroyed voices are ignored by setters and read as stopped defaults.
class AudioDevice {
public:
    using Voice = std::uint32_t;
    static constexpr Voice kNoVoice = 0;
    enum class State { Stopped, Playing, Paused };

    AudioDevice();
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Opens the default output device. When there is none, when SDL_AUDIODRIVER is "dummy" or when
    // `silent` is asked for, it runs silent and logs one info line saying so. True when sound is heard.
    // Voices made before open() start sounding as they are.
    bool open(bool silent = false);
    void close();
    bool isSilent() const;

    Voice createVoice(SoundClipHandle clip = nullptr);
    void destroyVoice(Voice voice);
    bool exists(Voice voice) const;
    std::size_t voiceCount() const;

    // Changing the clip stops the voice.
    void setClip(Voice voice, SoundClipHandle clip);
    SoundClipHandle clip(Voice voice) const;
    // Starts from the beginning (or from an offset set while stopped); a paused voice resumes instead.
    // Without a clip nothing happens.
    void play(Voice voice);
    void stop(Voice voice);
    void pause(Voice voice);
    State state(Voice voice) const;
    bool isPlaying(Voice voice) const { return state(voice) == State::Playing; }

    void setLoop(Voice voice, bool loop);
    bool loop(Voice voice) const;
    // 0..1 (clamped).
    void setVolume(Voice voice, float volume);
    float volume(Voice voice) const;
    // Playback speed, 1 = as recorded; 0..16 (clamped). Raises the pitch and shortens the clip alike.
    void setPitch(Voice voice, float pitch);
    float pitch(Voice voice) const;
    // A muted voice keeps playing unheard.
    void setMute(Voice voice, bool mute);
    bool mute(Voice voice) const;
    // Play position in seconds of the clip.
    void setOffset(Voice voice, double seconds);
    double offset(Voice voice) const;

    // 0..1, for all voices.
    void setMasterVolume(float volume);
    float masterVolume() const;

    // Moves the device's clock on by the frame's real (unscaled) time; call once a frame.
    void advance(double dtRealSeconds);
    // Seconds advanced since the device was made.
    double clock() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
