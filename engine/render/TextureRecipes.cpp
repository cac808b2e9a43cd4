/*
 * Computes textures pixel by pixel and draws icons from distance shapes, so no picture is read
 * from disk. The ground pictures sample a colour formula at pixel centres, and the formulas layer
 * noise whose lattice wraps, so the results tile. An icon name is looked up in a table of
 * painters, and the painter found fills a fresh canvas in 0..1 coordinates with y growing
 * downward. Text names and JSON recipes end in the same recipe functions, and an unknown one
 * yields nothing. The only lasting state is two constant tables built on first use, so equal
 * arguments give equal pictures.
 */
#include "engine/render/TextureRecipes.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/JsonReader.hpp"
#include "engine/render/VectorCanvas.hpp"

namespace engine {

namespace {

using Shape = VectorCanvas::Shape;
using VC = VectorCanvas;
using Paint = VectorCanvas::Paint;

// Scrambles a lattice point and a seed into 32 well-mixed bits. The arithmetic is unsigned, so
// overflow wraps by definition and the same input gives the same bits on each platform. Changing a
// constant or a shift changes the look of all noise textures.
std::uint32_t hash3(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    std::uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    h *= 0x297a2d39u;
    h ^= h >> 15;
    return h;
}

// A fixed pseudo-random value in 0..1 for one lattice point. `period` must be above zero, since it
// is a divisor.
float lattice(int x, int y, int period, std::uint32_t seed) {
    // The remainder of a negative number is negative in C++, hence the second step: with period 8,
    // x = -1 gives -1, then 7, and x = 8 gives 0, the same point as the tile's start.
    const int px = ((x % period) + period) % period;
    const int py = ((y % period) + period) % period;
    // Keeping 24 bits lets the integer convert to float without rounding, so the largest value
    // gives exactly 1.
    return static_cast<float>(hash3(std::uint32_t(px), std::uint32_t(py), seed) & 0xffffff) / float(0xffffff);
}

// Value noise that repeats every `period` cells, so textures tile without seams.
float periodicNoise(float x, float y, int period, std::uint32_t seed) {
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float tx = x - x0, ty = y - y0;
    // Smoothstep weights have zero slope at both ends, so neighbouring cells meet without a
    // visible crease; 0.25 becomes 0.15625 and 0.5 stays 0.5.
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    const float a = lattice(x0, y0, period, seed), b = lattice(x0 + 1, y0, period, seed);
    const float c = lattice(x0, y0 + 1, period, seed), d = lattice(x0 + 1, y0 + 1, period, seed);
    return (a * (1 - tx) + b * tx) * (1 - ty) + (c * (1 - tx) + d * tx) * ty;
}

// Fractal sum in 0..1 over u, v in 0..1 (one tile).
float fbm(float u, float v, int scale, int octaves, std::uint32_t seed, float gain = 0.5f) {
    // Each octave doubles the frequency and scales the weight by `gain`. With `scale` 8 and 5
    // octaves the periods are 8, 16, 32, 64 and 128, all whole numbers, so each layer repeats
    // exactly once per tile. `octaves` must be at least 1, or the final division is 0 by 0.
    float sum = 0, amp = 1, norm = 0;
    int period = std::max(1, scale);
    for (int o = 0; o < octaves; ++o) {
        // The seed moves on with each octave, so the layers do not repeat one another's pattern at
        // half the size.
        sum += amp * periodicNoise(u * period, v * period, period, seed + 977u * o);
        norm += amp;
        amp *= gain;
        period *= 2;
    }
    // Dividing by the summed weights brings the result back to 0..1, whatever the gain; two
    // octaves at gain 0.5 divide by 1.5.
    return sum / norm;
}

// Linear blend, alpha included. `t` is not clamped here, so callers keep it in 0..1.
Color mix(Color a, Color b, float t) {
    return a * (1 - t) + b * t;
}

// Calls `f` once per pixel at its centre: a size of 4 samples 0.125, 0.375, 0.625 and 0.875. The
// step across the tile's seam is then the same as between any two neighbours. `f` is used only
// during the call, which is why the recipes may capture their arguments by reference.
Image fromFunction(int size, const std::function<Color(float, float)>& f) {
    Image img(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            img.setPixel(x, y, f((x + 0.5f) / size, (y + 0.5f) / size));
    return img;
}

Vector2 P(float x, float y) {
    return Vector2(x, y);
}

// A scaled circle: zero exactly on the edge, negative inside, but only an estimate of the distance
// elsewhere. With radii 0.12 and 0.085, a point 0.12 beyond the right tip reads 0.085. The sign is
// right, which is enough for a crisp fill; neither radius may be zero.
Shape ellipse(Vector2 c, float rx, float ry) {
    return [=](Vector2 p) {
        const float dx = (p.x - c.x) / rx, dy = (p.y - c.y) / ry;
        return (std::sqrt(dx * dx + dy * dy) - 1.0f) * std::min(rx, ry);
    };
}

// Rounds corners by growing the outline, so the finished shape reaches `radius` past the given
// points. A corner at x = 0.27 with radius 0.05 ends at 0.22.
Shape roundedPolygon(std::vector<Vector2> pts, float radius) {
    return VC::offset(VC::polygon(std::move(pts)), radius);
}

// Ten points, 36 degrees apart, alternate between the outer and inner radius. The first is at -90
// degrees, which is straight up because y grows downward.
std::vector<Vector2> starPoints(Vector2 c, float outer, float inner) {
    std::vector<Vector2> pts;
    for (int i = 0; i < 10; ++i) {
        const float a = (-90.0f + 36.0f * i) * 3.14159265f / 180.0f;
        const float r = (i % 2 == 0) ? outer : inner;
        pts.push_back(c + Vector2(std::cos(a), std::sin(a)) * r);
    }
    return pts;
}

const Color kWhite(1, 1, 1, 1);
const Color kOutline(0.0f, 0.0f, 0.0f, 0.35f);

// Blends by height only and holds the end colours outside y0..y1. The two heights must differ,
// since their difference is a divisor.
Paint verticalPaint(Color top, Color bottom, float y0, float y1) {
    return [=](Vector2 p) { return mix(top, bottom, std::clamp((p.y - y0) / (y1 - y0), 0.0f, 1.0f)); };
}

// Painted back to front, as each fill blends over the ones before: shadow, dark rim, lighter face,
// groove, star, glint.
void drawCoin(VC& c) {
    const Vector2 m = P(0.5f, 0.5f);
    c.shadow(VC::circle(m, 0.44f), P(0.0f, 0.025f), 0.05f, Color(0, 0, 0, 0.35f));
    c.fill(VC::circle(m, 0.45f),
           verticalPaint(Color(0.95f, 0.68f, 0.12f), Color(0.70f, 0.42f, 0.05f), 0.05f, 0.95f));
    c.fill(VC::circle(m, 0.37f),
           verticalPaint(Color(1.0f, 0.90f, 0.40f), Color(0.96f, 0.66f, 0.12f), 0.13f, 0.87f));
    c.fill(VC::ring(m, 0.31f, 0.022f), Color(0.80f, 0.52f, 0.08f, 0.9f));
    const Shape star = roundedPolygon(starPoints(P(0.5f, 0.52f), 0.20f, 0.085f), 0.012f);
    // The same star in a darker colour, 0.015 lower and painted first, leaves a thin edge showing
    // below the bright one.
    c.fill(VC::translate(star, P(0.0f, 0.015f)), Color(0.72f, 0.45f, 0.05f, 0.9f));
    c.fill(star, Color(1.0f, 0.96f, 0.70f));
    // A glint on the upper left of the rim.
    c.fill(VC::arc(m, 0.41f, 0.035f, 200.0f, 250.0f), Color(1, 1, 0.9f, 0.75f));
}

void drawFuel(VC& c) {
    const Color red(0.86f, 0.20f, 0.16f), dark(0.55f, 0.08f, 0.06f);
    const Shape body = roundedPolygon(
        {P(0.27f, 0.34f), P(0.49f, 0.24f), P(0.76f, 0.24f), P(0.76f, 0.88f), P(0.27f, 0.88f)}, 0.05f);
    const Shape handle = VC::subtract(VC::box(P(0.65f, 0.22f), P(0.12f, 0.075f), 0.05f),
                                      VC::box(P(0.65f, 0.235f), P(0.075f, 0.03f), 0.02f));
    const Shape spout = VC::segment(P(0.34f, 0.27f), P(0.24f, 0.15f), 0.075f);
    // Joining the parts before painting gives one shadow and one border around the whole can;
    // painted one by one, borders would cross where the parts meet.
    const Shape all = VC::unite(VC::unite(body, handle), spout);
    c.shadow(all, P(0.0f, 0.025f), 0.05f, Color(0, 0, 0, 0.35f));
    // The dark shape is 0.02 larger and lies under the red one, so just a rim of that width stays
    // visible.
    c.fill(VC::offset(all, 0.02f), dark);
    c.fill(all, verticalPaint(Color(0.98f, 0.32f, 0.24f), red, 0.1f, 0.9f));
    c.fill(VC::segment(P(0.24f, 0.15f), P(0.20f, 0.10f), 0.085f), Color(0.25f, 0.25f, 0.27f));
    // The pressed panel and cross of a jerry can's side, in relief rather than as a mark.
    const Shape panel = VC::box(P(0.515f, 0.62f), P(0.17f, 0.19f), 0.04f);
    // Taking the absolute distance turns the filled panel into its outline: a band 0.024 wide,
    // centred on the panel's edge.
    c.fill([panel](Vector2 p) { return std::abs(panel(p)) - 0.012f; }, Color(0.55f, 0.08f, 0.06f, 0.55f));
    const Shape cross = VC::unite(VC::segment(P(0.385f, 0.475f), P(0.645f, 0.765f), 0.035f),
                                  VC::segment(P(0.645f, 0.475f), P(0.385f, 0.765f), 0.035f));
    // The pale copy sits 0.01 lower and under the dark cross, so it peeks out as a lit lower edge.
    c.fill(VC::translate(cross, P(0.0f, 0.01f)), Color(1, 0.7f, 0.65f, 0.35f));
    c.fill(cross, Color(0.55f, 0.08f, 0.06f, 0.55f));
}

void drawStar(VC& c, bool filled) {
    const Shape star = roundedPolygon(starPoints(P(0.5f, 0.53f), 0.42f, 0.18f), 0.03f);
    if (filled) {
        c.shadow(star, P(0.0f, 0.025f), 0.05f, Color(0, 0, 0, 0.35f));
        c.fill(VC::offset(star, 0.015f), Color(0.75f, 0.45f, 0.02f));
        c.fill(star, verticalPaint(Color(1.0f, 0.92f, 0.35f), Color(0.98f, 0.65f, 0.08f), 0.1f, 0.9f));
        // The highlight is a circle cut to the star, so it cannot spill past the points.
        c.fill(VC::intersect(star, VC::circle(P(0.42f, 0.30f), 0.20f)), Color(1, 1, 1, 0.25f));
    } else {
        c.fill(VC::intersect(VC::offset(star, 0.01f), VC::offset(star, -0.0f)), Color(0, 0, 0, 0.30f));
        // The band covers distances from -0.06 to 0, so the stroke lies wholly inside the star's
        // edge and does not make it larger.
        const Shape outline = [star](Vector2 p) { return std::abs(star(p) + 0.03f) - 0.03f; };
        c.fill(outline, Color(0.92f, 0.92f, 0.95f));
    }
}

void drawLock(VC& c) {
    // The upper half ring ends at x = 0.33 and 0.67, where the two legs take over and run down to
    // y = 0.52, well into the body that starts at 0.44, so no gap shows.
    const Shape shackle = VC::unite(VC::arc(P(0.5f, 0.40f), 0.17f, 0.085f, 180.0f, 360.0f),
                                    VC::unite(VC::segment(P(0.33f, 0.40f), P(0.33f, 0.52f), 0.085f),
                                              VC::segment(P(0.67f, 0.40f), P(0.67f, 0.52f), 0.085f)));
    const Shape body = VC::box(P(0.5f, 0.66f), P(0.29f, 0.22f), 0.06f);
    const Shape hole = VC::unite(
        VC::circle(P(0.5f, 0.62f), 0.06f),
        roundedPolygon({P(0.48f, 0.64f), P(0.52f, 0.64f), P(0.54f, 0.76f), P(0.46f, 0.76f)}, 0.01f));
    // The keyhole is cut from the shape rather than painted, so the background shows through
    // whatever tint is used.
    c.fill(VC::subtract(VC::unite(shackle, body), hole), kWhite);
}

Shape arrowRight() {
    return roundedPolygon({P(0.17f, 0.41f), P(0.50f, 0.41f), P(0.50f, 0.22f), P(0.83f, 0.50f),
                           P(0.50f, 0.78f), P(0.50f, 0.59f), P(0.17f, 0.59f)},
                          0.035f);
}

// All four arrows are one shape turned about the canvas centre. Positive angles turn clockwise on
// screen, so 90 points down and 270 up.
void drawArrow(VC& c, float degrees) {
    c.fill(VC::rotate(arrowRight(), P(0.5f, 0.5f), degrees), kWhite);
}

Shape ridges(float x0, float x1, float y0, float y1, int count, float thickness) {
    Shape s = VC::segment(P(x0, y0), P(x1, y0), thickness);
    for (int i = 1; i < count; ++i) {
        const float y = y0 + (y1 - y0) * i / (count - 1);
        s = VC::unite(s, VC::segment(P(x0, y), P(x1, y), thickness));
    }
    return s;
}

void drawPedal(VC& c, bool gas) {
    if (gas) {
        const Shape pad =
            roundedPolygon({P(0.36f, 0.12f), P(0.64f, 0.12f), P(0.68f, 0.88f), P(0.32f, 0.88f)}, 0.06f);
        // The bars are cut out of the pad, because white bars on a white pad would not show.
        c.fill(VC::subtract(pad, ridges(0.38f, 0.62f, 0.22f, 0.78f, 6, 0.04f)), kWhite);
    } else {
        const Shape pad =
            roundedPolygon({P(0.20f, 0.26f), P(0.80f, 0.26f), P(0.84f, 0.74f), P(0.16f, 0.74f)}, 0.07f);
        c.fill(VC::subtract(pad, ridges(0.26f, 0.74f, 0.34f, 0.66f, 4, 0.045f)), kWhite);
    }
}

void drawSteeringWheel(VC& c) {
    const Vector2 m = P(0.5f, 0.5f);
    Shape s = VC::ring(m, 0.36f, 0.10f);
    s = VC::unite(s, VC::circle(m, 0.11f));
    s = VC::unite(s, VC::segment(P(0.16f, 0.46f), P(0.84f, 0.46f), 0.08f));
    s = VC::unite(s, VC::segment(m, P(0.5f, 0.84f), 0.09f));
    // The centre hole is cut last; cut any earlier, the spokes joined afterwards would fill it
    // again.
    c.fill(VC::subtract(s, VC::circle(m, 0.045f)), kWhite);
}

void drawPause(VC& c) {
    c.fill(VC::unite(VC::box(P(0.35f, 0.5f), P(0.09f, 0.32f), 0.05f),
                     VC::box(P(0.65f, 0.5f), P(0.09f, 0.32f), 0.05f)),
           kWhite);
}

void drawHome(VC& c) {
    const Shape roof = roundedPolygon({P(0.5f, 0.17f), P(0.85f, 0.47f), P(0.15f, 0.47f)}, 0.04f);
    const Shape body = VC::box(P(0.5f, 0.65f), P(0.25f, 0.2f), 0.03f);
    const Shape chimney = VC::box(P(0.71f, 0.26f), P(0.045f, 0.09f), 0.01f);
    const Shape door = VC::box(P(0.5f, 0.75f), P(0.07f, 0.13f), 0.03f);
    c.fill(VC::subtract(VC::unite(VC::unite(roof, body), chimney), door), kWhite);
}

void drawRestart(VC& c) {
    const Vector2 m = P(0.5f, 0.53f);
    // The end angle is smaller than the start, so the arc wraps: 230 - 300 is -70, which becomes a
    // sweep of 290 degrees and leaves a gap of 70 at the top.
    const Shape ring = VC::arc(m, 0.28f, 0.10f, 300.0f, 230.0f);
    // Arrow head at the arc's start (300 degrees), pointing along the sweep.
    const float a = 300.0f * 3.14159265f / 180.0f;
    const Vector2 tip = m + Vector2(std::cos(a), std::sin(a)) * 0.28f;
    // The tangent at the arc's start, in the direction of growing angle; together with `out` it
    // forms the axes in which the arrow head is laid out.
    const Vector2 along(-std::sin(a), std::cos(a));
    const Vector2 out(std::cos(a), std::sin(a));
    const Shape head = roundedPolygon(
        {tip - along * 0.16f, tip + out * 0.14f + along * 0.04f, tip - out * 0.14f + along * 0.04f}, 0.02f);
    c.fill(VC::unite(ring, head), kWhite);
}

void drawPlay(VC& c) {
    c.fill(roundedPolygon({P(0.32f, 0.20f), P(0.80f, 0.50f), P(0.32f, 0.80f)}, 0.05f), kWhite);
}

void drawGear(VC& c) {
    const Vector2 m = P(0.5f, 0.5f);
    Shape s = VC::circle(m, 0.29f);
    for (int i = 0; i < 8; ++i)
        s = VC::unite(s, VC::rotate(VC::box(P(0.5f, 0.15f), P(0.075f, 0.09f), 0.025f), m, 45.0f * i));
    c.fill(VC::subtract(s, VC::circle(m, 0.12f)), kWhite);
}

Shape speaker() {
    return VC::unite(
        VC::box(P(0.22f, 0.5f), P(0.08f, 0.11f), 0.02f),
        roundedPolygon({P(0.28f, 0.40f), P(0.47f, 0.23f), P(0.47f, 0.77f), P(0.28f, 0.60f)}, 0.02f));
}

void drawSound(VC& c, bool on) {
    c.fill(speaker(), kWhite);
    if (on) {
        // Both waves share one centre and open to the right, from below zero degrees to above it;
        // an arc may start at a negative angle.
        c.fill(VC::arc(P(0.50f, 0.5f), 0.14f, 0.065f, -45.0f, 45.0f), kWhite);
        c.fill(VC::arc(P(0.50f, 0.5f), 0.29f, 0.065f, -48.0f, 48.0f), kWhite);
    } else {
        c.fill(VC::unite(VC::segment(P(0.60f, 0.38f), P(0.84f, 0.62f), 0.07f),
                         VC::segment(P(0.84f, 0.38f), P(0.60f, 0.62f), 0.07f)),
               kWhite);
    }
}

Shape notes() {
    // Each note head is tilted about its own centre, so the turn does not move it away from its
    // stem.
    const Shape head1 = VC::rotate(ellipse(P(0.30f, 0.74f), 0.12f, 0.085f), P(0.30f, 0.74f), -20.0f);
    const Shape head2 = VC::rotate(ellipse(P(0.70f, 0.66f), 0.12f, 0.085f), P(0.70f, 0.66f), -20.0f);
    const Shape stem1 = VC::box(P(0.385f, 0.47f), P(0.03f, 0.26f));
    const Shape stem2 = VC::box(P(0.785f, 0.39f), P(0.03f, 0.26f));
    const Shape beam =
        roundedPolygon({P(0.36f, 0.20f), P(0.81f, 0.12f), P(0.81f, 0.23f), P(0.36f, 0.31f)}, 0.005f);
    return VC::unite(VC::unite(VC::unite(head1, head2), VC::unite(stem1, stem2)), beam);
}

void drawMusic(VC& c, bool on) {
    if (on) {
        c.fill(notes(), kWhite);
        return;
    }
    const Shape slash = VC::segment(P(0.15f, 0.15f), P(0.85f, 0.85f), 0.07f);
    // The notes are cut 0.05 wider than the slash on each side. That clear margin keeps the slash
    // readable, as both are the same white.
    c.fill(VC::subtract(notes(), VC::offset(slash, 0.05f)), kWhite);
    c.fill(slash, kWhite);
}

void drawTruck(VC& c) {
    const Shape body = roundedPolygon({P(0.06f, 0.36f), P(0.44f, 0.36f), P(0.51f, 0.18f), P(0.72f, 0.18f),
                                       P(0.80f, 0.36f), P(0.94f, 0.40f), P(0.94f, 0.56f), P(0.06f, 0.56f)},
                                      0.025f);
    const Shape window =
        roundedPolygon({P(0.55f, 0.24f), P(0.69f, 0.24f), P(0.74f, 0.35f), P(0.51f, 0.35f)}, 0.01f);
    const Vector2 w1 = P(0.25f, 0.66f), w2 = P(0.76f, 0.66f);
    // The arches are 0.03 larger in radius than the wheels, which leaves a transparent ring
    // between wheel and body; equal radii would melt them into one white blob.
    const Shape arches = VC::unite(VC::circle(w1, 0.205f), VC::circle(w2, 0.205f));
    const Shape wheels = VC::unite(VC::circle(w1, 0.175f), VC::circle(w2, 0.175f));
    const Shape hubs = VC::unite(VC::circle(w1, 0.065f), VC::circle(w2, 0.065f));
    c.fill(VC::subtract(VC::subtract(body, window), arches), kWhite);
    c.fill(VC::subtract(wheels, hubs), kWhite);
}

using IconPainter = std::function<void(VC&)>;

// The single list of icons: an entry added here is at once known to iconNames(), icon(), byName()
// and fromJson(). It is built on the first call, and the language guarantees one construction even
// if several threads get there together.
const std::map<std::string, IconPainter>& painters() {
    static const std::map<std::string, IconPainter> table = {
        {"coin", drawCoin},
        {"fuel", drawFuel},
        {"star", [](VC& c) { drawStar(c, true); }},
        {"star_empty", [](VC& c) { drawStar(c, false); }},
        {"lock", drawLock},
        {"arrow_right", [](VC& c) { drawArrow(c, 0.0f); }},
        {"arrow_down", [](VC& c) { drawArrow(c, 90.0f); }},
        {"arrow_left", [](VC& c) { drawArrow(c, 180.0f); }},
        {"arrow_up", [](VC& c) { drawArrow(c, 270.0f); }},
        {"pedal_gas", [](VC& c) { drawPedal(c, true); }},
        {"pedal_brake", [](VC& c) { drawPedal(c, false); }},
        {"steering_wheel", drawSteeringWheel},
        {"pause", drawPause},
        {"home", drawHome},
        {"restart", drawRestart},
        {"play", drawPlay},
        {"settings", drawGear},
        {"sound_on", [](VC& c) { drawSound(c, true); }},
        {"sound_off", [](VC& c) { drawSound(c, false); }},
        {"music_on", [](VC& c) { drawMusic(c, true); }},
        {"music_off", [](VC& c) { drawMusic(c, false); }},
        {"truck", drawTruck},
    };
    return table;
}

}  // namespace

Image TextureRecipes::flat(Color color, int size) {
    return Image(size, size, color);
}

Image TextureRecipes::verticalGradient(Color top, Color bottom, int width, int height) {
    Image img(width, height);
    for (int y = 0; y < height; ++y) {
        // Dividing by height - 1 puts the exact end colours on the first and last rows: five rows
        // give 0, 0.25, 0.5, 0.75 and 1. A single row has nothing to divide by and takes `top`.
        const Color c = mix(top, bottom, height > 1 ? float(y) / float(height - 1) : 0.0f);
        for (int x = 0; x < width; ++x)
            img.setPixel(x, y, c);
    }
    return img;
}

Image TextureRecipes::horizontalGradient(Color left, Color right, int width, int height) {
    Image img(width, height);
    for (int x = 0; x < width; ++x) {
        // The same rule by columns; a single column takes `left`.
        const Color c = mix(left, right, width > 1 ? float(x) / float(width - 1) : 0.0f);
        for (int y = 0; y < height; ++y)
            img.setPixel(x, y, c);
    }
    return img;
}

Image TextureRecipes::checker(Color a, Color b, int cells, int size) {
    Image img(size, size);
    // At least one cell, so a count of zero or less gives one plain square of colour `a`.
    const int n = std::max(1, cells);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            img.setPixel(x, y, ((x * n / size + y * n / size) % 2 == 0) ? a : b);
    return img;
}

Image TextureRecipes::noise(Color base, float variation, int size, std::uint32_t seed, int scale) {
    return fromFunction(size, [&](float u, float v) {
        // Moves the noise from 0..1 to -1..1, so the base colour is the middle: noise of 0.75 with
        // a variation of 0.2 adds 0.1 to red, green and blue alike.
        const float n = fbm(u, v, scale, 5, seed) * 2.0f - 1.0f;
        Color c = base + Color(1, 1, 1, 0) * (n * variation);
        c.a = base.a;
        return c;
    });
}

// Three noise layers at different scales steer colour, brightness and pebbles. Each adds its own
// number to the seed, so their patterns do not line up.
Image TextureRecipes::dirt(int size, std::uint32_t seed) {
    return fromFunction(size, [&](float u, float v) {
        const float broad = fbm(u, v, 4, 4, seed);
        const float fine = fbm(u, v, 32, 3, seed + 101);
        // Only noise peaks above 0.68 become pebbles, reaching full strength at about 0.85; the
        // factor 6 sets how sharp their edges are.
        const float pebbles = std::clamp((fbm(u, v, 24, 2, seed + 202) - 0.68f) * 6.0f, 0.0f, 1.0f);
        Color c = mix(Color(0.42f, 0.31f, 0.21f), Color(0.58f, 0.46f, 0.33f), broad);
        c = c * (0.80f + 0.35f * fine);
        c = mix(c, Color(0.66f, 0.60f, 0.52f), pebbles * 0.6f);
        // Set last, so the ground is opaque whatever the colour arithmetic did to alpha.
        c.a = 1;
        return c;
    });
}

Image TextureRecipes::grass(int size, std::uint32_t seed) {
    return fromFunction(size, [&](float u, float v) {
        const float broad = fbm(u, v, 4, 4, seed);
        // Stretched noise reads as blades.
        const float blades = fbm(u * 1.0f, v * 1.0f, 48, 2, seed + 31, 0.6f);
        // Dry patches begin where the noise passes 0.55 and are complete near 0.88; even there the
        // dry colour is mixed in by half, so green stays visible.
        const float dry = std::clamp((fbm(u, v, 6, 3, seed + 57) - 0.55f) * 3.0f, 0.0f, 1.0f);
        Color c = mix(Color(0.20f, 0.40f, 0.12f), Color(0.36f, 0.58f, 0.20f), broad);
        c = mix(c, Color(0.55f, 0.55f, 0.25f), dry * 0.5f);
        c = c * (0.75f + 0.45f * blades);
        c.a = 1;
        return c;
    });
}

Image TextureRecipes::rock(int size, std::uint32_t seed) {
    return fromFunction(size, [&](float u, float v) {
        const float broad = fbm(u, v, 3, 5, seed, 0.55f);
        // Distance of the noise from its middle value. It falls to zero along winding lines where
        // the noise crosses 0.5, and those lines become the cracks.
        const float cracks = std::abs(fbm(u, v, 8, 3, seed + 7) - 0.5f);
        const float grain = fbm(u, v, 64, 2, seed + 9);
        Color c = mix(Color(0.36f, 0.35f, 0.33f), Color(0.62f, 0.60f, 0.56f), broad);
        c = c * (0.85f + 0.25f * grain);
        // Darkest, at 0.55 of the brightness, on the line itself and unchanged once `cracks`
        // reaches 1/12; a larger factor makes thinner cracks.
        c = c * (0.55f + 0.45f * std::clamp(cracks * 12.0f, 0.0f, 1.0f));
        c.a = 1;
        return c;
    });
}

// Works per channel, which removes the overall tint as well as the brightness. With a mean red of
// 0.4, a pixel of 0.4 becomes 0.5 and one of 0.6 becomes 0.75.
Image TextureRecipes::asDetail(const Image& albedo) {
    const Color mean = albedo.average(0, 0, albedo.width(), albedo.height());
    Image out = albedo;
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            const Color c = albedo.pixel(x, y);
            out.setPixel(x, y,
                         Color(c.r * 0.5f / std::max(mean.r, 1e-3f), c.g * 0.5f / std::max(mean.g, 1e-3f),
                               c.b * 0.5f / std::max(mean.b, 1e-3f), 1.0f));
        }
    return out;
}

Image TextureRecipes::softParticle(int size) {
    Image img(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = (x + 0.5f) / size * 2 - 1, dy = (y + 0.5f) / size * 2 - 1;
            const float r = std::sqrt(dx * dx + dy * dy);
            // The radius is 1 at the middle of each side and larger in the corners, so the clamp
            // makes the corners fully transparent instead of negative.
            const float t = std::clamp(1.0f - r, 0.0f, 1.0f);
            // Colour stays white where alpha is zero, so filtering between pixels does not draw a
            // dark fringe.
            img.setPixel(x, y, Color(1, 1, 1, t * t * (3 - 2 * t)));
        }
    return img;
}

// Taken from the painters' keys, so the names come in the map's sorted order, not in the order
// they are written there.
const std::vector<std::string>& TextureRecipes::iconNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const auto& [name, painter] : painters())
            n.push_back(name);
        return n;
    }();
    return names;
}

std::optional<Image> TextureRecipes::icon(const std::string& name, int size) {
    const auto it = painters().find(name);
    // A size of zero or less also gives nothing, before a canvas is made.
    if (it == painters().end() || size <= 0) return std::nullopt;
    VectorCanvas canvas(size, size);
    it->second(canvas);
    return canvas.take();
}

std::optional<Image> TextureRecipes::byName(const std::string& name, int size) {
    // Zero or a negative size means the default of the recipe in question, such as 64 for the
    // particle.
    auto pick = [size](int fallback) { return size > 0 ? size : fallback; };
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // the five characters of the prefix are then dropped.
    if (name.rfind("icon/", 0) == 0) return icon(name.substr(5), pick(128));
    if (name == "particle") return softParticle(pick(64));
    if (name == "dirt") return dirt(pick(256));
    if (name == "grass") return grass(pick(256));
    if (name == "rock") return rock(pick(256));
    if (name == "detail/dirt") return asDetail(dirt(pick(256)));
    if (name == "detail/grass") return asDetail(grass(pick(256)));
    if (name == "detail/rock") return asDetail(rock(pick(256)));
    if (name == "checker")
        return checker(Color(0.25f, 0.25f, 0.25f), Color(0.85f, 0.85f, 0.85f), 8, pick(256));
    if (name == "white") return flat(Color::white(), pick(4));
    return std::nullopt;
}

// Common fields are checked first, then those of the chosen type. The helpers write `error`
// themselves, so a caller that gets nothing from them just returns. On success `error` is left as
// it was.
std::optional<Image> TextureRecipes::fromJson(const nlohmann::json& recipe, std::string& error) {
    if (!recipe.is_object()) {
        error = "texture recipe: expected an object";
        return std::nullopt;
    }
    auto readColor = [&](const nlohmann::json& j, const std::string& field) -> std::optional<Color> {
        if (!j.is_string()) {
            error = "texture recipe: field '" + field + "' must be a colour text like \"#RRGGBB\"";
            return std::nullopt;
        }
        auto c = Color::fromHex(j.get_ref<const std::string&>());
        if (!c) error = "texture recipe: field '" + field + "' is not a colour: " + JsonReader::shortText(j);
        return c;
    };
    auto readInt = [&](const char* field, int fallback, int lo, int hi) -> std::optional<int> {
        // A missing field is no error and takes the fallback; only a value that is present is
        // checked against the range.
        if (!recipe.contains(field)) return fallback;
        const auto v = JsonReader::toInt<int>(recipe[field]);
        if (!v || *v < lo || *v > hi) {
            error = "texture recipe: field '" + std::string(field) + "' must be an integer in " +
                    std::to_string(lo) + ".." + std::to_string(hi);
            return std::nullopt;
        }
        return *v;
    };
    // The order of the tests matters: indexing a constant JSON object by a missing key is
    // undefined, and asking a non-text value for a string reference throws.
    if (!recipe.contains("type") || !recipe["type"].is_string()) {
        error = "texture recipe: missing text field 'type'";
        return std::nullopt;
    }
    const std::string type = recipe["type"].get_ref<const std::string&>();
    const auto size = readInt("size", type == "icon" ? 128 : 256, 1, 4096);
    if (!size) return std::nullopt;
    // Read for all types, so a bad seed is refused even where it has no use. Without one, ground
    // recipes get 1 here and so look different from byName(), which uses the defaults of the
    // declarations.
    const auto seed = readInt("seed", 1, 0, 1 << 30);
    if (!seed) return std::nullopt;

    auto colorsField = [&](std::size_t count) -> std::optional<std::vector<Color>> {
        // The count must match exactly; a surplus colour is refused just like a missing one.
        if (!recipe.contains("colors") || !recipe["colors"].is_array() || recipe["colors"].size() != count) {
            error = "texture recipe: field 'colors' must list " + std::to_string(count) + " colours";
            return std::nullopt;
        }
        std::vector<Color> out;
        for (std::size_t i = 0; i < count; ++i) {
            auto c = readColor(recipe["colors"][i], "colors[" + std::to_string(i) + "]");
            if (!c) return std::nullopt;
            out.push_back(*c);
        }
        return out;
    };

    if (type == "flat") {
        auto c = colorsField(1);
        if (!c) return std::nullopt;
        return flat((*c)[0], *size);
    }
    if (type == "vertical_gradient" || type == "horizontal_gradient") {
        auto c = colorsField(2);
        if (!c) return std::nullopt;
        // A gradient changes along one axis only, so `size` sets that side and the other stays 4
        // pixels.
        return type == "vertical_gradient" ? verticalGradient((*c)[0], (*c)[1], 4, *size)
                                           : horizontalGradient((*c)[0], (*c)[1], *size, 4);
    }
    if (type == "checker") {
        auto c = colorsField(2);
        if (!c) return std::nullopt;
        const auto cells = readInt("cells", 8, 1, 1024);
        if (!cells) return std::nullopt;
        return checker((*c)[0], (*c)[1], *cells, *size);
    }
    if (type == "noise") {
        auto c = colorsField(1);
        if (!c) return std::nullopt;
        float variation = 0.2f;
        if (recipe.contains("variation")) {
            const auto v = JsonReader::toFloat(recipe["variation"]);
            if (!v) {
                error = "texture recipe: field 'variation' must be a finite number";
                return std::nullopt;
            }
            variation = *v;
        }
        const auto scale = readInt("scale", 8, 1, 256);
        if (!scale) return std::nullopt;
        // The seed was limited to zero or more, so the cast to unsigned keeps its value.
        return noise((*c)[0], variation, *size, std::uint32_t(*seed), *scale);
    }
    if (type == "dirt" || type == "grass" || type == "rock") {
        const std::uint32_t s = std::uint32_t(*seed);
        Image img = type == "dirt" ? dirt(*size, s) : type == "grass" ? grass(*size, s) : rock(*size, s);
        bool detail = false;
        if (recipe.contains("detail")) {
            const auto v = JsonReader::toBool(recipe["detail"]);
            if (!v) {
                error = "texture recipe: field 'detail' must be true or false";
                return std::nullopt;
            }
            detail = *v;
        }
        if (detail) img = asDetail(img);
        return img;
    }
    if (type == "particle") return softParticle(*size);
    if (type == "icon") {
        if (!recipe.contains("name") || !recipe["name"].is_string()) {
            error = "texture recipe: icon needs a text field 'name'";
            return std::nullopt;
        }
        auto img = icon(recipe["name"].get_ref<const std::string&>(), *size);
        // The size is already known to be at least 1, so an unknown name is the one reason left
        // for icon() to return nothing.
        if (!img) error = "texture recipe: unknown icon name '" + recipe["name"].get_ref<const std::string&>() + "'";
        return img;
    }
    error = "texture recipe: unknown type '" + type + "'";
    return std::nullopt;
}

}  // namespace engine
