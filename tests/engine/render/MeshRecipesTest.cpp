/*
 * Builds meshes from code and from JSON and checks their geometry against values worked out by
 * hand. expectWellFormed holds the rules shared by the shapes, and the table test, the ribbon and
 * array tests, the append test and the JSON test all pass their meshes through it. The table adds
 * counts, bounds and outward normals for each recipe, while the single tests look at what a table
 * row can't express, such as vertex order, slopes, tile borders and banking. The last tests cover
 * refusal: an empty mesh, a fault text from validate, or an empty result with an error that names
 * the field.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/math/Quaternion.hpp"
#include "engine/render/MeshRecipes.hpp"

using namespace engine;

namespace {

// Every triangle must be wound clockwise seen from the side its normals point to, every normal unit length.
void expectWellFormed(const Mesh& m, const std::string& name) {
    EXPECT_EQ(m.validate(), "") << name;
    // A fatal assertion returns from this helper only, so the calling test carries on after a
    // failure here.
    ASSERT_FALSE(m.empty()) << name;
    for (const Vector3& n : m.normals)
        ASSERT_NEAR(n.magnitude(), 1.0f, 1e-4f) << name;
    for (std::size_t i = 0; i < m.indices.size(); i += 3) {
        const std::uint32_t a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
        // The cross product is perpendicular to the triangle and its sign depends on the winding.
        // It only has to lie on the same side as the summed normals, so smooth shading passes. A
        // triangle with no area gives a zero vector and a dot product of 0, which fails the strict
        // comparison.
        const Vector3 g = Vector3::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
        const Vector3 n = m.normals[a] + m.normals[b] + m.normals[c];
        ASSERT_GT(Vector3::dot(g, n), 0.0f) << name << ": triangle " << i / 3 << " faces against its normals";
    }
}

// One table row. make is a function rather than a finished mesh, so the recipe runs inside its
// test and not while the table is being set up.
struct RecipeCase {
    const char* name;
    std::function<Mesh()> make;
    std::size_t vertices, triangles;  // 0: not checked
    Vector3 boundsMin, boundsMax;
    bool convexAroundOrigin;  // normals point away from the centre
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RecipeCase. Without it, a failing row would be printed as raw bytes.
void PrintTo(const RecipeCase& c, std::ostream* os) {
    *os << c.name;
}

class MeshRecipeTable : public ::testing::TestWithParam<RecipeCase> {};

TEST_P(MeshRecipeTable, IsWellFormedWithExpectedCountsAndBounds) {
    const RecipeCase& c = GetParam();
    const Mesh m = c.make();
    expectWellFormed(m, c.name);
    if (c.vertices) {
        EXPECT_EQ(m.vertexCount(), c.vertices);
    }
    if (c.triangles) {
        EXPECT_EQ(m.triangleCount(), c.triangles);
    }
    const Bounds b = m.bounds();
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(b.min[k], c.boundsMin[k], 1e-4f) << c.name << " axis " << k;
        EXPECT_NEAR(b.max[k], c.boundsMax[k], 1e-4f) << c.name << " axis " << k;
    }
    if (c.convexAroundOrigin) {
        // Normals are measured from the centre of the bounds, not from the origin. For the ramp
        // that centre is (0, 0.5, 0), which lies on the sloping face itself, so the dot product
        // there is about 0 and the small negative tolerance absorbs rounding.
        const Vector3 centre = b.center();
        for (std::size_t i = 0; i < m.vertexCount(); ++i)
            ASSERT_GE(Vector3::dot(m.normals[i], m.positions[i] - centre), -1e-5f)
                << c.name << " vertex " << i;
    }
}

// Counts follow from the grids. A box has 6 faces of 4 vertices and 2 triangles, giving 24 and 12,
// because corners are not shared between faces. The sphere has 17 * 9 vertices, as the seam column
// and both pole rows are kept, and 16 * 8 * 2 - 2 * 16 = 224 triangles, since a pole row has one
// triangle per segment instead of two. The plane's 5 divisions give 6 * 6 vertices and 5 * 5 * 2
// triangles. The height field peaks at 8 * 0.5 = 4, its upper y bound.
INSTANTIATE_TEST_SUITE_P(
    Recipes, MeshRecipeTable,
    ::testing::Values(
        RecipeCase{
            "box", [] { return MeshRecipes::box(Vector3(2, 4, 6)); }, 24, 12, {-1, -2, -3}, {1, 2, 3}, true},
        RecipeCase{"cylinder",
                   [] { return MeshRecipes::cylinder(0.5f, 2.0f, 16); },
                   0,
                   16 * 2 + 16 * 2,
                   {-0.5f, -1, -0.5f},
                   {0.5f, 1, 0.5f},
                   true},
        RecipeCase{"open cylinder",
                   [] { return MeshRecipes::cylinder(0.5f, 2.0f, 16, false); },
                   0,
                   32,
                   {-0.5f, -1, -0.5f},
                   {0.5f, 1, 0.5f},
                   true},
        RecipeCase{"sphere",
                   [] { return MeshRecipes::sphere(1.0f, 16, 8); },
                   17 * 9,
                   16 * 8 * 2 - 2 * 16,
                   {-1, -1, -1},
                   {1, 1, 1},
                   true},
        RecipeCase{"wheel",
                   [] { return MeshRecipes::wheel(0.5f, 0.4f, 0.3f, 20); },
                   0,
                   0,
                   {-0.2f, -0.5f, -0.5f},
                   {0.2f, 0.5f, 0.5f},
                   false},
        RecipeCase{"coin",
                   [] { return MeshRecipes::coin(0.5f, 0.1f, 24); },
                   0,
                   0,
                   {-0.5f, -0.5f, -0.05f},
                   {0.5f, 0.5f, 0.05f},
                   false},
        RecipeCase{
            "plane", [] { return MeshRecipes::plane(10, 4, 5); }, 36, 50, {-5, 0, -2}, {5, 0, 2}, false},
        RecipeCase{"ramp", [] { return MeshRecipes::ramp(2, 1, 4); }, 18, 8, {-1, 0, -2}, {1, 1, 2}, true},
        RecipeCase{
            "height field",
            [] { return MeshRecipes::heightField(8, 4, 8, 4, [](float x, float) { return x * 0.5f; }); },
            45,
            64,
            {0, 0, 0},
            {8, 4, 4},
            false}),
    [](const ::testing::TestParamInfo<RecipeCase>& info) {
        // Parameter names in GoogleTest may hold only letters, digits and underscores and must be
        // unique, so "open cylinder" becomes "open_cylinder".
        std::string n = info.param.name;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

TEST(MeshRecipes, BoxFacesShowTheirOwnAxis) {
    const Mesh m = MeshRecipes::box();
    // Axis k counts its positive direction in slot 2k and its negative one in 2k + 1, so a normal
    // along -Y lands in slot 3. The 24 normals must split evenly into 4 for each direction.
    int counts[6] = {};
    for (const Vector3& n : m.normals) {
        for (int k = 0; k < 3; ++k) {
            if (n[k] > 0.99f) ++counts[k * 2];
            if (n[k] < -0.99f) ++counts[k * 2 + 1];
        }
    }
    for (int c : counts)
        EXPECT_EQ(c, 4);
}

TEST(MeshRecipes, WheelAxleIsXAndHubIsColouredApart) {
    const Mesh m = MeshRecipes::wheel(0.5f, 0.4f, 0.3f, 24, Color(0.1f, 0.1f, 0.1f), Color(0.8f, 0.8f, 0.8f));
    // These flags prove that both kinds of vertex were met. Without them the checks inside the
    // loop would pass on a mesh that has neither.
    bool tyre = false, hub = false;
    for (std::size_t i = 0; i < m.vertexCount(); ++i) {
        // Distance from the X axis, which equals the wheel radius at the rim only if the axle lies
        // along X.
        const float r = std::sqrt(m.positions[i].y * m.positions[i].y + m.positions[i].z * m.positions[i].z);
        if (r > 0.49f) {
            tyre = true;
            EXPECT_NEAR(m.colors[i].r, 0.1f, 1e-5f);
        }
        if (m.colors[i].r > 0.7f) {
            hub = true;
            EXPECT_LE(r, 0.3f + 1e-4f);
        }
    }
    EXPECT_TRUE(tyre);
    EXPECT_TRUE(hub);
}

TEST(MeshRecipes, HeightFieldNormalsFollowTheSlope) {
    // z rises 1 m per 2 m along x: the normal leans back against +x.
    const Mesh m = MeshRecipes::heightField(10, 10, 5, 5, [](float x, float) { return 0.5f * x; });
    // A height of 0.5 * x has the normal (-slope, 1, 0) before scaling. Its length is sqrt(1.25),
    // about 1.118, so the expected value is roughly (-0.447, 0.894, 0). Border vertices must match
    // it too, as the loop leaves none out.
    const Vector3 expected = Vector3(-0.5f, 1.0f, 0.0f).normalized();
    for (const Vector3& n : m.normals) {
        EXPECT_NEAR(n.x, expected.x, 1e-4f);
        EXPECT_NEAR(n.y, expected.y, 1e-4f);
        EXPECT_NEAR(n.z, expected.z, 1e-4f);
    }
}

TEST(MeshRecipes, HeightFieldTilesFromOneFunctionShareBorderNormals) {
    auto h = [](float x, float z) { return std::sin(x * 0.3f) * 2.0f + std::cos(z * 0.2f); };
    const Mesh left = MeshRecipes::heightField(10, 10, 5, 5, h);
    // Shifting x by the tile width makes local x = 0 here the same place as x = 10 on the left
    // tile. The function curves, so slopes taken only from inside each tile would differ at the
    // shared edge.
    const Mesh right = MeshRecipes::heightField(10, 10, 5, 5, [&](float x, float z) { return h(x + 10, z); });
    for (int j = 0; j <= 5; ++j) {
        // 5 columns make 6 vertices per row, so row 2 compares vertex 17, the last of its row on
        // the left, with vertex 12, the first on the right.
        const Vector3 a = left.normals[j * 6 + 5], b = right.normals[j * 6 + 0];
        EXPECT_NEAR(Vector3::distance(a, b), 0.0f, 1e-5f) << "row " << j;
        EXPECT_NEAR(left.positions[j * 6 + 5].y, right.positions[j * 6].y, 1e-5f);
    }
}

TEST(MeshRecipes, HeightFieldFromArrayNeedsEnoughHeights) {
    // 2 by 2 cells need 3 * 3 = 9 heights. With 8 the result is an empty mesh, not a partial one.
    EXPECT_TRUE(MeshRecipes::heightField(4, 4, 2, 2, std::vector<float>(8, 0.0f)).empty());
    const Mesh m = MeshRecipes::heightField(4, 4, 2, 2, std::vector<float>{0, 0, 0, 0, 1, 0, 0, 0, 0});
    expectWellFormed(m, "array height field");
    // Index 4 is row 1, column 1, the middle of the grid. Cells are 4 / 2 = 2 wide and start at 0,
    // hence x = 2.
    EXPECT_FLOAT_EQ(m.positions[4].y, 1.0f);
    EXPECT_FLOAT_EQ(m.positions[4].x, 2.0f);
}

TEST(MeshRecipes, RibbonSpansItsWidthBanksAndRunsUvAlongItsLength) {
    const std::vector<Vector3> pts = {{0, 0, 0}, {0, 0, 10}, {0, 0, 20}};
    const Mesh flat = MeshRecipes::ribbon(pts, 6.0f, {}, 5.0f);
    expectWellFormed(flat, "ribbon");
    // Each path point yields a left and then a right vertex, so 3 points give 6, and vertex 4 is
    // the left edge at the last point. There v is 20 / 5 = 4.
    ASSERT_EQ(flat.vertexCount(), 6u);
    // Heading +Z, the right edge is +X; u is 0 on the left, 1 on the right; v counts uvLength steps.
    EXPECT_NEAR(flat.positions[0].x, -3.0f, 1e-5f);
    EXPECT_NEAR(flat.positions[1].x, 3.0f, 1e-5f);
    EXPECT_FLOAT_EQ(flat.uvs[0].x, 0.0f);
    EXPECT_FLOAT_EQ(flat.uvs[1].x, 1.0f);
    EXPECT_NEAR(flat.uvs[4].y, 4.0f, 1e-5f);
    for (const Vector3& n : flat.normals)
        EXPECT_NEAR(n.y, 1.0f, 1e-5f);

    const Mesh banked = MeshRecipes::ribbon(pts, 6.0f, {10.0f});
    // A positive bank raises the left edge and lowers the right one by half the width times the
    // sine, 3 * sin(10°), about 0.52. The normal therefore tips towards +X.
    EXPECT_NEAR(banked.positions[0].y, 3.0f * std::sin(10.0f * Mathf::Deg2Rad), 1e-4f);
    EXPECT_NEAR(banked.positions[1].y, -3.0f * std::sin(10.0f * Mathf::Deg2Rad), 1e-4f);
    EXPECT_GT(banked.normals[0].x, 0.1f);

    const Mesh thick = MeshRecipes::ribbon(pts, 6.0f, {}, 10.0f, 0.5f);
    expectWellFormed(thick, "thick ribbon");
    // Thickness grows downwards from the path, so the top stays at 0 and the lowest point is -0.5.
    EXPECT_NEAR(thick.bounds().min.y, -0.5f, 1e-5f);
    EXPECT_TRUE(MeshRecipes::ribbon({{0, 0, 0}}, 6.0f).empty());
}

TEST(Mesh, AppendCarriesNormalsAndKeepsWindingUnderAMirror) {
    Mesh m;
    m.append(MeshRecipes::box(),
             Matrix4x4::trs(Vector3(5, 0, 0), Quaternion::euler(0, 90, 0), Vector3::one()));
    // A scale of -1 on one axis turns clockwise triangles anticlockwise. append has to reverse
    // their index order, or the winding check below fails.
    m.append(MeshRecipes::box(), Matrix4x4::scale(Vector3(-1, 1, 1)));
    expectWellFormed(m, "appended boxes");
    EXPECT_EQ(m.vertexCount(), 48u);
    EXPECT_NEAR(m.bounds().max.x, 5.5f, 1e-5f);
}

TEST(Mesh, ValidateNamesTheFault) {
    Mesh m = MeshRecipes::box();
    // A box has 36 indices, so one more breaks the grouping into threes. The two pushed next bring
    // the count to 39, which divides by 3 again, and validate gets as far as reporting index 99.
    m.indices.push_back(99);
    EXPECT_NE(m.validate().find("indices"), std::string::npos);
    m.indices.push_back(0);
    m.indices.push_back(1);
    EXPECT_NE(m.validate().find("past 24 vertices"), std::string::npos);
    Mesh n = MeshRecipes::box();
    n.uvs.pop_back();
    EXPECT_NE(n.validate().find("uvs"), std::string::npos);
}

TEST(MeshRecipes, FromJsonBuildsEveryType) {
    // The first entry must stay the red box, because the colour check after the loop parses
    // recipes[0] again. The coin gives no fields beyond its type and so relies on defaults.
    const char* recipes[] = {
        R"({"type": "box", "size": [1, 2, 3], "color": "#ff0000"})",
        R"({"type": "cylinder", "radius": 0.4, "height": 2, "segments": 12})",
        R"({"type": "wheel", "radius": 0.6, "width": 0.4, "hub_radius": 0.3})",
        R"({"type": "sphere", "radius": 1})",
        R"({"type": "plane", "width": 4, "depth": 4, "divisions": 2})",
        R"({"type": "ramp", "width": 3, "height": 1, "length": 5})",
        R"({"type": "coin"})",
        R"({"type": "height_field", "size_x": 2, "size_z": 2, "columns": 1, "rows": 1, "heights": [0, 1, 0, 1]})",
        R"({"type": "ribbon", "width": 4, "points": [[0, 0, 0], [0, 0, 5], [2, 0, 10]], "banking": [0, 5, 0]})",
    };
    for (const char* text : recipes) {
        std::string error;
        const auto m = MeshRecipes::fromJson(nlohmann::json::parse(text), error);
        ASSERT_TRUE(m.has_value()) << text << ": " << error;
        expectWellFormed(*m, text);
    }
    std::string error;
    const auto red = MeshRecipes::fromJson(nlohmann::json::parse(recipes[0]), error);
    EXPECT_EQ(red->colors[0], Color(1, 0, 0, 1));
}

TEST(MeshRecipes, FromJsonRefusesABrokenRecipeNamingTheField) {
    // Each pair holds a recipe and a fragment its error must contain. Every text is valid JSON,
    // since parse would throw otherwise, so the refusal comes from fromJson. 1e39 and 1e300 fit a
    // double but exceed the largest float, about 3.4e38. One column and one row need 2 * 2 = 4
    // heights.
    const std::pair<const char*, const char*> cases[] = {
        {R"([1, 2])", "expected an object"},
        {R"({"size": [1, 1, 1]})", "'type'"},
        {R"({"type": "teapot"})", "unknown type 'teapot'"},
        {R"({"type": "box", "size": [1, 1]})", "'size'"},
        {R"({"type": "sphere", "radius": "big"})", "'radius'"},
        {R"({"type": "cylinder", "segments": 1})", "'segments'"},
        {R"({"type": "box", "color": "red"})", "'color'"},
        {R"({"type": "height_field", "columns": 1, "rows": 1, "heights": [0, 1]})",
         "'heights' has 2 values, 4 needed"},
        {R"({"type": "height_field", "columns": 1, "rows": 1})", "'heights'"},
        {R"({"type": "ribbon", "points": [[0, 0, 0]]})", "'points'"},
        {R"({"type": "ribbon", "points": [[0, 0, 0], [0, 0, "x"]]})", "'points[1]'"},
        {R"({"type": "cylinder", "caps": "no"})", "'caps'"},
        {R"({"type": "box", "size": [1, 1e39, 1]})", "'size'"},
        {R"({"type": "ribbon", "points": [[0, 0, 0], [0, 0, 1]], "banking": 1e300})", "'banking'"},
    };
    for (const auto& [text, expected] : cases) {
        std::string error;
        EXPECT_FALSE(MeshRecipes::fromJson(nlohmann::json::parse(text), error).has_value()) << text;
        EXPECT_NE(error.find(expected), std::string::npos) << text << " gave: " << error;
    }
}

}  // namespace
