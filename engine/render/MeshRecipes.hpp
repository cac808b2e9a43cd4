#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/math/Color.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/render/Mesh.hpp"

namespace engine {

// Meshes made from code. Lengths in metres, angles in degrees; shapes are centred on the origin unless
// said otherwise, with outward normals, clockwise winding seen from outside, and uvs in 0..1 per face.
class MeshRecipes {
public:
    // A box of the given full size (usual 1 x 1 x 1); 24 vertices, 12 triangles.
    static Mesh box(Vector3 size = Vector3::one());
    // A cylinder along Y of the given radius and full height; `segments` around (usual 24).
    static Mesh cylinder(float radius = 0.5f, float height = 1.0f, int segments = 24, bool caps = true);
    // A tyre along the X axis (the axle): tread and side walls in tyreColor, a recessed hub disc of
    // hubRadius in hubColor on both sides. Usual: radius 0.5, width 0.35, hub 0.3.
    static Mesh wheel(float radius = 0.5f, float width = 0.35f, float hubRadius = 0.3f, int segments = 24,
                      Color tyreColor = Color(0.12f, 0.12f, 0.12f),
                      Color hubColor = Color(0.75f, 0.75f, 0.78f));
    // A UV sphere; `segments` around, `rings` from pole to pole.
    static Mesh sphere(float radius = 0.5f, int segments = 24, int rings = 12);
    // A flat grid in XZ facing up, `divisions` cells along each side.
    static Mesh plane(float width = 10.0f, float depth = 10.0f, int divisions = 1);
    // A wedge on the ground (y = 0), rising along +Z from 0 to `height` over `length`, `width` across.
    static Mesh ramp(float width = 4.0f, float height = 1.0f, float length = 4.0f);
    // A coin: a thin disc facing Z (seen face-on by a camera looking down +Z) with a raised rim on both
    // faces.
    static Mesh coin(float radius = 0.5f, float thickness = 0.08f, int segments = 32);

    // A grid from x = 0..sizeX and z = 0..sizeZ with (columns + 1) x (rows + 1) vertices, heights in metres
    // from a function of (x, z); uvs 0..1 across the whole field. The function is also asked one cell
    // outside the grid, so fields cut from one function into tiles join without a seam in the shading.
    static Mesh heightField(float sizeX, float sizeZ, int columns, int rows,
                            const std::function<float(float x, float z)>& height);
    // The same from an array of (columns + 1) x (rows + 1) heights, row by row along +Z; empty when the
    // array is too short.
    static Mesh heightField(float sizeX, float sizeZ, int columns, int rows,
                            const std::vector<float>& heights);

    // A road strip along a polyline: `width` across, each point banked by its entry of `bankingDegrees`
    // (positive lifts the left edge; a shorter list repeats its last entry, empty is flat). u runs 0..1
    // left to right, v grows by one every `uvLength` metres along the strip. A positive `thickness`
    // adds the strip's two sides hanging down that far.
    static Mesh ribbon(const std::vector<Vector3>& points, float width,
                       const std::vector<float>& bankingDegrees = {}, float uvLength = 10.0f,
                       float thickness = 0.0f);

    // A mesh from a JSON recipe such as {"type": "box", "size": [1, 2, 1]}; every type above by its
    // name ("box", "cylinder", "wheel", "sphere", "plane", "ramp", "coin", "ribbon", "height_field")
    // with its parameters by name, and "color": "#RRGGBB" for vertex colours. On a broken recipe returns
    // nothing and sets `error` to a message naming the field.
    static std::optional<Mesh> fromJson(const nlohmann::json& recipe, std::string& error);
};

}  // namespace engine
