#include "engine/audio/SoundClip.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

SoundClip::SoundClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples,
                     bool loop)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      channels_(channels),
      format_(Format::Int16),
      loop_(loop),
      int16_(std::move(samples)) {
    check(int16_.size());
}

SoundClip::SoundClip(std::string name, int sampleRate, int channels, std::vector<float> samples, bool loop)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      channels_(channels),
      format_(Format::Float32),
      loop_(loop),
      float_(std::move(samples)) {
    check(float_.size());
}

void SoundClip::check(std::size_t sampleCount) {
    if (channels_ != 1 && channels_ != 2)
        throw std::invalid_argument("sound clip '" + name_ + "': channels must be 1 or 2");
    if (sampleRate_ <= 0) throw std::invalid_argument("sound clip '" + name_ + "': sample rate must be > 0");
    if (sampleCount % std::size_t(channels_) != 0)
        throw std::invalid_argument("sound clip '" + name_ +
                                    "': sample count is not a whole number of frames");
    frames_ = sampleCount / std::size_t(channels_);
}

std::shared_ptr<const SoundClip> SoundClip::silent(std::string name, double seconds, bool loop) {
    auto frames = std::size_t(std::max(0.0, seconds) * kDefaultSampleRate + 0.5);
    return std::make_shared<const SoundClip>(std::move(name), kDefaultSampleRate, 1,
                                             std::vector<std::int16_t>(std::max<std::size_t>(frames, 1), 0),
                                             loop);
}

float SoundClip::sample(std::size_t frame, int channel) const {
    std::size_t i = frame * std::size_t(channels_) + std::size_t(channel);
    if (format_ == Format::Int16) return float(int16_[i]) / 32768.0f;
    return float_[i];
}

std::vector<std::int16_t> SoundClip::toInt16() const {
    if (format_ == Format::Int16) return int16_;
    std::vector<std::int16_t> out(float_.size());
    for (std::size_t i = 0; i < float_.size(); ++i)
        out[i] = std::int16_t(std::lround(std::clamp(float_[i], -1.0f, 1.0f) * 32767.0f));
    return out;
}

}  // namespace engine
