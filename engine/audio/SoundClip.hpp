#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A piece of PCM audio: interleaved frames, mono or stereo, 16-bit integer or 32-bit float samples.
// Clips are immutable once made and shared by handle (SoundClipHandle). A clip may also be made before its
// samples: its shape (rate, channels, frames, loop) is known at once and the samples come from a job that
// runs on a worker after prepare(), or on the first thread that needs them, whichever comes first.
class SoundClip {
  public:
    enum class Format { Int16, Float32 };
    static constexpr int kDefaultSampleRate = 44100;

    // Throws std::invalid_argument for a channel count other than 1 or 2, a sample rate <= 0, or a sample
    // count that is not a whole number of frames.
    SoundClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples, bool loop);
    SoundClip(std::string name, int sampleRate, int channels, std::vector<float> samples, bool loop);

    // A 16-bit clip whose samples `make` gives later (frames * channels of them; a shorter or longer
    // result is cut or padded with silence). Throws as the constructors above.
    using SampleJob = std::function<std::vector<std::int16_t>()>;
    SoundClip(std::string name, int sampleRate, int channels, std::size_t frames, bool loop, SampleJob make);
    ~SoundClip();

    // A short silent mono clip (usually 0.1 s) that stands in for a clip that could not be made.
    static std::shared_ptr<const SoundClip> silent(std::string name, double seconds = 0.1, bool loop = false);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    Format format() const { return format_; }
    std::size_t frames() const { return frames_; }
    // Seconds.
    double length() const { return double(frames_) / double(sampleRate_); }
    // A hint: the clip was made so that its end joins its start without a click.
    bool loop() const { return loop_; }

    // True once the samples exist; never waits.
    bool ready() const;
    // Starts making the samples on a worker thread if nobody has yet; never waits.
    void prepare() const;

    // The sample accessors below wait for the samples (or make them on this thread).
    // One sample in -1..1.
    float sample(std::size_t frame, int channel) const;
    // The raw interleaved samples; only the vector of the clip's format holds data.
    const std::vector<std::int16_t>& int16Samples() const;
    const std::vector<float>& floatSamples() const { return float_; }
    // The interleaved samples as 16-bit integers whatever the format (floats are clamped to -1..1).
    std::vector<std::int16_t> toInt16() const;

    // Frees the samples of a clip made by a job once someone else holds a copy (the sound device does):
    // they are made again, by the same job, when next asked for, and ready() is false until then. Clips
    // made with their samples keep them. The caller must hold no reference from int16Samples().
    void releaseSamples() const;

  private:
    struct Pending;
    void check(std::size_t sampleCount);
    void await() const;

    std::string name_;
    int sampleRate_;
    int channels_;
    Format format_;
    std::size_t frames_ = 0;
    bool loop_;
    std::vector<std::int16_t> int16_;
    std::vector<float> float_;
    std::shared_ptr<Pending> pending_;  // null once the samples are in (or for a clip made with them)
};

using SoundClipHandle = std::shared_ptr<const SoundClip>;

}  // namespace engine
