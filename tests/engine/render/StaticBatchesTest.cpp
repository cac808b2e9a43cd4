/*
 * Builds small scenes as JSON text, loads them and checks how the render system merges the
 * renderers below a static parent. prop and sceneText make the text, load puts it in the world,
 * and a render or collect has to run before the batches or the frame's items are looked at.
 * batchOf ties a scene path to the batch that holds its renderer, while VisibilityCount tells
 * whether objects still get their callbacks though they are drawn together. One test compares
 * pixels of the same props drawn apart and merged.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/platform/SdlWindow.hpp"
#include "engine/render/GLRenderer.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/RenderTypes.hpp"
#include "tests/support/EngineTest.hpp"
#include "tests/support/OffscreenGL.hpp"

using namespace engine;

namespace {

constexpr int kW = 320;
constexpr int kH = 180;

// Counts its callbacks so a test can tell one change of visibility from a report on each frame. It
// has to be registered by this name in SetUp, since prop puts it in the JSON of its objects.
class VisibilityCount : public Component {
  public:
    int visible = 0, invisible = 0;
    void onBecameVisible() override { ++visible; }
    void onBecameInvisible() override { ++invisible; }
};

// A camera at (10, 0, 0) looking down +Z over props placed by `props` (a JSON list of objects, their
// places relative to the camera's), under a parent marked static or a plain one. Near props stand in
// the cell from x = 0 to 160.
std::string sceneText(const std::string& props, bool marked) {
    // The static mark stands on the parent alone, so the children count as static through it. The
    // text ends in "]}", which closes the list of root objects; the first test relies on that to
    // add one more.
    return std::string(R"({"settings": {"fog": {"color": [0.7, 0.75, 0.8], "start": 5, "end": 60}},
      "objects": [
      {"name": "Main Camera", "position": [10, 0, 0], "components": [{"type": "Camera", "farClipPlane": 400}]},
      {"name": "Sun", "rotation": [40, 30, 0], "components": [{"type": "Light"}]},
      {"name": "Props", "position": [10, 0, 0], "static": )") +
           (marked ? "true" : "false") + R"(, "children": )" + props + "}]}";
}

std::string prop(const std::string& name, const std::string& place, const std::string& mesh,
                 const std::string& material) {
    // The arguments go into the JSON as they are: place is one or more members without a comma at
    // the end, mesh and material are whole values, and a name must hold no quotes.
    return R"({"name": ")" + name + R"(", )" + place +
           R"(, "components": [{"type": "MeshRenderer", "mesh": )" + mesh + R"(, "material": )" + material +
           R"(}, {"type": "VisibilityCount"}]})";
}

const char* kBox = R"({"type": "box", "size": [1, 1, 1]})";
const char* kSphere = R"({"type": "sphere", "radius": 0.6})";

class StaticBatchesTest : public testsupport::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        registerRenderTypes();
        TypeRegistry::instance().add<VisibilityCount>("VisibilityCount");
        auto opened = testsupport::openOffscreenGL(kW, kH);
        window = std::move(opened.window);
        gl = std::move(opened.renderer);
        ASSERT_NE(gl, nullptr) << opened.error;
        system = std::make_unique<RenderSystem>(gl.get(), [] { return std::pair<int, int>{kW, kH}; });
    }
    void TearDown() override {
        // Taken down in the reverse of SetUp: the system first, as it holds a raw pointer to the
        // renderer, and the base fixture last.
        system.reset();
        gl.reset();
        window.reset();
        EngineTest::TearDown();
    }

    // Looks for the renderer among the members of each batch; null means that no batch holds it.
    // The path must exist, as find's result is used unchecked. The pointer leads into the system's
    // list, so look it up again after a render or collect that may rebuild the batches.
    const StaticBatches::Batch* batchOf(const std::string& path) const {
        const MeshRenderer* r = find(path)->getComponent<MeshRenderer>();
        for (const auto& b : system->staticBatches().batches())
            for (const auto& m : b.members)
                if (m.renderer.get() == r) return &b;
        return nullptr;
    }
    Image drawn() {
        system->invalidatePicture();
        system->render();
        return gl->readPixels();
    }

    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<GLRenderer> gl;
    std::unique_ptr<RenderSystem> system;
};

// The largest difference of any channel between two pictures of one size, 0..255.
int largestDifference(const Image& a, const Image& b) {
    int worst = 0;
    // The length of a drives the loop, so b must be no shorter. Taking the worst channel and not a
    // mean lets one wrong pixel count.
    for (std::size_t i = 0; i < a.bytes().size(); ++i)
        worst = std::max(worst, std::abs(int(a.bytes()[i]) - int(b.bytes()[i])));
    return worst;
}

// Of nine props eight land in five batches: Red, Green and Ball together, RockA with RockB, and
// DetailA, DetailB and Far each alone. Glass stays out for its blending.
TEST_F(StaticBatchesTest, PropsThatDrawAlikeMergeByCellAndTheRestStayApart) {
    const std::string props =
        "[" + prop("Red", R"("position": [-2, 0, 10])", kBox, R"({"color": "#c03020"})") + "," +
        prop("Green", R"("position": [0, 0, 10], "rotation": [0, 30, 0])", kBox, R"({"color": "#20a040"})") +
        "," + prop("Ball", R"("position": [2, 0, 10])", kSphere, R"({"color": "#3040c0"})") + "," +
        prop("RockA", R"("position": [-2, 2, 12])", kBox, R"({"texture": "rock", "textureScale": [2, 2]})") +
        "," + prop("RockB", R"("position": [2, 2, 12])", kBox, R"({"texture": "rock", "color": "#808080"})") +
        "," +
        prop("Glass", R"("position": [0, 2, 8])", kBox, R"({"color": "#ffffff80", "transparent": true})") +
        "," +
        prop("DetailA", R"("position": [-3, -2, 12])", kBox,
             R"({"texture": "grass", "details": {"_DetailAlbedoMap": {"texture": "detail/dirt"}}})") +
        "," +
        prop(
            "DetailB", R"("position": [3, -2, 12])", kBox,
            R"({"texture": "grass", "textureScale": [3, 3], "details": {"_DetailAlbedoMap": {"texture": "detail/dirt"}}})") +
        "," + prop("Far", R"("position": [0, 0, 300])", kBox, R"({"color": "#c03020"})") + "]";
    // Loose goes in before the last "]}" of this text and so becomes a root object; its x of 10 is
    // a world place that puts it in front of the camera.
    std::string text = sceneText(props, true);
    // One more box under a parent that is not static.
    text.insert(text.rfind("]}"),
                "," + prop("Loose", R"("position": [10, -2, 10])", kBox, R"({"color": "#c03020"})"));
    load(text);
    system->render();

    const auto* plain = batchOf("Props/Red");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain, batchOf("Props/Green")) << "colour is baked into the vertices";
    EXPECT_EQ(plain, batchOf("Props/Ball")) << "meshes of any kind merge";
    EXPECT_EQ(plain->members.size(), 3u);
    // Null is ruled out first, because two props without a batch would both give null and pass the
    // equality below.
    ASSERT_NE(batchOf("Props/RockA"), nullptr);
    EXPECT_EQ(batchOf("Props/RockA"), batchOf("Props/RockB")) << "texture placement is baked without details";
    EXPECT_NE(batchOf("Props/RockA"), plain) << "another texture";
    EXPECT_EQ(batchOf("Props/Glass"), nullptr) << "blended items are drawn far to near on their own";
    ASSERT_NE(batchOf("Props/DetailA"), nullptr);
    EXPECT_NE(batchOf("Props/DetailA"), batchOf("Props/DetailB"))
        << "with details the placement stays a uniform";
    ASSERT_NE(batchOf("Props/Far"), nullptr);
    // Far has the mesh and colour of Red, so its place alone can set it apart.
    EXPECT_NE(batchOf("Props/Far"), plain) << "another cell";
    EXPECT_EQ(batchOf("Loose"), nullptr) << "not static";
    EXPECT_EQ(system->staticBatches().batches().size(), 5u);

    // Drawn: the four near batches, the far one (past the fog, in view), the glass and the loose box.
    RenderFrame frame = system->collect(kW, kH);
    ASSERT_EQ(frame.cameras.size(), 1u);
    EXPECT_EQ(frame.cameras[0].items.size(), 7u);
    // After a render and a collect the count is still 1: the callback comes when visibility
    // changes, not once per frame.
    for (const char* name : {"Props/Red", "Props/Ball", "Props/Far", "Props/Glass", "Loose"})
        EXPECT_EQ(find(name)->getComponent<VisibilityCount>()->visible, 1) << name;
}

TEST_F(StaticBatchesTest, MergedPropsLookAsTheyDidDrawnOneByOne) {
    // Turned, scaled unevenly, textured and tiled, tinted: what the merge bakes into the vertices.
    const std::string props =
        "[" +
        prop(
            "A", R"("position": [-1.5, 0.3, 6], "rotation": [20, 35, 10], "scale": [1.5, 0.6, 1])", kBox,
            R"({"color": "#d04030", "texture": "rock", "textureScale": [2, 3], "textureOffset": [0.25, 0.5]})") +
        "," +
        prop("B", R"("position": [1.2, -0.4, 5], "rotation": [0, -40, 0])", kSphere,
             R"({"color": "#40b060", "texture": "rock"})") +
        "," +
        prop(
            "C", R"("position": [0, -1.2, 7], "scale": [4, 0.2, 3])", kBox,
            R"({"texture": "grass", "details": {"_DetailAlbedoMap": {"texture": "detail/dirt", "tiling": [3, 3]}}})") +
        "," +
        prop("D", R"("position": [0.2, 1.3, 6.5], "rotation": [0, 0, 45])", kBox,
             R"({"color": "#e0c040", "unlit": true})") +
        "]";
    // The same props under an unmarked parent give the reference picture; the empty batch list
    // shows that nothing in it was merged.
    load(sceneText(props, false));
    const Image single = drawn();
    EXPECT_TRUE(system->staticBatches().batches().empty());
    load(sceneText(props, true));
    const Image merged = drawn();
    // Four props make three batches: A with B, C apart with its details, and D apart as unlit and
    // untextured.
    EXPECT_EQ(system->staticBatches().batches().size(), 3u) << "A and B share the rock texture";
    EXPECT_LE(largestDifference(single, merged), 3) << "rounding only";
    // Guards the comparison above, which two black pictures would pass as well.
    EXPECT_GT(largestDifference(single, Image(kW, kH, Color::black())), 60) << "something was drawn";
}

// Walks one batch of three down to none: A leaves by moving, C by being switched off and B by a
// changed material. The order matters, as each count builds on the step before.
TEST_F(StaticBatchesTest, AMovedStaticPropIsLoggedOnceAndDrawnOnItsOwn) {
    Log::setEcho(false);
    const std::string props = "[" + prop("A", R"("position": [-1, 0, 8])", kBox, R"({"color": "#c03020"})") +
                              "," + prop("B", R"("position": [1, 0, 8])", kBox, R"({"color": "#20c030"})") +
                              "," + prop("C", R"("position": [0, 1, 8])", kBox, R"({"color": "#2030c0"})") +
                              "]";
    load(sceneText(props, true));
    system->render();
    ASSERT_NE(batchOf("Props/A"), nullptr);
    EXPECT_EQ(batchOf("Props/A")->members.size(), 3u);

    find("Props/B")->transform().setLocalPosition(Vector3(1, 0, 8));  // written back unchanged: not a move
    system->render();
    EXPECT_NE(batchOf("Props/B"), nullptr);
    EXPECT_FALSE(logged(Log::Level::Warning, "moved"));

    find("Props/A")->transform().setLocalPosition(Vector3(-1, 2, 8));
    RenderFrame frame = system->collect(kW, kH);
    EXPECT_TRUE(logged(Log::Level::Warning, "'Props/A' moved after the scene loaded"));
    EXPECT_EQ(batchOf("Props/A"), nullptr);
    ASSERT_NE(batchOf("Props/B"), nullptr);
    EXPECT_EQ(batchOf("Props/B")->members.size(), 2u) << "the batch is made again without it";
    ASSERT_EQ(frame.cameras[0].items.size(), 2u);
    // The vertices of a batch already hold world places, so its item has the identity matrix; the
    // one item with another matrix is A.
    const auto single = std::find_if(frame.cameras[0].items.begin(), frame.cameras[0].items.end(),
                                     [](const DrawItem& d) { return d.world != Matrix4x4::identity(); });
    ASSERT_NE(single, frame.cameras[0].items.end());
    EXPECT_FLOAT_EQ(single->world.getPosition().y, 2.0f) << "drawn where it is now";

    // Emptied, or the warning of the first move would still be found below.
    Log::clear();
    find("Props/A")->transform().setLocalPosition(Vector3(-1, 3, 8));
    system->render();
    EXPECT_FALSE(logged(Log::Level::Warning, "moved")) << "once";

    find("Props/C")->setActive(false);
    frame = system->collect(kW, kH);
    EXPECT_EQ(batchOf("Props/B")->members.size(), 1u);
    EXPECT_EQ(frame.cameras[0].items.size(), 2u) << "a switched-off prop is not drawn";

    find("Props/B")->getComponent<MeshRenderer>()->ownMaterial().color = Color(1, 1, 0);
    system->render();
    EXPECT_TRUE(system->staticBatches().batches().empty()) << "a changed material is drawn on its own";

    load(sceneText("[]", true));
    system->render();
    EXPECT_TRUE(system->staticBatches().batches().empty());
}

// The four boxes are alike in mesh and material, so the cell alone parts them: Front, FarFront,
// and Behind with BehindToo make three batches.
TEST_F(StaticBatchesTest, CellsBehindTheCameraAreCulled) {
    // Two cells in front, one behind.
    const std::string props = "[" + prop("Front", R"("position": [0, 0, 20])", kBox, "{}") + "," +
                              prop("FarFront", R"("position": [10, 0, 250])", kBox, "{}") + "," +
                              prop("Behind", R"("position": [0, 0, -150])", kBox, "{}") + "," +
                              prop("BehindToo", R"("position": [5, 0, -160])", kBox, "{}") + "]";
    load(sceneText(props, true));
    RenderFrame frame = system->collect(kW, kH);
    EXPECT_EQ(system->staticBatches().batches().size(), 3u);
    EXPECT_EQ(frame.cameras[0].items.size(), 2u);
    EXPECT_EQ(find("Props/Front")->getComponent<VisibilityCount>()->visible, 1);
    EXPECT_EQ(find("Props/Behind")->getComponent<VisibilityCount>()->visible, 0);

    find("Main Camera")->transform().setLocalRotation(Quaternion::euler(0, 180, 0));
    frame = system->collect(kW, kH);
    ASSERT_EQ(frame.cameras[0].items.size(), 1u);
    EXPECT_EQ(frame.cameras[0].items[0].mesh, batchOf("Props/Behind")->mesh);
    // Visibility is told to the members one by one: Front hears that it went out of view and
    // BehindToo that it came in, though its batch is a single item.
    EXPECT_EQ(find("Props/Front")->getComponent<VisibilityCount>()->invisible, 1);
    EXPECT_EQ(find("Props/BehindToo")->getComponent<VisibilityCount>()->visible, 1);
}

}  // namespace
