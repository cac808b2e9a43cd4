/*
 * Drives a truck's engine loop and horn through small scenes built from JSON text and checks what
 * reaches the sound sources. The audio manager owns the engine source, while the truck brings its
 * own clip, a rigid body and a horn child. The fixture loads both, takes pointers to the truck's
 * components and then steps frames of 1/60 s, on which the expected fade steps depend. The tests
 * cover pitch against motion, fades on real time, scenes that stay silent, the change from one
 * truck to the next, and the horn giving way to the air brake.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/audio/SoundSource.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/RigidBody.hpp"
#include "engine/scene/FieldCodec.hpp"
#include "game/core/AudioManager.hpp"
#include "game/vehicle/OffroadCarController.hpp"
#include "game/vehicle/TruckAudio.hpp"
#include "game/vehicle/VehicleHorn.hpp"
#include "tests/support/GameTest.hpp"

namespace {

using engine::Json;
using game::TruckAudio;

// The persistent audio manager with its engine source at 0.7, and a wheel-less truck floating free so
// that a test sets its velocity directly.
Json audioManager() {
    // The source starts with the clip engine_truck0 so that a test can see the truck put its own
    // clip there. Its volume of 0.7 is the level that fades rise to and that a stopped source gets
    // back.
    return Json::parse(R"({"name": "Audio",
        "components": [{"type": "AudioManager", "engineSource": "Audio/Engine"}],
        "children": [{"name": "Engine",
                      "components": [{"type": "SoundSource", "clip": "engine_truck0", "loop": true,
                                      "volume": 0.7}]}]})");
}

// Builds one truck; the keys of the argument are laid over the TruckAudio entry, so a test names
// just the fields it changes.
Json truck(const Json& audio = Json::object()) {
    Json a = {{"type", "TruckAudio"}, {"EngineSound", "engine_truck3"}};
    // An existing key is replaced and a new one added: passing EngineSound would override
    // engine_truck3, while PitchMin is simply appended.
    for (auto it = audio.begin(); it != audio.end(); ++it)
        a[it.key()] = it.value();
    return {{"name", "Truck"},
            {"components",
             {{{"type", "RigidBody"}, {"mass", 1500}, {"useGravity", false}},
              {{"type", "OffroadCarController"}, {"MaxSpeed", 20}},
              a,
              {{"type", "VehicleHorn"},
               {"hornSource", "Truck/Horn"},
               {"horn", "horn0"},
               {"airBrake", "air_brake"}}}},
            {"children",
             {{{"name", "Horn"}, {"components", {{{"type", "SoundSource"}}}}},
              {{"name", "Body"}, {"components", {{{"type", "BoxCollider"}, {"size", {1.8f, 1, 4}}}}}}}}};
}

std::string sceneText(const Json& objects) {
    return Json{{"objects", objects}}.dump();
}

// Holds pointers into the loaded scene. They belong to one truck, so they must be taken again
// after each load that replaces it.
class TruckAudioTest : public testsupport::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        runner.setFrameTime(1.0f / 60.0f);
    }
    void loadTrack(const Json& audio = Json::object(), const std::string& scene = "track1") {
        load(sceneText({audioManager(), truck(audio)}), scene);
        // The pointers are taken before the first frame, so by the time a test starts the truck
        // has already run one frame of its audio.
        grab();
        runner.step();
    }
    void grab() {
        audio = find("Truck")->getComponent<TruckAudio>();
        body = find("Truck")->getComponent<engine::RigidBody>();
        controller = find("Truck")->getComponent<game::OffroadCarController>();
    }
    engine::SoundSource& engine() const {
        // Looks the source up on each call through the singleton, so it also works after a scene
        // change that leaves the test's truck pointers behind.
        return *game::SingletonComponent<game::AudioManager>::Instance()->engineSource;
    }
    // Sets the velocity again before each frame, so that whatever the controller or physics did to
    // it in the last frame does not add up.
    void stepAt(engine::Vector3 velocity, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            body->setVelocity(velocity);
            runner.step();
        }
    }

    TruckAudio* audio = nullptr;
    engine::RigidBody* body = nullptr;
    game::OffroadCarController* controller = nullptr;
};

TEST_F(TruckAudioTest, PitchFollowsRpmForwardAndSpeedOtherwiseWithinTheDeviceRange) {
    loadTrack();
    EXPECT_EQ(controller->truckAudio(), audio);
    EXPECT_EQ(engine().clip()->name(), "engine_truck3") << "the truck's own clip goes on the engine source";

    stepAt({0, 0, 0}, 3);
    EXPECT_FLOAT_EQ(engine().pitch(), 1.0f) << "standing: PitchMin";
    // Moving forward: a tenth of the way from 1 to rpm 1250 / 3000 per frame.
    stepAt({0, 0, 0.01f});
    // One frame covers a tenth of the gap: 1 + 0.1 * (1250 / 3000 - 1) = 0.9417.
    EXPECT_NEAR(audio->currentPitch(), 0.9417f, 1e-3f);
    // Each frame leaves 0.9 of the gap, so after 200 frames nothing measurable is left of it.
    stepAt({0, 0, 0.01f}, 200);
    EXPECT_NEAR(engine().pitch(), 1250.0f / 3000.0f, 0.01f);

    struct Case {
        engine::Vector3 velocity;
        float pitch;
        const char* what;
    } cases[] = {
        {{0, 0, -1.5f}, 3.5f, "rolling back at 1.5 m/s: half way from PitchMin to PitchMax"},
        {{0, 0, -6.0f},
         TruckAudio::kHighestPitch,
         "rolling back fast: no more than PitchMax, then the ceiling"},
        {{0, -30.0f, 0}, TruckAudio::kHighestPitch, "falling"},
    };
    // Each case gets a single frame and a tight tolerance: outside forward driving the pitch is
    // set at once, without the easing seen above. The falling case has no forward speed at all, so
    // it shows that the whole speed counts.
    for (const Case& c : cases) {
        stepAt(c.velocity);
        EXPECT_NEAR(engine().pitch(), c.pitch, 1e-4f) << c.what;
    }

    // A truck whose own range stays inside the ceiling keeps PitchMax when backing up fast.
    loadTrack({{"PitchMin", 0.4f}, {"PitchMax", 0.9f}, {"pitchMultiplier", 1.5f}});
    // The multiplier is applied after the range: 0.9 * 1.5 = 1.35 when backing up fast, and 0.4 *
    // 1.5 = 0.6 when standing.
    stepAt({0, 0, -9.0f});
    EXPECT_NEAR(engine().pitch(), 1.35f, 1e-4f);
    stepAt({0, 0, 0});
    EXPECT_NEAR(engine().pitch(), 0.6f, 1e-4f);
}

TEST_F(TruckAudioTest, StartingAndStoppingFadeWithoutAJumpAlsoWhilePaused) {
    loadTrack();
    // The loop starts silent and rises to the source's own volume, a small step at a time.
    float last = engine().volume();
    EXPECT_TRUE(engine().isPlaying());
    // One frame has already run in loadTrack, so the volume may have left 0 but must still be near
    // it.
    EXPECT_LT(last, 0.15f);
    // The largest change allowed in one frame: the full 0.7 spread evenly over kFadeSeconds, taken
    // for 1/60 s, plus a little for rounding.
    const float maxStep = 0.7f * (1.0f / 60.0f) / TruckAudio::kFadeSeconds + 1e-4f;
    // 30 frames are half a second, by which time the fade-in has to be complete.
    for (int i = 0; i < 30; ++i) {
        runner.step();
        EXPECT_LE(std::abs(engine().volume() - last), maxStep) << "frame " << i;
        last = engine().volume();
    }
    EXPECT_FLOAT_EQ(engine().volume(), 0.7f);

    // Pausing: the time scale is nearly 0, the fade-out still runs on real time, then the source stops
    // with its volume back for the next start.
    engine::Time::setTimeScale(1e-6f);
    audio->StopAudio();
    EXPECT_TRUE(engine().isPlaying());
    for (int i = 0; i < 30 && engine().isPlaying(); ++i) {
        runner.step();
        // On the frame where the source stops, its volume jumps back to 0.7. Leaving before the
        // comparison keeps that jump out of the step check and leaves the last audible volume in
        // `last`.
        if (!engine().isPlaying()) break;
        EXPECT_LE(std::abs(engine().volume() - last), maxStep) << "frame " << i;
        last = engine().volume();
    }
    // One step or less above zero means the fade ran to its end before the stop.
    EXPECT_LE(last, maxStep) << "it stops only once silent";
    EXPECT_FALSE(engine().isPlaying());
    EXPECT_FLOAT_EQ(engine().volume(), 0.7f);

    // Resuming, and stopping again half way up: the fade turns round where it stands.
    audio->StartAudio();
    EXPECT_TRUE(engine().isPlaying());
    EXPECT_FLOAT_EQ(engine().volume(), 0.0f);
    // The time scale is still nearly 0 here, so this fade-in shows that starting runs on real time
    // too.
    runner.step(3);
    const float partWay = engine().volume();
    EXPECT_GT(partWay, 0.0f);
    EXPECT_LT(partWay, 0.7f);
    audio->StopAudio();
    runner.step();
    // The volume drops from where it stood: a fade-out that began at the full 0.7 would be louder
    // than partWay after one frame.
    EXPECT_LT(engine().volume(), partWay);
    runner.step(20);
    EXPECT_FALSE(engine().isPlaying());
    EXPECT_FLOAT_EQ(engine().volume(), 0.7f);

    // Stopping a loop that does not play just stops.
    audio->StopAudio();
    EXPECT_FALSE(engine().isPlaying());
}

TEST_F(TruckAudioTest, GarageScenesGetNoEngineSound) {
    struct Case {
        const char* scene;
        const char* garageName;
        bool sounds;
    } cases[] = {
        {"Garage", "Garage", false}, {"MyGarageYard", "Garage", false}, {"menu", "menu", false},
        {"garage", "Garage", true},  {"track1", "menu", true},
    };
    // The scene name has to contain the garage name, with case counting: MyGarageYard contains
    // Garage and is silent, garage does not and sounds. The last case shows that menu is silent
    // because of the field's value, not as a fixed name.
    for (const Case& c : cases) {
        loadTrack({{"garageSceneName", c.garageName}}, c.scene);
        runner.step(2);
        EXPECT_EQ(engine().isPlaying(), c.sounds) << c.scene;
        EXPECT_EQ(audio->enabled(), c.sounds) << c.scene;
        // Rolling back at 1.5 m/s would set a pitch of 3.5 in one frame, so a value still at 0
        // shows that no update ran.
        stepAt({0, 0, -1.5f});
        if (!c.sounds) {
            EXPECT_FLOAT_EQ(audio->currentPitch(), 0.0f) << "no pitch updates in " << c.scene;
        }
    }
}

TEST_F(TruckAudioTest, TheLoopGoesWithItsTruckButNotWithAnOlderOne) {
    loadTrack();
    runner.step(10);
    ASSERT_TRUE(engine().isPlaying());
    // The next scene brings its own truck: the old one going away leaves the new loop alone.
    ASSERT_TRUE(runner.loadSceneFromText(sceneText(Json::array({truck()})), "track1"));
    // Ten frames give the old truck's removal time to do harm: both trucks share one source, and a
    // stop from the old one would silence the new loop.
    runner.step(10);
    EXPECT_TRUE(engine().isPlaying());
    // A scene without a truck: the loop stops with the truck instead of droning on.
    ASSERT_TRUE(runner.loadSceneFromText(sceneText(Json::array({{{"name", "Nothing"}}})), "loader"));
    runner.step();
    EXPECT_FALSE(engine().isPlaying());
}

TEST_F(TruckAudioTest, HornPlaysOnceAndTheAirBrakeCutsItOff) {
    loadTrack();
    auto* horn = find("Truck")->getComponent<game::VehicleHorn>();
    auto& source = *find("Truck/Horn")->getComponent<engine::SoundSource>();
    horn->HornOn();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.clip()->name(), "horn0");
    // Releasing the horn replaces its clip even though it is still sounding, whereas HornOn below
    // leaves a sounding source alone.
    horn->HornOff();
    EXPECT_EQ(source.clip()->name(), "air_brake");
    EXPECT_TRUE(source.isPlaying());
    horn->HornOn();
    EXPECT_EQ(source.clip()->name(), "air_brake") << "a sounding source is not interrupted by the horn";
    horn->HornOff();
    EXPECT_TRUE(source.isPlaying());
    // Neither clip loops, so three seconds let the air brake run out. The horn can then take the
    // source again.
    runner.stepSeconds(3.0f);
    ASSERT_FALSE(source.isPlaying());
    horn->HornOn();
    EXPECT_EQ(source.clip()->name(), "horn0");
}

}  // namespace
