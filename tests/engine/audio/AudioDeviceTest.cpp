/*
 * Checks the audio device's voices while it is unopened, opened silent, and playing through OpenAL
 * Soft's null output. Without a real output the tests move time themselves with advance(), so
 * offsets and end times can be compared closely. The OpenAL tests run against the real clock and
 * poll with a deadline instead. Log and environment are shared by the whole process, so tests that
 * depend on them set them before opening a device.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "engine/audio/AudioDevice.hpp"
#include "engine/core/Log.hpp"

using engine::AudioDevice;
using engine::Log;
using engine::SoundClip;
using engine::SoundClipHandle;
using State = engine::AudioDevice::State;

namespace {

// At 1000 samples a second the clip lasts as long as asked: 0.5 gives 500 samples.
SoundClipHandle clipOf(double seconds) {
    return std::make_shared<const SoundClip>(
        "tone", 1000, 1, std::vector<std::int16_t>(std::size_t(seconds * 1000), 100), false);
}

int infoLines(const char* text) {
    int n = 0;
    for (const auto& e : Log::entries())
        n += e.level == Log::Level::Info && e.text.find(text) != std::string::npos;
    return n;
}

// Steps like a game loop, the last step cut to fit: 0.04 s is two steps of 1/60 and one of about
// 0.0067. The 1e-9 keeps rounding in t from adding a tiny extra step.
void advanceBy(AudioDevice& device, double seconds, double step = 1.0 / 60.0) {
    for (double t = 0.0; t + 1e-9 < seconds; t += step)
        device.advance(std::min(step, seconds - t));
}

}  // namespace

TEST(AudioDevice, RunsSilentAndSaysSoOnce) {
    Log::setEcho(false);
    Log::clear();
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioDevice device;
    EXPECT_FALSE(device.open());
    EXPECT_FALSE(device.open());
    EXPECT_TRUE(device.isSilent());
    EXPECT_EQ(infoLines("running silent"), 1);
    // Counts entries of every level, so the notice came without a warning or error beside it.
    EXPECT_EQ(Log::entries().size(), 1u);

    AudioDevice headless;
    Log::clear();
    ::unsetenv("SDL_AUDIODRIVER");
    // The argument alone must keep the device silent, as the dummy driver setting is gone by now.
    EXPECT_FALSE(headless.open(true));
    EXPECT_EQ(infoLines("running silent"), 1);
}

TEST(AudioDevice, SilentVoicePlaysForLengthOverPitch) {
    struct Case {
        double length;
        float pitch;
        double playsFor;
    };
    for (const Case& c :
         {Case{1.0, 1.0f, 1.0}, Case{1.0, 2.0f, 0.5}, Case{0.5, 0.5f, 1.0}, Case{2.0, 4.0f, 0.5}}) {
        AudioDevice device;
        device.open(true);
        auto v = device.createVoice(clipOf(c.length));
        device.setPitch(v, c.pitch);
        device.play(v);
        EXPECT_TRUE(device.isPlaying(v));
        // Offsets count seconds of the clip, not elapsed time. For 2 s at pitch 4, 0.49 s of play
        // reaches 1.96; the next 0.015 s passes the end, which stops the voice and rewinds it to
        // 0.
        device.advance(c.playsFor * 0.98);
        EXPECT_TRUE(device.isPlaying(v)) << c.length << " s at pitch " << c.pitch;
        EXPECT_NEAR(device.offset(v), c.playsFor * 0.98 * c.pitch, 1e-9);
        device.advance(c.playsFor * 0.03);
        EXPECT_FALSE(device.isPlaying(v)) << c.length << " s at pitch " << c.pitch;
        EXPECT_EQ(device.state(v), State::Stopped);
        EXPECT_DOUBLE_EQ(device.offset(v), 0.0);
    }
}

TEST(AudioDevice, LoopKeepsPlayingAndWraps) {
    AudioDevice device;  // never opened: tracked state only
    auto v = device.createVoice(clipOf(1.0));
    device.setLoop(v, true);
    device.play(v);
    advanceBy(device, 10.25);
    EXPECT_TRUE(device.isPlaying(v));
    // Ten full laps and a quarter: the offset wraps to 0.25 while the clock keeps the whole 10.25.
    EXPECT_NEAR(device.offset(v), 0.25, 1e-6);
    EXPECT_NEAR(device.clock(), 10.25, 1e-9);
    // Turning the loop off lets it run out at the end of the current lap.
    device.setLoop(v, false);
    // From 0.25 this reaches 0.95, still inside the lap; the next 0.1 passes the end.
    device.advance(0.7);
    EXPECT_TRUE(device.isPlaying(v));
    device.advance(0.1);
    EXPECT_FALSE(device.isPlaying(v));
}

TEST(AudioDevice, StopPauseResumeAndOffset) {
    AudioDevice device;
    device.open(true);
    auto v = device.createVoice(clipOf(2.0));
    device.play(v);
    device.advance(0.5);
    device.pause(v);
    EXPECT_EQ(device.state(v), State::Paused);
    EXPECT_FALSE(device.isPlaying(v));
    device.advance(5.0);
    EXPECT_NEAR(device.offset(v), 0.5, 1e-9);
    device.play(v);  // resumes
    device.advance(0.5);
    EXPECT_NEAR(device.offset(v), 1.0, 1e-9);
    // The voice is playing now, not paused, so the same call goes back to 0 instead of continuing.
    device.play(v);  // restarts
    EXPECT_DOUBLE_EQ(device.offset(v), 0.0);
    device.stop(v);
    EXPECT_FALSE(device.isPlaying(v));
    EXPECT_DOUBLE_EQ(device.offset(v), 0.0);
    // An offset set while stopped is where the next play starts.
    device.setOffset(v, 1.5);
    device.play(v);
    // 1.5 + 0.4 = 1.9 is short of the 2 s end; 0.2 more passes it.
    device.advance(0.4);
    EXPECT_TRUE(device.isPlaying(v));
    device.advance(0.2);
    EXPECT_FALSE(device.isPlaying(v));
    // Pausing a stopped voice does nothing.
    device.pause(v);
    EXPECT_EQ(device.state(v), State::Stopped);
}

TEST(AudioDevice, VoiceSettingsAreKeptAndClamped) {
    AudioDevice device;
    device.open(true);
    auto v = device.createVoice();
    EXPECT_FALSE(device.clip(v));
    device.play(v);  // no clip: nothing to play
    EXPECT_FALSE(device.isPlaying(v));
    EXPECT_FLOAT_EQ(device.volume(v), 1.0f);
    EXPECT_FLOAT_EQ(device.pitch(v), 1.0f);
    // Volume is held to 0..1, so 1.7 reads back as 1 and -0.3 as 0. A negative pitch becomes 0.
    device.setVolume(v, 1.7f);
    EXPECT_FLOAT_EQ(device.volume(v), 1.0f);
    device.setVolume(v, -0.3f);
    EXPECT_FLOAT_EQ(device.volume(v), 0.0f);
    device.setVolume(v, 0.4f);
    device.setPitch(v, -2.0f);
    EXPECT_FLOAT_EQ(device.pitch(v), 0.0f);
    device.setPitch(v, 1.5f);
    device.setMute(v, true);
    device.setLoop(v, true);
    // Read after muting and looping, to show that neither changes the stored volume or pitch.
    EXPECT_FLOAT_EQ(device.volume(v), 0.4f);
    EXPECT_FLOAT_EQ(device.pitch(v), 1.5f);
    EXPECT_TRUE(device.mute(v));
    EXPECT_TRUE(device.loop(v));
    device.setMasterVolume(0.5f);
    EXPECT_FLOAT_EQ(device.masterVolume(), 0.5f);

    // A muted voice still plays (unheard); changing the clip stops it.
    device.setClip(v, clipOf(1.0));
    device.play(v);
    device.advance(0.1);
    EXPECT_TRUE(device.isPlaying(v));
    device.setClip(v, clipOf(0.5));
    EXPECT_FALSE(device.isPlaying(v));
    EXPECT_NEAR(device.clip(v)->length(), 0.5, 1e-9);
}

TEST(AudioDevice, UnknownAndDestroyedVoicesAreHarmless) {
    AudioDevice device;
    device.open(true);
    auto v = device.createVoice(clipOf(1.0));
    auto w = device.createVoice(clipOf(1.0));
    EXPECT_NE(v, w);
    EXPECT_NE(v, AudioDevice::kNoVoice);
    EXPECT_EQ(device.voiceCount(), 2u);
    device.destroyVoice(v);
    EXPECT_FALSE(device.exists(v));
    EXPECT_EQ(device.voiceCount(), 1u);
    // A destroyed voice, the reserved "none" value and a number with no voice behind it. Setters
    // must leave no trace: volume reads the default 1.0, not the 0.2 just set.
    for (auto gone : {v, AudioDevice::kNoVoice, AudioDevice::Voice(999)}) {
        device.play(gone);
        device.setVolume(gone, 0.2f);
        device.setOffset(gone, 0.5);
        EXPECT_FALSE(device.isPlaying(gone));
        EXPECT_FLOAT_EQ(device.volume(gone), 1.0f);
        EXPECT_DOUBLE_EQ(device.offset(gone), 0.0);
        EXPECT_FALSE(device.clip(gone));
        device.destroyVoice(gone);
    }
    // None of the calls above may touch the voice that still exists.
    EXPECT_TRUE(device.exists(w));
}

// The OpenAL path, on OpenAL Soft's null output (no sound card needed). Skipped where that backend is
// missing.
TEST(AudioDevice, PlaysThroughOpenAl) {
    Log::setEcho(false);
    ::unsetenv("SDL_AUDIODRIVER");
    ::setenv("ALSOFT_DRIVERS", "null", 1);
    AudioDevice device;
    // Looped, so it is still playing for the check after close() however long the test takes.
    auto early = device.createVoice(clipOf(30.0));
    device.setLoop(early, true);
    device.play(early);
    if (!device.open()) GTEST_SKIP() << "no OpenAL null backend here";
    EXPECT_FALSE(device.isSilent());
    EXPECT_TRUE(device.isPlaying(early)) << "a voice made before open() sounds once the device is there";

    auto v = device.createVoice(clipOf(0.2));
    device.setVolume(v, 0.5f);
    device.setPitch(v, 2.0f);
    device.play(v);
    EXPECT_TRUE(device.isPlaying(v));
    EXPECT_FLOAT_EQ(device.volume(v), 0.5f);
    // The device plays in real time: 0.2 s at double speed is over well within two seconds.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // Sleeping lets the real clock run and advance() lets the device catch up; the deadline turns
    // a voice that never ends into a failure instead of a hang.
    while (device.isPlaying(v) && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        device.advance(0.01);
    }
    EXPECT_FALSE(device.isPlaying(v));
    device.play(v);
    device.pause(v);
    EXPECT_EQ(device.state(v), State::Paused);
    device.stop(v);
    EXPECT_EQ(device.state(v), State::Stopped);

    device.close();
    EXPECT_TRUE(device.isSilent());
    EXPECT_TRUE(device.isPlaying(early)) << "closing the device leaves voices going on silently";
}

// The device's buffer is the only copy of a made clip's samples; the clip makes them again when they are
// needed once more (the device opened again).
TEST(AudioDevice, HoldsTheOnlyCopyOfAMadeClipsSamples) {
    Log::setEcho(false);
    ::unsetenv("SDL_AUDIODRIVER");
    ::setenv("ALSOFT_DRIVERS", "null", 1);
    std::atomic<int> runs{0};
    // The function makes the samples on demand and counts its runs; the counter is atomic so that
    // it holds whichever thread calls it.
    auto clip = std::make_shared<const SoundClip>("made", 1000, 1, 500, true, [&runs] {
        ++runs;
        return std::vector<std::int16_t>(500, 100);
    });
    AudioDevice device;
    if (!device.open()) GTEST_SKIP() << "no OpenAL null backend here";
    auto v = device.createVoice(clip);
    device.setLoop(v, true);
    device.play(v);
    // Waits until the samples were made the given number of times and the clip has let go of them.
    // It gives up after five seconds without failing; the expectations that follow decide.
    auto waitFor = [&](int made) {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while ((runs < made || clip->ready()) && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            device.advance(0.005);
        }
    };
    waitFor(1);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(clip->ready()) << "handed to the device, the clip keeps no copy";
    EXPECT_TRUE(device.isPlaying(v));
    auto w = device.createVoice(clip);
    device.play(w);
    EXPECT_TRUE(device.isPlaying(w));
    EXPECT_EQ(runs, 1) << "a second voice shares the buffer";

    // Closing loses the device's buffer, so opening again needs a second run, while the looping
    // voice carries on.
    device.close();
    EXPECT_TRUE(device.open());
    waitFor(2);
    EXPECT_EQ(runs, 2) << "opened again, the device asks for the samples again";
    EXPECT_TRUE(device.isPlaying(v));
    // Comes after the last check of runs, since the clip kept no copy and making the samples again
    // would raise the count.
    EXPECT_EQ(clip->int16Samples(), std::vector<std::int16_t>(500, 100));
}
