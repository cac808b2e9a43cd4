/*
 * Generates meshes from plain numbers or from a JSON recipe. Round shapes are described as profile
 * segments that lathe turns about an axis, and flat ones are put together from faces. These, the
 * sphere and the ribbon send their triangles through orientedTriangle, which takes the winding
 * from the vertex normals, so vertices with correct normals must exist before triangles are added.
 * Height fields use a grid builder with a fixed winding instead, and the plane is a flat height
 * field. fromJson checks the fields, calls the matching generator and tints the result last.
 */
#include "engine/render/MeshRecipes.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/JsonReader.hpp"

namespace engine {

namespace {

constexpr float kTwoPi = 6.28318530718f;

// Adds a triangle wound so that it faces the way its vertex normals point; a sliver of no area is left
// out. Building by normals keeps every recipe's winding right without hand-ordering each face.
void orientedTriangle(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    // The length of g is twice the triangle's area, so the test below drops areas under about
    // 5e-8. Such slivers are expected where a ring shrinks to a point. The normals are summed
    // without normalising, because only the sign of the dot product matters.
    const Vector3 g = Vector3::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
    if (g.sqrMagnitude() < 1e-14f) return;
    const Vector3 n = m.normals[a] + m.normals[b] + m.normals[c];
    if (Vector3::dot(g, n) < 0.0f) std::swap(b, c);
    m.addTriangle(a, b, c);
}

// Corners must go round the edge in order, in either direction. Each half is tested by itself, so
// a quad with two coinciding corners still yields its one real triangle.
void orientedQuad(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    orientedTriangle(m, a, b, c);
    orientedTriangle(m, a, c, d);
}

// A flat convex face from its corners in order, fanned from the first.
void face(Mesh& m, const std::vector<Vector3>& corners, const std::vector<Vector2>& uvs, Vector3 normal) {
    // The face gets vertices of its own, so its normal is not shared with neighbouring faces. uvs
    // needs an entry for every corner.
    const auto base = static_cast<std::uint32_t>(m.positions.size());
    for (std::size_t i = 0; i < corners.size(); ++i)
        m.addVertex(corners[i], normal, uvs[i]);
    // Four corners give 0-1-2 and 0-2-3. Writing i + 1 < size avoids subtracting from an unsigned
    // size that may be 0.
    for (std::uint32_t i = 1; i + 1 < corners.size(); ++i)
        orientedTriangle(m, base, base + i, base + i + 1);
}

// One straight piece of the outline, from (x0, r0) to (x1, r1). Equal x values make a flat disc or
// ring, equal radii a tube. A tube seen from outside has nr = 1; the wall of a hollow, facing the
// axis, has nr = -1.
struct ProfileSegment {
    float x0, r0, x1, r1;  // along the axis and away from it
    float nx, nr;          // the outward normal in the profile plane
    Color color = Color::white();
};

// Turns profile segments about an axis; each segment gets its own vertices so edges stay sharp.
Mesh lathe(const std::vector<ProfileSegment>& profile, Vector3 axis, Vector3 e1, Vector3 e2, int segments) {
    Mesh m;
    const int n = std::max(3, segments);
    for (const ProfileSegment& s : profile) {
        const auto base = static_cast<std::uint32_t>(m.positions.size());
        // Exact comparison is enough here, as the flat segments pass the same expression for both
        // ends.
        const bool disc = s.x0 == s.x1;
        // The lower limit keeps the uv division below defined when both radii are 0.
        const float rMax = std::max(std::max(s.r0, s.r1), 1e-6f);
        // Runs to n inclusive: the last column repeats the first position with u = 1, otherwise
        // the texture would run backwards across the closing cell. 24 segments give 25 columns, 50
        // vertices per profile segment.
        for (int i = 0; i <= n; ++i) {
            const float t = kTwoPi * float(i) / float(n);
            const Vector3 radial = e1 * std::cos(t) + e2 * std::sin(t);
            const Vector3 normal = (axis * s.nx + radial * s.nr).normalized();
            // Both ends of a column are stored side by side, so column i owns vertices base + 2i
            // and base + 2i + 1. The index arithmetic below depends on this.
            for (int k = 0; k < 2; ++k) {
                const float x = k == 0 ? s.x0 : s.x1, r = k == 0 ? s.r0 : s.r1;
                // A disc maps the texture flat: the centre falls on (0.5, 0.5) and the outer
                // radius on a circle of radius 0.5 around it. Other segments wrap it round, with v
                // running from one end to the other.
                const Vector2 uv =
                    disc ? Vector2(0.5f + 0.5f * std::cos(t) * r / rMax, 0.5f + 0.5f * std::sin(t) * r / rMax)
                         : Vector2(float(i) / float(n), float(k));
                m.addVertex(axis * x + radial * r, normal, uv, s.color);
            }
        }
        for (int i = 0; i < n; ++i) {
            // Goes round one cell: start and end of this column, then end and start of the next.
            // For i = 0 that is base + 0, 1, 3, 2.
            const std::uint32_t a = base + 2 * i, b = a + 1, c = a + 3, d = a + 2;
            orientedQuad(m, a, b, c, d);
        }
    }
    return m;
}

float bankAt(const std::vector<float>& banking, std::size_t i) {
    if (banking.empty()) return 0.0f;
    // A list shorter than the points goes on with its last value, so a single number banks the
    // whole ribbon.
    return banking[std::min(i, banking.size() - 1)];
}

}  // namespace

// Each of the six faces has four vertices of its own, 24 in all, to keep the edges sharp. The box
// is centred on the origin.
Mesh MeshRecipes::box(Vector3 size) {
    Mesh m;
    const Vector3 h = size * 0.5f;
    const std::vector<Vector2> uv = {Vector2(0, 1), Vector2(1, 1), Vector2(1, 0), Vector2(0, 0)};
    struct F {
        Vector3 n, up;
    };
    const F faces[6] = {{Vector3::forward(), Vector3::up()}, {Vector3::back(), Vector3::up()},
                        {Vector3::right(), Vector3::up()},   {Vector3::left(), Vector3::up()},
                        {Vector3::up(), Vector3::forward()}, {Vector3::down(), Vector3::back()}};
    for (const F& f : faces) {
        // Seen from outside, the face's right is cross(normal, up) in a left-handed frame.
        const Vector3 r = Vector3::cross(f.n, f.up);
        // Scaling by component turns unit directions into half extents. For size (1, 2, 1) the
        // right face has its centre at (0.5, 0, 0) and uu = (0, 1, 0). The corners then start at
        // the top left, matching the order of uv.
        const Vector3 c = Vector3::scale(f.n, h);
        const Vector3 ru = Vector3::scale(r, h), uu = Vector3::scale(f.up, h);
        face(m, {c - ru + uu, c + ru + uu, c + ru - uu, c - ru - uu}, uv, f.n);
    }
    return m;
}

// Centred on the origin with its axis along up. The caps are discs from radius 0 outwards; without
// them the tube is open and its faces point only outwards.
Mesh MeshRecipes::cylinder(float radius, float height, int segments, bool caps) {
    const float h = height * 0.5f;
    std::vector<ProfileSegment> p;
    if (caps) p.push_back({-h, 0.0f, -h, radius, -1, 0});
    p.push_back({-h, radius, h, radius, 0, 1});
    if (caps) p.push_back({h, radius, h, 0.0f, 1, 0});
    return lathe(p, Vector3::up(), Vector3::right(), Vector3::forward(), segments);
}

Mesh MeshRecipes::wheel(float radius, float width, float hubRadius, int segments, Color tyre, Color hub) {
    const float w = width * 0.5f;
    // Holding the hub to 95 % of the radius leaves a ring for the tyre even when the hub is given
    // too large.
    const float hubR = std::clamp(hubRadius, 0.0f, radius * 0.95f);
    // A quarter of the smaller of tyre wall and width, so the two bevels cannot meet. Radius 0.5,
    // hub 0.3 and width 0.35 give 0.2 * 0.25 = 0.05.
    const float shoulder = std::min(radius - hubR, width) * 0.25f;
    const float inset = width * 0.12f;
    // The factor 0.6 also scales alpha; adding 0.4 brings an opaque hub back to 1.
    const Color hubDark = hub * 0.6f + Color(0, 0, 0, 0.4f);
    // The shoulder moves equally far along the axis and outwards, a 45 degree bevel, so its unit
    // normal has two equal parts.
    const float d = 0.70710678f;
    // The outline runs from the axis out over one side, across the tread and back to the axis on
    // the other. Each segment starts where the one before ended; keep that when changing a radius,
    // or a gap opens.
    std::vector<ProfileSegment> p = {
        {-w + inset, 0.0f, -w + inset, hubR * 0.35f, -1, 0, hubDark},
        {-w + inset, hubR * 0.35f, -w + inset, hubR, -1, 0, hub},
        {-w + inset, hubR, -w, hubR, 0, -1, hubDark},
        {-w, hubR, -w, radius - shoulder, -1, 0, tyre},
        {-w, radius - shoulder, -w + shoulder, radius, -d, d, tyre},
        {-w + shoulder, radius, w - shoulder, radius, 0, 1, tyre},
        {w - shoulder, radius, w, radius - shoulder, d, d, tyre},
        {w, radius - shoulder, w, hubR, 1, 0, tyre},
        {w, hubR, w - inset, hubR, 0, -1, hubDark},
        {w - inset, hubR, w - inset, hubR * 0.35f, 1, 0, hub},
        {w - inset, hubR * 0.35f, w - inset, 0.0f, 1, 0, hubDark},
    };
    // The axle lies along right, so the wheel rolls towards forward.
    return lathe(p, Vector3::right(), Vector3::up(), Vector3::forward(), segments);
}

Mesh MeshRecipes::sphere(float radius, int segments, int rings) {
    Mesh m;
    const int n = std::max(3, segments), r = std::max(2, rings);
    for (int j = 0; j <= r; ++j) {
        // Goes from the top pole at 0 to the bottom pole at pi, so v falls from 1 to 0.
        const float phi = 3.14159265f * float(j) / float(r);
        // The closing column is repeated for the texture seam, and each pole is a full row of
        // coinciding vertices with different u. 24 segments and 12 rings make 25 * 13 = 325
        // vertices.
        for (int i = 0; i <= n; ++i) {
            const float t = kTwoPi * float(i) / float(n);
            const Vector3 dir(std::sin(phi) * std::cos(t), std::cos(phi), std::sin(phi) * std::sin(t));
            m.addVertex(dir * radius, dir, Vector2(float(i) / float(n), 1.0f - float(j) / float(r)));
        }
    }
    for (int j = 0; j < r; ++j)
        for (int i = 0; i < n; ++i) {
            // A row holds n + 1 vertices, so a + n + 1 lies directly below a. In the top row a and
            // a + 1 coincide; orientedTriangle drops that half and keeps the other.
            const auto a = static_cast<std::uint32_t>(j * (n + 1) + i);
            orientedQuad(m, a, a + 1, a + n + 2, a + n + 1);
        }
    return m;
}

Mesh MeshRecipes::plane(float width, float depth, int divisions) {
    const int d = std::max(1, divisions);
    Mesh m = heightField(width, depth, d, d, [](float, float) { return 0.0f; });
    // The height field starts at its corner, so it is moved by half its size to centre the plane
    // on the origin. A pure shift leaves the normals valid.
    const Matrix4x4 centre = Matrix4x4::translate(Vector3(-width * 0.5f, 0.0f, -depth * 0.5f));
    for (Vector3& p : m.positions)
        p = centre.multiplyPoint3x4(p);
    return m;
}

// Rises from ground level at -z to its full height at +z, with the origin in the middle of the
// base.
Mesh MeshRecipes::ramp(float width, float height, float length) {
    Mesh m;
    const float x = width * 0.5f, z = length * 0.5f;
    const Vector3 fl(-x, 0, -z), fr(x, 0, -z), bl(-x, 0, z), br(x, 0, z), tl(-x, height, z), tr(x, height, z);
    // Perpendicular to the climb (0, height, length), since length * height - height * length is
    // 0.
    const Vector3 slope = Vector3(0, length, -height).normalized();
    face(m, {fl, fr, tr, tl}, {Vector2(0, 0), Vector2(1, 0), Vector2(1, 1), Vector2(0, 1)}, slope);
    face(m, {bl, br, fr, fl}, {Vector2(0, 1), Vector2(1, 1), Vector2(1, 0), Vector2(0, 0)}, Vector3::down());
    face(m, {br, bl, tl, tr}, {Vector2(0, 0), Vector2(1, 0), Vector2(1, 1), Vector2(0, 1)},
         Vector3::forward());
    face(m, {fl, bl, tl}, {Vector2(0, 0), Vector2(1, 0), Vector2(1, 1)}, Vector3::left());
    face(m, {fr, br, tr}, {Vector2(0, 0), Vector2(1, 0), Vector2(1, 1)}, Vector3::right());
    return m;
}

// Both faces are sunk inside a raised rim that takes the outer fifth of the radius. With thickness
// 0.08 the rim reaches 0.04 from the middle and the faces 0.02. Turning about forward makes the
// coin stand upright.
Mesh MeshRecipes::coin(float radius, float thickness, int segments) {
    const float t = thickness * 0.5f;
    const float inner = radius * 0.80f;
    const float recess = thickness * 0.25f;
    std::vector<ProfileSegment> p = {
        {-t + recess, 0.0f, -t + recess, inner, -1, 0},
        {-t + recess, inner, -t, inner, 0, -1},
        {-t, inner, -t, radius, -1, 0},
        {-t, radius, t, radius, 0, 1},
        {t, radius, t, inner, 1, 0},
        {t, inner, t - recess, inner, 0, -1},
        {t - recess, inner, t - recess, 0.0f, 1, 0},
    };
    return lathe(p, Vector3::forward(), Vector3::right(), Vector3::up(), segments);
}

namespace {

// A grid of (c + 1) x (r + 1) vertices; `at` gives the height of grid point (i, j) and, where `beyond` is
// true, also of points one step outside the grid, so normals at the border match a neighbouring grid.
Mesh buildHeightField(float sizeX, float sizeZ, int c, int r, const std::function<float(int, int)>& at,
                      bool beyond) {
    Mesh m;
    // c and r must be at least 1; both callers see to that.
    const float dx = sizeX / c, dz = sizeZ / r;
    m.positions.reserve(static_cast<std::size_t>(c + 1) * (r + 1));
    m.normals.reserve(m.positions.capacity());
    m.uvs.reserve(m.positions.capacity());
    m.colors.reserve(m.positions.capacity());
    for (int j = 0; j <= r; ++j)
        for (int i = 0; i <= c; ++i) {
            // The slope is taken between the neighbours on either side. Without points beyond the
            // border, the outermost ones use themselves as one neighbour, so the divisor counts
            // the steps really spanned: 1 there, 2 inside.
            const int i0 = beyond ? i - 1 : std::max(i - 1, 0), i1 = beyond ? i + 1 : std::min(i + 1, c);
            const int j0 = beyond ? j - 1 : std::max(j - 1, 0), j1 = beyond ? j + 1 : std::min(j + 1, r);
            const float sx = (at(i1, j) - at(i0, j)) / (dx * float(i1 - i0));
            const float sz = (at(i, j1) - at(i, j0)) / (dz * float(j1 - j0));
            // The surface normal follows from the slopes: a rise of 1 per unit along x and none
            // along z gives (-0.707, 0.707, 0).
            m.addVertex(Vector3(dx * i, at(i, j), dz * j), Vector3(-sx, 1.0f, -sz).normalized(),
                        Vector2(float(i) / c, float(j) / r));
        }
    m.indices.reserve(static_cast<std::size_t>(c) * r * 6);
    for (int j = 0; j < r; ++j)
        for (int i = 0; i < c; ++i) {
            // Rows hold c + 1 vertices, so d is the next point along z from a, and e lies
            // diagonally across the cell.
            const auto a = static_cast<std::uint32_t>(j * (c + 1) + i);
            const std::uint32_t b = a + 1, d = a + c + 1, e = d + 1;
            // Up-facing cells seen from above are clockwise as a, d, e, b.
            m.addTriangle(a, d, e);
            m.addTriangle(a, e, b);
        }
    return m;
}

}  // namespace

Mesh MeshRecipes::heightField(float sizeX, float sizeZ, int columns, int rows,
                              const std::function<float(float, float)>& height) {
    const int c = std::max(1, columns), r = std::max(1, rows);
    // Room for c + 1 grid points plus one extra on each side, which lets index -1 be stored at 0.
    const int stride = c + 3;
    std::vector<float> h(static_cast<std::size_t>(stride) * (r + 3));
    // Calls height once per point and keeps the results, as each one serves several normals. The
    // function is also asked one cell outside the area: with sizeX 100 and 4 columns, x runs from
    // -25 to 125.
    for (int j = -1; j <= r + 1; ++j)
        for (int i = -1; i <= c + 1; ++i)
            h[(j + 1) * stride + (i + 1)] = height(sizeX * i / c, sizeZ * j / r);
    return buildHeightField(
        sizeX, sizeZ, c, r, [&](int i, int j) { return h[(j + 1) * stride + (i + 1)]; }, true);
}

Mesh MeshRecipes::heightField(float sizeX, float sizeZ, int columns, int rows,
                              const std::vector<float>& heights) {
    const int c = std::max(1, columns), r = std::max(1, rows);
    // Heights are ordered row by row, x fastest. Too few give an empty mesh, extra ones are
    // ignored. Nothing is known beyond the border, hence the false below.
    if (heights.size() < static_cast<std::size_t>(c + 1) * (r + 1)) return {};
    return buildHeightField(
        sizeX, sizeZ, c, r, [&](int i, int j) { return heights[j * (c + 1) + i]; }, false);
}

Mesh MeshRecipes::ribbon(const std::vector<Vector3>& points, float width, const std::vector<float>& banking,
                         float uvLength, float thickness) {
    Mesh m;
    if (points.size() < 2) return m;
    const float half = width * 0.5f;
    // v counts texture repeats by length travelled: 25 along with uvLength 10 gives 2.5. A length
    // of 0 or less leaves v at 0 throughout.
    const float vScale = uvLength > 0.0f ? 1.0f / uvLength : 0.0f;
    float along = 0.0f;
    std::vector<std::uint32_t> left, right;
    std::vector<Vector3> rights;
    for (std::size_t k = 0; k < points.size(); ++k) {
        if (k > 0) along += Vector3::distance(points[k], points[k - 1]);
        // The direction at a point runs from its predecessor to its successor, which smooths
        // bends; the first and last points use their single neighbour.
        const Vector3 prev = points[k == 0 ? 0 : k - 1];
        const Vector3 next = points[std::min(k + 1, points.size() - 1)];
        Vector3 t = (next - prev).normalized();
        // Stands in when the neighbours coincide, as on a path that turns straight back.
        if (t == Vector3::zero()) t = Vector3::forward();
        Vector3 side = Vector3::cross(Vector3::up(), t).normalized();
        // A vertical stretch has no horizontal side direction, so a fixed one is used.
        if (side == Vector3::zero()) side = Vector3::right();
        const Vector3 up = Vector3::cross(t, side).normalized();
        const float b = bankAt(banking, k) * 3.14159265f / 180.0f;
        // Turns side and up together about the direction of travel, so they stay perpendicular.
        // Positive banking lowers the right edge: at width 6 and 10 degrees it drops by 3 *
        // sin(10°) = 0.52, and the left edge rises as much.
        const Vector3 r = side * std::cos(b) - up * std::sin(b);
        const Vector3 n = up * std::cos(b) + side * std::sin(b);
        rights.push_back(r);
        left.push_back(m.addVertex(points[k] - r * half, n, Vector2(0.0f, along * vScale)));
        right.push_back(m.addVertex(points[k] + r * half, n, Vector2(1.0f, along * vScale)));
    }
    for (std::size_t k = 0; k + 1 < points.size(); ++k)
        orientedQuad(m, left[k], left[k + 1], right[k + 1], right[k]);
    // Adds a wall below each edge; there is no underside and no end face. The walls go straight
    // down even where the ribbon is banked.
    if (thickness > 0.0f) {
        for (int s = 0; s < 2; ++s) {
            const std::vector<std::uint32_t>& edge = s == 0 ? left : right;
            std::vector<std::uint32_t> top, bottom;
            for (std::size_t k = 0; k < points.size(); ++k) {
                const Vector3 out = s == 0 ? -rights[k] : rights[k];
                // A copy, not a reference: the first addVertex below may reallocate positions
                // before p is used again.
                const Vector3 p = m.positions[edge[k]];
                const float v = m.uvs[edge[k]].y;
                // The edge points are added again because the wall needs sideways normals, and
                // orientedQuad takes the winding from those.
                top.push_back(m.addVertex(p, out, Vector2(0.0f, v)));
                bottom.push_back(m.addVertex(p - Vector3::up() * thickness, out, Vector2(0.1f, v)));
            }
            for (std::size_t k = 0; k + 1 < points.size(); ++k)
                orientedQuad(m, top[k], top[k + 1], bottom[k + 1], bottom[k]);
        }
    }
    return m;
}

// The helpers below return a fallback on a bad field and clear ok, so they can be called right
// inside a generator's argument list. A mesh built from fallbacks is thrown away at the ok check
// near the end.
std::optional<Mesh> MeshRecipes::fromJson(const nlohmann::json& recipe, std::string& error) {
    if (!recipe.is_object()) {
        error = "mesh recipe: expected an object";
        return std::nullopt;
    }
    if (!recipe.contains("type") || !recipe["type"].is_string()) {
        error = "mesh recipe: missing text field 'type'";
        return std::nullopt;
    }
    const std::string type = recipe["type"].get_ref<const std::string&>();
    bool ok = true;
    auto num = [&](const char* field, float fallback, float lo = 1e-4f, float hi = 1e6f) {
        // Once a field has failed, later ones are skipped so the first message survives. Which of
        // two bad arguments comes first depends on the compiler's evaluation order. A missing
        // field takes the fallback without a range check.
        if (!ok || !recipe.contains(field)) return fallback;
        const auto v = JsonReader::toFloat(recipe[field]);
        if (!v || *v < lo || *v > hi) {
            error = "mesh recipe '" + type + "': field '" + field + "' must be a number in " +
                    std::to_string(lo) + ".." + std::to_string(hi);
            ok = false;
            return fallback;
        }
        return *v;
    };
    auto flag = [&](const char* field, bool fallback) {
        if (!ok || !recipe.contains(field)) return fallback;
        const auto v = JsonReader::toBool(recipe[field]);
        if (!v) {
            error = "mesh recipe '" + type + "': field '" + field + "' must be true or false";
            ok = false;
            return fallback;
        }
        return *v;
    };
    auto count = [&](const char* field, int fallback, int lo, int hi) {
        // Fractions are accepted and rounded, so 7.6 segments become 8; the range is tested before
        // rounding.
        return static_cast<int>(std::lround(num(field, float(fallback), float(lo), float(hi))));
    };
    auto vec3 = [&](const nlohmann::json& j, const std::string& field) -> std::optional<Vector3> {
        std::optional<float> x, y, z;
        if (j.is_array() && j.size() == 3) x = JsonReader::toFloat(j[0]), y = JsonReader::toFloat(j[1]), z = JsonReader::toFloat(j[2]);
        if (!x || !y || !z) {
            error = "mesh recipe '" + type + "': field '" + field + "' must be [x, y, z] of finite numbers";
            ok = false;
            return std::nullopt;
        }
        return Vector3(*x, *y, *z);
    };

    std::optional<Mesh> mesh;
    if (type == "box") {
        Vector3 size = Vector3::one();
        if (recipe.contains("size")) {
            auto v = vec3(recipe["size"], "size");
            if (!v) return std::nullopt;
            size = *v;
        }
        mesh = box(size);
    } else if (type == "cylinder") {
        mesh = cylinder(num("radius", 0.5f), num("height", 1.0f), count("segments", 24, 3, 512),
                        flag("caps", true));
    } else if (type == "wheel") {
        // hub_radius has a lower limit of 0, unlike the other sizes here, so a wheel may go
        // without a hub.
        mesh = wheel(num("radius", 0.5f), num("width", 0.35f), num("hub_radius", 0.3f, 0.0f),
                     count("segments", 24, 3, 512));
    } else if (type == "sphere") {
        mesh = sphere(num("radius", 0.5f), count("segments", 24, 3, 512), count("rings", 12, 2, 512));
    } else if (type == "plane") {
        mesh = plane(num("width", 10.0f), num("depth", 10.0f), count("divisions", 1, 1, 1024));
    } else if (type == "ramp") {
        mesh = ramp(num("width", 4.0f), num("height", 1.0f), num("length", 4.0f));
    } else if (type == "coin") {
        mesh = coin(num("radius", 0.5f), num("thickness", 0.08f), count("segments", 32, 3, 512));
    } else if (type == "height_field") {
        const float sx = num("size_x", 100.0f), sz = num("size_z", 100.0f);
        // The fallback 0 is outside the allowed range and stands for a missing field, which the
        // next test turns into an error. That test looks at ok first, so as not to replace an
        // earlier range message.
        const int c = count("columns", 0, 1, 4096), r = count("rows", 0, 1, 4096);
        if (ok && (!recipe.contains("columns") || !recipe.contains("rows"))) {
            error = "mesh recipe 'height_field': fields 'columns' and 'rows' are required";
            return std::nullopt;
        }
        if (ok && (!recipe.contains("heights") || !recipe["heights"].is_array())) {
            error = "mesh recipe 'height_field': field 'heights' must be an array of numbers";
            return std::nullopt;
        }
        if (!ok) return std::nullopt;
        std::vector<float> h;
        for (const auto& v : recipe["heights"]) {
            const auto f = JsonReader::toFloat(v);
            if (!f) {
                error = "mesh recipe 'height_field': field 'heights' holds a value that is not a finite number";
                return std::nullopt;
            }
            h.push_back(*f);
        }
        // Heights belong to grid points, one more than cells each way: 2 x 3 cells need 3 * 4 =
        // 12. The count must match exactly here, although heightField itself would take a longer
        // list.
        const std::size_t need = static_cast<std::size_t>(c + 1) * (r + 1);
        if (h.size() != need) {
            error = "mesh recipe 'height_field': field 'heights' has " + std::to_string(h.size()) +
                    " values, " + std::to_string(need) + " needed for " + std::to_string(c) + " x " +
                    std::to_string(r) + " cells";
            return std::nullopt;
        }
        mesh = heightField(sx, sz, c, r, h);
    } else if (type == "ribbon") {
        if (!recipe.contains("points") || !recipe["points"].is_array() || recipe["points"].size() < 2) {
            error = "mesh recipe 'ribbon': field 'points' must list at least 2 points";
            return std::nullopt;
        }
        std::vector<Vector3> pts;
        for (std::size_t i = 0; i < recipe["points"].size(); ++i) {
            // The index goes into the field name, so a bad fourth point is reported as points[3].
            auto v = vec3(recipe["points"][i], "points[" + std::to_string(i) + "]");
            if (!v) return std::nullopt;
            pts.push_back(*v);
        }
        std::vector<float> bank;
        if (recipe.contains("banking")) {
            const auto& b = recipe["banking"];
            // A single number becomes a list of one, which bankAt stretches over all points. An
            // empty list or no field means a flat ribbon.
            if (b.is_number()) {
                const auto f = JsonReader::toFloat(b);
                if (!f) {
                    error = "mesh recipe 'ribbon': field 'banking' must be a finite number (degrees)";
                    return std::nullopt;
                }
                bank.push_back(*f);
            } else if (b.is_array()) {
                for (const auto& v : b) {
                    const auto f = JsonReader::toFloat(v);
                    if (!f) {
                        error = "mesh recipe 'ribbon': field 'banking' must hold finite numbers (degrees)";
                        return std::nullopt;
                    }
                    bank.push_back(*f);
                }
            } else {
                error =
                    "mesh recipe 'ribbon': field 'banking' must be a number or a list of numbers (degrees)";
                return std::nullopt;
            }
        }
        mesh = ribbon(pts, num("width", 6.0f), bank, num("uv_length", 10.0f), num("thickness", 0.0f, 0.0f));
    } else {
        error = "mesh recipe: unknown type '" + type + "'";
        return std::nullopt;
    }
    // Past this point mesh is set, as each branch either filled it or returned.
    if (!ok) return std::nullopt;
    if (recipe.contains("color")) {
        const auto& j = recipe["color"];
        // A value that is not text ends up as nullopt too and shares the message for unreadable
        // colours.
        std::optional<Color> c = j.is_string() ? Color::fromHex(j.get_ref<const std::string&>()) : std::nullopt;
        if (!c) {
            error = "mesh recipe '" + type + "': field 'color' must be a colour text like \"#RRGGBB\"";
            return std::nullopt;
        }
        // Multiplies, so the wheel's tyre and hub keep their contrast under a tint.
        for (Color& v : mesh->colors)
            v = Color(v.r * c->r, v.g * c->g, v.b * c->b, v.a * c->a);
    }
    return mesh;
}

}  // namespace engine
