/*
 * Holds PCM samples, or a job that makes them later, and answers sample requests in both cases.
 * prepare queues the job for a worker, while int16Samples goes through await, which waits for a
 * run in progress or does the run on the calling thread. Both routes meet in Pending::run, where
 * the state under the mutex lets one thread at a time do the work. releaseSamples puts a finished
 * clip back to its starting state, so the next request runs the job again.
 */
#include "engine/audio/SoundClip.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <stdexcept>

#include "engine/audio/ClipWorkers.hpp"

namespace engine {

// The state goes Idle, Queued, Running, Done; Queued is skipped when await gets there first, and
// releaseSamples leads from Done back to Idle. Clip and posted job share ownership, so this lives
// until both have let go.
struct SoundClip::Pending {
    enum class State { Idle, Queued, Running, Done };
    std::mutex mutex;
    std::condition_variable done;
    State state = State::Idle;
    SampleJob job;  // kept after a run: released samples are made again by it
    std::size_t sampleCount = 0;
    std::vector<std::int16_t> samples;  // fixed once Done
    std::atomic<bool> finished{false};  // Done, readable without the lock

    // Makes the samples unless someone else is at it or has done it.
    void run() {
        SampleJob make;
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (state == State::Running || state == State::Done) return;
            state = State::Running;
            // Copied, so that the job runs without the lock held and is still there for a later
            // run.
            make = job;
        }
        std::vector<std::int16_t> out;
        try {
            out = make();
        } catch (...) {
            // A job that fails leaves silence rather than a clip that never becomes ready.
            out.clear();
        }
        // Forces the size promised by frames() and channels(), so an index within that shape is
        // valid even after a failed job.
        out.resize(sampleCount, 0);
        {
            std::lock_guard<std::mutex> lock(mutex);
            samples = std::move(out);
            state = State::Done;
            finished.store(true, std::memory_order_release);
        }
        done.notify_all();
    }
};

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

SoundClip::SoundClip(std::string name, int sampleRate, int channels, std::size_t frames, bool loop,
                     SampleJob make)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      channels_(channels),
      format_(Format::Int16),
      loop_(loop),
      pending_(std::make_shared<Pending>()) {
    // max keeps a negative channel count from turning into a huge size; check then throws for it
    // before anything is stored in pending_.
    check(frames * std::size_t(std::max(channels, 1)));
    pending_->sampleCount = frames * std::size_t(channels);
    pending_->job = std::move(make);
}

SoundClip::~SoundClip() = default;

bool SoundClip::ready() const {
    return !pending_ || pending_->finished.load(std::memory_order_acquire);
}

void SoundClip::prepare() const {
    if (!pending_) return;
    {
        std::lock_guard<std::mutex> lock(pending_->mutex);
        if (pending_->state != Pending::State::Idle) return;
        // Set before posting, so a second prepare returns above and the job is queued once.
        pending_->state = Pending::State::Queued;
    }
    // The worker holds the job's state only, not the clip: a clip dropped meanwhile costs one run at most.
    ClipWorkers::post([p = pending_] { p->run(); });
}

void SoundClip::await() const {
    Pending& p = *pending_;
    if (p.finished.load(std::memory_order_acquire)) return;
    {
        std::unique_lock<std::mutex> lock(p.mutex);
        if (p.state == Pending::State::Running)
            p.done.wait(lock, [&] { return p.state == Pending::State::Done; });
        if (p.state == Pending::State::Done) return;
    }
    // Not begun (or only queued): make it here rather than wait behind other jobs.
    p.run();
    // run returns at once if another thread started between the unlock above and the call, so Done
    // still has to be waited for.
    std::unique_lock<std::mutex> lock(p.mutex);
    p.done.wait(lock, [&] { return p.state == Pending::State::Done; });
}

const std::vector<std::int16_t>& SoundClip::int16Samples() const {
    if (!pending_) return int16_;
    await();
    return pending_->samples;
}

void SoundClip::check(std::size_t sampleCount) {
    // Tested first because the count is divided by channels_ further down.
    if (channels_ != 1 && channels_ != 2)
        throw std::invalid_argument("sound clip '" + name_ + "': channels must be 1 or 2");
    if (sampleRate_ <= 0) throw std::invalid_argument("sound clip '" + name_ + "': sample rate must be > 0");
    if (sampleCount % std::size_t(channels_) != 0)
        throw std::invalid_argument("sound clip '" + name_ +
                                    "': sample count is not a whole number of frames");
    frames_ = sampleCount / std::size_t(channels_);
}

std::shared_ptr<const SoundClip> SoundClip::silent(std::string name, double seconds, bool loop) {
    // Rounds to the nearest frame: 0.1 s gives 4410. Zero or negative seconds still give a clip of
    // one frame.
    auto frames = std::size_t(std::max(0.0, seconds) * kDefaultSampleRate + 0.5);
    return std::make_shared<const SoundClip>(std::move(name), kDefaultSampleRate, 1,
                                             std::vector<std::int16_t>(std::max<std::size_t>(frames, 1), 0),
                                             loop);
}

float SoundClip::sample(std::size_t frame, int channel) const {
    std::size_t i = frame * std::size_t(channels_) + std::size_t(channel);
    // Dividing by 32768 maps -32768 to exactly -1, while 32767 stays just below 1.
    if (format_ == Format::Int16) return float(int16Samples()[i]) / 32768.0f;
    return float_[i];
}

void SoundClip::releaseSamples() const {
    if (!pending_) return;
    // Declared before the lock, so it is destroyed after the unlock and the memory is freed
    // without holding up other threads.
    std::vector<std::int16_t> gone;
    std::lock_guard<std::mutex> lock(pending_->mutex);
    if (pending_->state != Pending::State::Done) return;
    gone.swap(pending_->samples);
    pending_->state = Pending::State::Idle;
    pending_->finished.store(false, std::memory_order_release);
}

std::vector<std::int16_t> SoundClip::toInt16() const {
    if (format_ == Format::Int16) return int16Samples();
    std::vector<std::int16_t> out(float_.size());
    // Clamping comes before scaling so the result fits 16 bits: 1.0 gives 32767, -1.0 gives -32767
    // and 0.5 rounds to 16384.
    for (std::size_t i = 0; i < float_.size(); ++i)
        out[i] = std::int16_t(std::lround(std::clamp(float_[i], -1.0f, 1.0f) * 32767.0f));
    return out;
}

}  // namespace engine
