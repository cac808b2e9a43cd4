/*
 * Checks the moving props, cameras, road measurement and detail maps of a track against numbers
 * that follow from one shared scene. The fixture loads that scene and runs one frame of 0.02 s, so
 * a test starts with that frame already spent. Tests then find their object by name, call its
 * component and step the runner; the detail map test builds its own object and needs no frames.
 */
#include <gtest/gtest.h>

#include "engine/scene/FieldCodec.hpp"
#include "game/level/CameraSwitch.hpp"
#include "game/level/Lift.hpp"
#include "game/level/OffroadCameraController.hpp"
#include "game/level/OffroadDetailMapApplier.hpp"
#include "game/level/RoadPath.hpp"
#include "game/level/ShakingPlatform.hpp"
#include "tests/support/GameTest.hpp"

namespace {

using engine::Vector3;

class TrackPropsTest : public testsupport::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        runner.setFrameTime(0.02f);
        // The switch lists CamA twice and leaves out the main camera, which is expected in slot 0
        // afterwards. Top gives no speed, so its default shows. The road's second leg goes 40
        // across and 30 along, which makes it 50 long with direction (0.8, 0, 0.6).
        load(R"({"objects": [
          {"name": "Main Camera"}, {"name": "CamA"}, {"name": "CamB"},
          {"name": "Switch", "components": [{"type": "CameraSwitch", "cameras": ["CamA", "CamA", "CamB"]}]},
          {"name": "Windmill", "components": [{"type": "RotateObj", "speed": 90}]},
          {"name": "Top", "components": [{"type": "Spin"}]},
          {"name": "Lift", "position": [0, 1, 0], "components": [{"type": "Lift", "LiftHeight": 4}]},
          {"name": "Shaker", "position": [0, 2, 0],
           "components": [{"type": "ShakingPlatform", "ShakingSpeed": 1, "ShakingHeight": 2, "PhaseOffset": 0.5}]},
          {"name": "Target", "position": [0, 0, 10]}, {"name": "P1", "position": [5, 3, 0]},
          {"name": "Orbit", "components": [{"type": "OffroadCameraController", "Target": "Target", "Point1": "P1"}]},
          {"name": "Road", "components": [{"type": "RoadPath", "width": 8,
                                           "points": [[0, 0, 0], [0, 0, 30], [40, 0, 60]]}]}]})");
        runner.step();
    }
};

TEST_F(TrackPropsTest, CameraSwitchPutsTheMainCameraFirstAndWraps) {
    auto* s = find("Switch")->getComponent<game::CameraSwitch>();
    engine::SceneObject* main = find("Main Camera");
    engine::SceneObject* b = find("CamB");
    EXPECT_EQ(s->cameras[0].get(), main);
    // Two steps lead from camera 0 to 2, the last of three, so the third step has to wrap to 0.
    // Both ends are checked for the old camera being switched off as well as the new one being on.
    s->NextCamera();
    s->NextCamera();
    EXPECT_EQ(s->currentCamera, 2);
    EXPECT_TRUE(b->activeSelf());
    EXPECT_FALSE(main->activeSelf());
    s->NextCamera();
    EXPECT_EQ(s->currentCamera, 0);
    EXPECT_TRUE(main->activeSelf());
    EXPECT_FALSE(b->activeSelf());
}

TEST_F(TrackPropsTest, SpinningPropsTurnBySpeedTimesScaledTime) {
    runner.step(25);  // half a second more
    // The frame run in the fixture counts too: 26 frames of 0.02 s are 0.52 s, so the windmill
    // stands at 46.8 degrees and the top, at 10 degrees a second, at 5.2.
    EXPECT_NEAR(find("Windmill")->transform().eulerAngles().y, 90.0f * 0.52f, 0.05f);
    EXPECT_NEAR(find("Top")->transform().eulerAngles().y, 10.0f * 0.52f, 0.05f);
}

TEST_F(TrackPropsTest, LiftMovesOnceIn101FramesAndIgnoresRequestsMeanwhile) {
    auto* lift = find("Lift")->getComponent<game::Lift>();
    EXPECT_EQ(lift->UpPosition, Vector3(0, 5, 0));
    lift->LiftDown();
    EXPECT_FALSE(lift->Lifting) << "already down";
    lift->LiftUp();
    // The repeated request must change nothing. IsUp already holds the new state while the lift is
    // still moving, so Lifting is what tells whether the move is over.
    lift->LiftUp();
    EXPECT_TRUE(lift->Lifting);
    EXPECT_TRUE(lift->IsUp);
    runner.step(50);
    lift->LiftDown();
    EXPECT_TRUE(lift->IsUp) << "a request during a move is ignored";
    runner.step(50);
    EXPECT_TRUE(lift->Lifting);
    // After 100 frames the lift is about 0.000003 short of its top, far below the tolerance. The
    // height cannot show that a frame is left; Lifting does, and it drops on frame 101.
    EXPECT_NEAR(find("Lift")->transform().position().y, 1.0f + 4.0f * 0.9999993f, 1e-4f);
    runner.step();
    EXPECT_FALSE(lift->Lifting);
    lift->LiftDown();
    runner.step(102);
    EXPECT_NEAR(find("Lift")->transform().position().y, 1.0f, 1e-4f);
}

TEST_F(TrackPropsTest, ShakingPlatformStartsAtItsPhaseGoingUpAndSettles) {
    auto* p = find("Shaker")->getComponent<game::ShakingPlatform>();
    p->StartShaking();
    EXPECT_FLOAT_EQ(p->t, 0.5f);
    runner.step(10);
    // Ten frames at speed 1 add 0.2 to the phase of 0.5. The height is the start plus
    // ShakingHeight times t: 2 + 2 * 0.7 = 3.4.
    EXPECT_NEAR(p->t, 0.7f, 1e-4f);
    EXPECT_NEAR(find("Shaker")->transform().position().y, 2.0f + 2 * 0.7f, 1e-4f);
    runner.step(20);
    EXPECT_FALSE(p->GoingUp) << "turns at the top";
    // Twenty more frames are worth 0.4: 0.3 up to the top at 1, then 0.1 down. The tolerance
    // leaves room for one frame's step of 0.02 at the turn.
    EXPECT_NEAR(p->t, 0.9f, 0.025f);
    p->StopShaking();
    runner.step(60);
    EXPECT_FLOAT_EQ(p->t, 0.0f);
    EXPECT_NEAR(find("Shaker")->transform().position().y, 2.0f, 1e-5f);
}

TEST_F(TrackPropsTest, OrbitCameraKeepsItsOrbitWhileAtAFixedPlace) {
    auto* c = find("Orbit")->getComponent<game::OffroadCameraController>();
    c->SetRotatingCamera();
    runner.step(10);
    // The orbit starts at 45 degrees and gains 10 a second, so 0.2 s brings it to 47.
    EXPECT_NEAR(c->rotX, 45.0f + 10 * 0.02f * 10.0f, 1e-3f);
    const float rotX = c->rotX;
    c->SetPoint1Camera();
    runner.step(5);
    EXPECT_EQ(find("Orbit")->transform().position(), Vector3(5, 3, 0));
    // Compared exactly, because the angle must not advance at all while the camera is held at the
    // point.
    EXPECT_EQ(c->rotX, rotX);
    c->SetFreeCamera();
    runner.step(200);
    const Vector3 toCamera = find("Orbit")->transform().position() - Vector3(0, 0, 10);
    EXPECT_NEAR(toCamera.magnitude(), 5.0f, 0.01f) << "orbits at DistanceCam, clamped to 3..5";
}

TEST_F(TrackPropsTest, RoadPathMeasuresAlongItsCentreLine) {
    auto* road = find("Road")->getComponent<game::RoadPath>();
    EXPECT_FLOAT_EQ(road->length(), 80.0f);
    EXPECT_NEAR(road->distanceAlong({3, 5, 10}), 10.0f, 1e-4f) << "heights do not count";
    EXPECT_NEAR(road->distanceAlong({-5, 0, -20}), 0.0f, 1e-4f);
    // From the bend at (0, 0, 30) this point is 24 across and 18 along, which is 30 down the
    // second leg, so 30 + 30 = 60.
    EXPECT_NEAR(road->distanceAlong({24, 0, 48}), 60.0f, 1e-3f);
    EXPECT_NEAR(road->offsetFrom({3, 0, 10}), 3.0f, 1e-4f);
    // 55 is 25 past the bend: x = 0.8 * 25 = 20 and z = 30 + 0.6 * 25 = 45. A distance beyond the
    // end, such as 500, gives the last point.
    const Vector3 p = road->pointAt(55);
    EXPECT_NEAR(p.x, 20.0f, 1e-3f);
    EXPECT_NEAR(p.z, 45.0f, 1e-3f);
    EXPECT_EQ(road->pointAt(500), Vector3(40, 0, 60));
    EXPECT_NEAR(road->directionAt(60).x, 0.8f, 1e-5f);
    EXPECT_NEAR(road->directionAt(5).z, 1.0f, 1e-5f);
}

TEST_F(TrackPropsTest, DetailMapsAreSetClearedAndShifted) {
    game::OffroadDetailMapApplier applier;
    auto m = std::make_shared<engine::MaterialAsset>();
    // The null entry has to be passed over by the apply, randomize and delete calls alike.
    applier.materials = {m, nullptr};
    applier.DiffuseMap = "detail/dirt";
    applier.NormalMap = "detail/rock";
    applier.ApplyDetailMaps();
    EXPECT_EQ(m->getTexture("_DetailAlbedoMap"), "detail/dirt");
    EXPECT_EQ(m->getTexture("_DetailNormalMap"), "detail/rock");
    applier.RandomizeDetailMaps();
    const auto offset = m->getTextureOffset("_DetailAlbedoMap");
    // The shift is random, so just its range can be checked.
    EXPECT_TRUE(offset.x >= 0 && offset.x <= 1 && offset.y >= 0 && offset.y <= 1);
    applier.DeleteDetailMaps();
    EXPECT_EQ(m->getTexture("_DetailAlbedoMap"), "");
    EXPECT_EQ(m->getTexture("_DetailNormalMap"), "");
}

}  // namespace
