/*
 * Loads small scenes from JSON and inspects the frame that RenderSystem::collect builds from them,
 * without drawing it. The fixture registers the component types first, because the scenes refer to
 * them by name. Tests then move, disable or destroy objects and collect again, so camera order,
 * the chosen light and the visibility hooks are checked as the scene changes. Broken scenes must
 * fail to load and leave an error in the log.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/RenderTypes.hpp"
#include "tests/support/EngineTest.hpp"

using namespace engine;

namespace {

// Records the visibility hooks in the order they are called, so a repeated call shows up as an
// extra entry.
class VisibilityProbe : public Component {
public:
    std::vector<std::string> seen;
    void onBecameVisible() override { seen.push_back("visible"); }
    void onBecameInvisible() override { seen.push_back("invisible"); }
};

class SceneRender : public testsupport::EngineTest {
protected:
    void SetUp() override {
        // The base fixture is set up before anything is registered, and both come before any load
        // in a test body.
        EngineTest::SetUp();
        registerRenderTypes();
        TypeRegistry::instance().add<VisibilityProbe>("VisibilityProbe");
    }
};

TEST_F(SceneRender, CamerasByDepthSceneSettingsAndVisibilityHooks) {
    load(R"({"settings": {"sky": {"top": "#102030"}, "fog": {"color": [0.5, 0.5, 0.5], "start": 10, "end": 90}},
      "objects": [
      {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera", "depth": 1}]},
      {"name": "Overlay", "components": [{"type": "Camera", "depth": -1, "clearFlags": "SolidColor"}]},
      {"name": "Sun", "rotation": [50, 30, 0], "components": [{"type": "Light", "intensity": 1.2}]},
      {"name": "Crate", "position": [0, 0, 10], "components": [
         {"type": "MeshRenderer", "mesh": {"type": "box", "size": [1, 1, 1]}, "material": {"color": "#ff0000"}},
         {"type": "VisibilityProbe"}]}]})");
    RenderSystem system(nullptr, {});
    RenderFrame frame = system.collect(640, 360);
    ASSERT_EQ(frame.cameras.size(), 2u);
    EXPECT_EQ(frame.cameras[0].clear, CameraPass::Clear::SolidColor) << "lower depth draws first";
    // Depth -1 sorts before depth 1, so the overlay is cameras[0] and the main camera is
    // cameras[1], although the scene lists them the other way round.
    const CameraPass& main = frame.cameras[1];
    EXPECT_NEAR(main.skyTop.b, 0x30 / 255.f, 1e-3);
    EXPECT_TRUE(main.fog.enabled);
    EXPECT_FLOAT_EQ(main.fog.end, 90.f);
    EXPECT_FLOAT_EQ(main.light.intensity, 1.2f);
    ASSERT_EQ(main.items.size(), 1u);
    EXPECT_FLOAT_EQ(main.items[0].material.color.r, 1.f);
    EXPECT_EQ(Camera::main()->object().name(), "Main Camera");

    auto* probe = find("Crate")->getComponent<VisibilityProbe>();
    EXPECT_EQ(probe->seen, (std::vector<std::string>{"visible"}));
    find("Crate")->transform().setPosition(Vector3(0, 0, -10));  // behind every camera
    // The first collect reports the change and the second must stay silent, because the hooks fire
    // on a change of visibility and not once per frame.
    system.collect(640, 360);
    system.collect(640, 360);
    EXPECT_EQ(probe->seen, (std::vector<std::string>{"visible", "invisible"}));

    // The camera sits at the origin looking along +Z, so a point on that axis lands in the middle,
    // 640 / 2 by 360 / 2, with its distance of 5 in z.
    Vector3 screen = Camera::main()->worldToScreenPoint(Vector3(0, 0, 5), 640, 360);
    EXPECT_NEAR(screen.x, 320, 0.5);
    EXPECT_NEAR(screen.y, 180, 0.5);
    EXPECT_NEAR(screen.z, 5, 1e-4);
}

TEST_F(SceneRender, CamerasOfOneDepthDrawInHierarchyOrderAndTheSunIsTheFirstLight) {
    load(R"({"objects": [
      {"name": "First", "components": [{"type": "Camera", "clearFlags": "SolidColor"}]},
      {"name": "Second", "components": [{"type": "Camera", "clearFlags": "DepthOnly"}]},
      {"name": "Sun", "components": [{"type": "Light", "intensity": 0.5}]},
      {"name": "Lamp", "components": [{"type": "Light", "intensity": 2}]}]})");
    RenderSystem system(nullptr, {});
    SceneObject* first = find("First");
    // Switching the object off and on changes the order in which the cameras were enabled. The
    // frame must still follow the hierarchy, with "First" at index 0.
    first->setActive(false);
    first->setActive(true);  // enabled after "Second" now
    RenderFrame frame = system.collect(64, 36);
    ASSERT_EQ(frame.cameras.size(), 2u);
    EXPECT_EQ(frame.cameras[0].clear, CameraPass::Clear::SolidColor);
    // The light is picked by position in the scene and not by strength: 0.5 wins over the lamp's
    // 2.
    EXPECT_FLOAT_EQ(frame.cameras[0].light.intensity, 0.5f);
    SceneObject::destroy(find("Sun"));
    // One step runs between the destroy and the next collect, which must then fall back to the
    // lamp.
    runner.step();
    EXPECT_FLOAT_EQ(system.collect(64, 36).cameras[0].light.intensity, 2.f);
    find("Lamp")->getComponent<Light>()->setEnabled(false);
    EXPECT_FLOAT_EQ(system.collect(64, 36).cameras[0].light.intensity, CameraPass::Light().intensity)
        << "a switched-off light gives the default sun";
}

TEST_F(SceneRender, BrokenMeshOrMaterialIsRefused) {
    Log::setEcho(false);
    EXPECT_FALSE(runner.loadSceneFromText(
        R"({"objects": [{"name": "A", "components": [{"type": "MeshRenderer", "mesh": {"type": "teapot"}}]}]})", "bad"));
    // The error has to name the field at fault, not just report that the scene failed.
    EXPECT_TRUE(logged(Log::Level::Error, "'mesh'"));
    EXPECT_FALSE(runner.loadSceneFromText(
        R"({"objects": [{"name": "A", "components": [{"type": "MeshRenderer", "material": {"colour": 1}}]}]})", "bad"));
    EXPECT_TRUE(logged(Log::Level::Error, "colour"));
}

}  // namespace
