/*
 * Holds the one AudioDevice and the one SoundLibrary in a function-local static and makes each on
 * first use. Asking for the device also registers a clock with Runtime, whose endFrame() passes
 * the unscaled frame time to advance().
 */
#include "engine/audio/Audio.hpp"

#include <memory>

#include "engine/core/FrameSystem.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"

namespace engine {

namespace {
class AudioClock : public FrameSystem {
public:
    void endFrame() override { Audio::device().advance(Time::unscaledDeltaTime()); }
};

struct State {
    std::unique_ptr<AudioDevice> device;
    std::unique_ptr<SoundLibrary> library;
    AudioClock clock;
    bool registered = false;
};
State& st() {
    static State s;
    return s;
}
}  // namespace

AudioDevice& Audio::device() {
    if (!st().device) st().device = std::make_unique<AudioDevice>();
    ensureFrameSystem();
    return *st().device;
}

SoundLibrary& Audio::library() {
    if (!st().library) st().library = std::make_unique<SoundLibrary>();
    return *st().library;
}

bool Audio::open(bool silent) { return device().open(silent); }

void Audio::ensureFrameSystem() {
    if (st().registered) return;
    st().registered = true;
    Runtime::addSystem(&st().clock);
}

// The clock is unregistered before the device goes, because its endFrame() calls device(), which
// would make a new one. The library is kept.
void Audio::reset() {
    if (st().registered) Runtime::removeSystem(&st().clock);
    st().registered = false;
    st().device.reset();
}

}  // namespace engine
