/*
 * Plays voices through OpenAL, or keeps time for them itself when there is no sound. Each voice
 * has a tracked state and, while a context is live, normally a source that takes over once the
 * clip's buffer is attached. Setters store the value first and pass it on if there is a source;
 * state() and offset() ask a sounding source and otherwise use the tracked fields. advance() moves
 * tracked voices on, hands them to their sources when samples arrive and notices endings. Voices
 * with the same clip share one buffer.
 */
#include "engine/audio/AudioDevice.hpp"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>

#include "engine/core/Log.hpp"

namespace engine {

namespace {
constexpr float kMaxPitch = 16.0f;
// OpenAL refuses a pitch of 0; this low a speed is silence in practice.
constexpr float kLowestAlPitch = 1e-4f;
}  // namespace

struct AudioDevice::Impl {
    // source is 0 when running silent or when OpenAL could not make one; the voice then lives on
    // state and position alone.
    struct VoiceState {
        SoundClipHandle clip;
        State state = State::Stopped;
        bool loop = false;
        float volume = 1.0f;
        float pitch = 1.0f;
        bool mute = false;
        double position = 0.0;  // s; tracked when silent, the start offset when stopped
        ALuint source = 0;
        // The source has the clip's buffer. Until a clip's samples are made the voice is tracked as when
        // silent, and starts sounding where it has got to once they are there.
        bool attached = false;
    };
    // The clip is held weakly so that this cache does not keep it alive; the voices hold the
    // strong handles.
    struct Buffer {
        std::weak_ptr<const SoundClip> clip;
        ALuint id = 0;
    };

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool opened = false;
    std::unordered_map<Voice, VoiceState> voices;
    std::unordered_map<const SoundClip*, Buffer> buffers;
    // Starts at 1 because 0 is kNoVoice.
    Voice nextVoice = 1;
    float master = 1.0f;
    double clock = 0.0;

    bool live() const { return context != nullptr; }

    // The pointer stays good while other voices are added, since unordered_map does not move its
    // elements, but not past the erase of this voice.
    VoiceState* find(Voice v) {
        auto it = voices.find(v);
        return it == voices.end() ? nullptr : &it->second;
    }
    const VoiceState* find(Voice v) const {
        auto it = voices.find(v);
        return it == voices.end() ? nullptr : &it->second;
    }

    // The buffer already holding the clip's samples, or 0.
    ALuint bufferOf(const SoundClipHandle& clip) const {
        const auto it = buffers.find(clip.get());
        // The address may belong to a clip that died since; its buffer is attached to no source.
        return it != buffers.end() && it->second.clip.lock() == clip ? it->second.id : 0;
    }

    // The device can take the clip now: its buffer exists, or its samples are there to fill one.
    bool canAttach(const SoundClipHandle& clip) const { return bufferOf(clip) != 0 || clip->ready(); }

    // Call only when canAttach() holds, since filling a new buffer needs the samples. Afterwards
    // the clip may no longer be ready, yet canAttach() stays true because the buffer itself is
    // found first.
    ALuint bufferFor(const SoundClipHandle& clip) {
        if (ALuint id = bufferOf(clip)) return id;
        auto& entry = buffers[clip.get()];
        // A leftover entry under this address belongs to a dead clip, so its buffer is freed
        // before the id is overwritten; otherwise it would leak.
        if (entry.id != 0) alDeleteBuffers(1, &entry.id);
        alGenBuffers(1, &entry.id);
        const ALenum format = clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
        if (clip->format() == SoundClip::Format::Int16) {
            const auto& samples = clip->int16Samples();
            alBufferData(entry.id, format, samples.data(), ALsizei(samples.size() * sizeof(std::int16_t)),
                         clip->sampleRate());
        } else {
            const auto samples = clip->toInt16();
            alBufferData(entry.id, format, samples.data(), ALsizei(samples.size() * sizeof(std::int16_t)),
                         clip->sampleRate());
        }
        // OpenAL keeps its own copy: ours would only double the memory. Should the device be closed and
        // opened again, the clip makes its samples again (from the cache folder, usually).
        clip->releaseSamples();
        entry.clip = clip;
        return entry.id;
    }

    // An expired clip is held by no voice, so no source still has its buffer. That matters because
    // OpenAL refuses to delete a buffer that is attached to a source.
    void dropUnusedBuffers() {
        for (auto it = buffers.begin(); it != buffers.end();) {
            if (it->second.clip.expired()) {
                alDeleteBuffers(1, &it->second.id);
                it = buffers.erase(it);
            } else {
                ++it;
            }
        }
    }

    // Mute only changes the gain sent to the source. The volume is kept, so a voice at 0.4 that is
    // muted and unmuted comes back at 0.4.
    void applyGain(const VoiceState& s) const {
        if (s.source) alSourcef(s.source, AL_GAIN, s.mute ? 0.0f : s.volume);
    }

    // Needs a live context and a voice without a source. If no source can be made the voice stays
    // tracked, as when silent. All stored settings are sent here, because setters called earlier
    // had no source to reach.
    void attachSource(VoiceState& s) {
        alGenSources(1, &s.source);
        if (alGetError() != AL_NO_ERROR) {
            s.source = 0;
            return;
        }
        // Voices are heard as they are, not placed in space.
        alSourcei(s.source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(s.source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSourcef(s.source, AL_ROLLOFF_FACTOR, 0.0f);
        alSourcei(s.source, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
        alSourcef(s.source, AL_PITCH, std::max(s.pitch, kLowestAlPitch));
        applyGain(s);
        s.attached = false;
        attachBuffer(s);
    }

    // Gives the source its clip's buffer when the samples are there (else asks for them and waits),
    // starting it where the voice has got to.
    void attachBuffer(VoiceState& s) {
        // Calling this again does no harm: an attached voice is left alone. When the samples are
        // missing they are asked for here, and advance() checks each frame until they can be
        // attached.
        if (!s.source || !s.clip || s.attached) return;
        if (!canAttach(s.clip)) {
            s.clip->prepare();
            return;
        }
        alSourcei(s.source, AL_BUFFER, ALint(bufferFor(s.clip)));
        s.attached = true;
        // The offset is set before playing so that the sound begins there. A paused voice is
        // played first and then paused, because OpenAL ignores a pause on a source that has not
        // started. A stopped voice keeps its position for play() to apply.
        if (s.state != State::Stopped) {
            alSourcef(s.source, AL_SEC_OFFSET, float(s.position));
            alSourcePlay(s.source);
            if (s.state == State::Paused) alSourcePause(s.source);
        }
    }

    // The device plays this voice itself (else its state is tracked here).
    static bool sounding(const VoiceState& s) { return s.source && s.attached; }

    // The buffer is taken off the source so that it can be deleted later. Clearing source and
    // attached puts the voice back on tracked time.
    void detachSource(VoiceState& s) {
        if (!s.source) return;
        alSourceStop(s.source);
        alSourcei(s.source, AL_BUFFER, 0);
        alDeleteSources(1, &s.source);
        s.source = 0;
        s.attached = false;
    }

    // Needs a nonzero source. A source that has never played is in OpenAL's initial state and
    // counts as Stopped here.
    State alState(const VoiceState& s) const {
        ALint st = AL_STOPPED;
        alGetSourcei(s.source, AL_SOURCE_STATE, &st);
        if (st == AL_PLAYING) return State::Playing;
        if (st == AL_PAUSED) return State::Paused;
        return State::Stopped;
    }
};

AudioDevice::AudioDevice() : impl_(std::make_unique<Impl>()) {}

AudioDevice::~AudioDevice() {
    close();
}

bool AudioDevice::open(bool silent) {
    auto& d = *impl_;
    // The first outcome stands until close(): after open(true), a call of open(false) changes
    // nothing and returns false.
    if (d.opened) return d.live();
    d.opened = true;
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    if (silent) {
        Log::info("audio: headless run, no sound device; running silent");
        return false;
    }
    if (driver && std::strcmp(driver, "dummy") == 0) {
        Log::info("audio: SDL_AUDIODRIVER=dummy, no sound device; running silent");
        return false;
    }
    d.device = alcOpenDevice(nullptr);
    if (d.device) d.context = alcCreateContext(d.device, nullptr);
    // Either step may fail, so only what was made is released. Both pointers are then cleared,
    // because live() goes by context and would otherwise send later calls to a destroyed one.
    if (!d.context || !alcMakeContextCurrent(d.context)) {
        if (d.context) alcDestroyContext(d.context);
        if (d.device) alcCloseDevice(d.device);
        d.context = nullptr;
        d.device = nullptr;
        Log::info("audio: no sound device could be opened; running silent");
        return false;
    }
    const ALCchar* name = alcGetString(d.device, ALC_DEVICE_SPECIFIER);
    Log::info(std::string("audio: playing on '") + (name ? name : "default device") + "'");
    // A master volume set before opening was only stored, so it reaches the listener now.
    alListenerf(AL_GAIN, d.master);
    for (auto& [id, s] : d.voices)
        d.attachSource(s);
    return true;
}

void AudioDevice::close() {
    auto& d = *impl_;
    if (d.live()) {
        for (auto& [id, s] : d.voices) {
            // Keep the voice's place so it goes on silently where it was.
            if (s.state != State::Stopped && s.attached) {
                // Read the place and state before detachSource() deletes the source. A voice that
                // has already run out is stored as Stopped, so it does not start again on tracked
                // time.
                ALfloat at = 0.0f;
                alGetSourcef(s.source, AL_SEC_OFFSET, &at);
                s.position = at;
                s.state = d.alState(s);
            }
            d.detachSource(s);
        }
        // Buffers go after every source has let go of them, and before the context they belong to.
        for (auto& [clip, buffer] : d.buffers)
            alDeleteBuffers(1, &buffer.id);
        d.buffers.clear();
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(d.context);
        alcCloseDevice(d.device);
        d.context = nullptr;
        d.device = nullptr;
    }
    // Also cleared after a silent open, so that the next open() tries again.
    d.opened = false;
}

bool AudioDevice::isSilent() const {
    return !impl_->live();
}

// A voice without a clip gets a source too, which lets setClip() attach a buffer later.
AudioDevice::Voice AudioDevice::createVoice(SoundClipHandle clip) {
    auto& d = *impl_;
    Voice id = d.nextVoice++;
    auto& s = d.voices[id];
    s.clip = std::move(clip);
    if (d.live()) d.attachSource(s);
    return id;
}

// Only the source is freed here. The clip's buffer stays for other voices until the clip itself is
// gone and advance() drops it.
void AudioDevice::destroyVoice(Voice voice) {
    auto& d = *impl_;
    auto* s = d.find(voice);
    if (!s) return;
    if (d.live()) d.detachSource(*s);
    d.voices.erase(voice);
}

bool AudioDevice::exists(Voice voice) const {
    return impl_->find(voice) != nullptr;
}

std::size_t AudioDevice::voiceCount() const {
    return impl_->voices.size();
}

void AudioDevice::setClip(Voice voice, SoundClipHandle clip) {
    auto& d = *impl_;
    auto* s = d.find(voice);
    if (!s) return;
    // Happens even if the same clip is passed again. Loop, volume, pitch and mute carry over to
    // the new clip.
    s->state = State::Stopped;
    s->position = 0.0;
    s->clip = std::move(clip);
    if (s->source) {
        // OpenAL does not let the buffer of a playing source be changed, so it is stopped first.
        // As the state is already Stopped, attachBuffer() will not start the new clip.
        alSourceStop(s->source);
        alSourcei(s->source, AL_BUFFER, 0);
        s->attached = false;
        d.attachBuffer(*s);
    }
}

SoundClipHandle AudioDevice::clip(Voice voice) const {
    auto* s = impl_->find(voice);
    return s ? s->clip : nullptr;
}

void AudioDevice::play(Voice voice) {
    auto* s = impl_->find(voice);
    if (!s || !s->clip) return;
    State before = state(voice);
    // Restarted, or ended on the device since we last looked: either way from the top.
    if (before == State::Playing || (before == State::Stopped && s->state != State::Stopped))
        s->position = 0.0;
    // An offset at the very end would finish at once, so play from the top: with a 2 s clip,
    // setOffset(5) stores 2, and play() starts at 0.
    if (before != State::Paused && !s->loop && s->position >= s->clip->length()) s->position = 0.0;
    s->state = State::Playing;
    // Without an attached buffer the tracked state is enough: advance() counts the time and starts
    // the source when the samples arrive.
    if (!Impl::sounding(*s)) return;
    if (before != State::Paused) {
        // Rewinding puts the source back in its initial state, so the offset set next is where it
        // starts. A paused source skips this and resumes where it was.
        alSourceRewind(s->source);
        if (s->position > 0.0) alSourcef(s->source, AL_SEC_OFFSET, float(s->position));
    }
    alSourcePlay(s->source);
}

void AudioDevice::stop(Voice voice) {
    auto* s = impl_->find(voice);
    if (!s) return;
    s->state = State::Stopped;
    // This also discards an offset set while the voice was stopped.
    s->position = 0.0;
    if (s->source) alSourceStop(s->source);
}

// Asks state() and not the stored field, so a voice that has just ended on the device is not
// marked as paused.
void AudioDevice::pause(Voice voice) {
    auto* s = impl_->find(voice);
    if (!s || state(voice) != State::Playing) return;
    s->state = State::Paused;
    if (s->source) alSourcePause(s->source);
}

AudioDevice::State AudioDevice::state(Voice voice) const {
    auto* s = impl_->find(voice);
    if (!s) return State::Stopped;
    // The device is asked only about voices that were started. Its answer is not stored here;
    // advance() does that when a voice ends.
    if (Impl::sounding(*s) && s->state != State::Stopped) return impl_->alState(*s);
    return s->state;
}

void AudioDevice::setLoop(Voice voice, bool loop) {
    auto* s = impl_->find(voice);
    if (!s) return;
    s->loop = loop;
    if (s->source) alSourcei(s->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

bool AudioDevice::loop(Voice voice) const {
    auto* s = impl_->find(voice);
    return s && s->loop;
}

void AudioDevice::setVolume(Voice voice, float volume) {
    auto* s = impl_->find(voice);
    if (!s) return;
    // NaN is caught first because std::clamp would let it through.
    s->volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    impl_->applyGain(*s);
}

float AudioDevice::volume(Voice voice) const {
    auto* s = impl_->find(voice);
    return s ? s->volume : 1.0f;
}

void AudioDevice::setPitch(Voice voice, float pitch) {
    auto* s = impl_->find(voice);
    if (!s) return;
    // A pitch of 0 is stored as 0, so a tracked voice stands still, while a source gets 0.0001 and
    // moves only 0.36 s in an hour.
    s->pitch = std::isnan(pitch) ? 1.0f : std::clamp(pitch, 0.0f, kMaxPitch);
    if (s->source) alSourcef(s->source, AL_PITCH, std::max(s->pitch, kLowestAlPitch));
}

float AudioDevice::pitch(Voice voice) const {
    auto* s = impl_->find(voice);
    return s ? s->pitch : 1.0f;
}

void AudioDevice::setMute(Voice voice, bool mute) {
    auto* s = impl_->find(voice);
    if (!s) return;
    s->mute = mute;
    impl_->applyGain(*s);
}

bool AudioDevice::mute(Voice voice) const {
    auto* s = impl_->find(voice);
    return s && s->mute;
}

void AudioDevice::setOffset(Voice voice, double seconds) {
    auto* s = impl_->find(voice);
    if (!s || !s->clip) return;
    double length = s->clip->length();
    double at = std::isfinite(seconds) ? std::max(0.0, seconds) : 0.0;
    // For a 2 s clip, 5 s becomes 1 s when looping and 2 s when not. The length check keeps fmod
    // from dividing by zero; negative or non-finite input has already become 0.
    s->position = s->loop && length > 0.0 ? std::fmod(at, length) : std::min(at, length);
    if (Impl::sounding(*s)) alSourcef(s->source, AL_SEC_OFFSET, float(s->position));
}

double AudioDevice::offset(Voice voice) const {
    auto* s = impl_->find(voice);
    if (!s) return 0.0;
    if (Impl::sounding(*s) && s->state != State::Stopped) {
        ALfloat at = 0.0f;
        alGetSourcef(s->source, AL_SEC_OFFSET, &at);
        return at;
    }
    return s->position;
}

void AudioDevice::setMasterVolume(float volume) {
    impl_->master = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    if (impl_->live()) alListenerf(AL_GAIN, impl_->master);
}

float AudioDevice::masterVolume() const {
    return impl_->master;
}

void AudioDevice::advance(double dt) {
    auto& d = *impl_;
    // Written this way round so that NaN is turned away along with zero and negative steps.
    if (!(dt > 0.0)) return;
    d.clock += dt;
    for (auto& [id, s] : d.voices) {
        if (s.source && !s.attached && s.clip && d.canAttach(s.clip)) {
            // Its samples have just been made: the device takes over from where the voice has got to.
            d.attachBuffer(s);
            continue;
        }
        if (Impl::sounding(s)) {
            // The device plays on its own; keep the tracked state in step with it.
            if (s.state == State::Playing && d.alState(s) == State::Stopped) {
                s.state = State::Stopped;
                s.position = 0.0;
            }
            continue;
        }
        if (s.state != State::Playing || !s.clip) continue;
        double length = s.clip->length();
        // Pitch scales the time: a step of 0.1 s at pitch 2 moves 0.2 s through the clip. When
        // looping, 1.9 s plus 0.2 s in a 2 s clip wraps to about 0.1 s.
        s.position += dt * double(s.pitch);
        if (s.loop) {
            if (length > 0.0) s.position = std::fmod(s.position, length);
        } else if (s.position >= length) {
            s.state = State::Stopped;
            s.position = 0.0;
        }
    }
    // Deleting buffers needs the context, so this is skipped when silent.
    if (d.live()) d.dropUnusedBuffers();
}

double AudioDevice::clock() const {
    return impl_->clock;
}

}  // namespace engine
