/*
 * Draws antialiased shapes into an image, where a shape is a function giving the signed distance
 * from a point to its edge: negative inside, zero on it, positive outside. Basic shapes are
 * closures that hold their own copies of the inputs, and the combining functions wrap them in
 * further closures. Nothing is computed until a drawing call runs the finished shape for each
 * pixel centre, mapped to 0..1 on both axes. Drawing calls change the image at once, so later ones
 * lie on top.
 */
#include "engine/render/VectorCanvas.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;

float cross2(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

// Clamping the projection to 0..1 measures to the nearest end once `p` is past it, which gives
// strokes round caps. A segment of no length counts as a point, avoiding a division by zero.
float segmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 pa = p - a, ba = b - a;
    const float len2 = Vector2::dot(ba, ba);
    const float h = len2 > 0.0f ? std::clamp(Vector2::dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
    return (pa - ba * h).magnitude();
}

// Fades over one pixel across the edge: full at half a pixel inside, 0.5 on the edge, none at half
// a pixel outside.
float coverageOf(float distanceInPixels) {
    return std::clamp(0.5f - distanceInPixels, 0.0f, 1.0f);
}
}  // namespace

VectorCanvas::VectorCanvas(int width, int height, Color background)
    : image_(width, height, background), pixelsPerUnit_(static_cast<float>(std::min(width, height))) {}

template <class F>
void VectorCanvas::forEachPixel(F&& f) {
    const float w = static_cast<float>(image_.width());
    const float h = static_cast<float>(image_.height());
    for (int y = 0; y < image_.height(); ++y)
        for (int x = 0; x < image_.width(); ++x)
            f(x, y, Vector2((x + 0.5f) / w, (y + 0.5f) / h));
}

void VectorCanvas::fill(const Shape& shape, Color color) {
    fill(shape, [color](Vector2) { return color; });
}

void VectorCanvas::fill(const Shape& shape, const Paint& paint) {
    forEachPixel([&](int x, int y, Vector2 p) {
        // Shapes measure in canvas units, so the distance is scaled to pixels to keep the soft
        // edge one pixel wide at any image size.
        const float c = coverageOf(shape(p) * pixelsPerUnit_);
        if (c > 0.0f) image_.blendPixel(x, y, paint(p), c);
    });
}

void VectorCanvas::erase(const Shape& shape) {
    forEachPixel([&](int x, int y, Vector2 p) {
        const float c = coverageOf(shape(p) * pixelsPerUnit_);
        if (c <= 0.0f) return;
        Color d = image_.pixel(x, y);
        // Only alpha is lowered; the colour underneath stays.
        d.a *= 1.0f - c;
        image_.setPixel(x, y, d);
    });
}

void VectorCanvas::shadow(const Shape& shape, Vector2 offsetBy, float softness, Color color) {
    const float soft = std::max(softness, 1e-4f);
    forEachPixel([&](int x, int y, Vector2 p) {
        const float d = shape(p - offsetBy);
        // The fade is `softness` wide and centred on the edge: with 0.05 it runs from full at
        // 0.025 inside to nothing at 0.025 outside. It is in canvas units, so the blur scales with
        // the picture.
        const float c = std::clamp(0.5f - d / soft, 0.0f, 1.0f);
        if (c > 0.0f) image_.blendPixel(x, y, color, c * c * (3.0f - 2.0f * c));
    });
}

VectorCanvas::Shape VectorCanvas::circle(Vector2 centre, float radius) {
    return [=](Vector2 p) { return (p - centre).magnitude() - radius; };
}

VectorCanvas::Shape VectorCanvas::ring(Vector2 centre, float radius, float thickness) {
    return [=](Vector2 p) { return std::abs((p - centre).magnitude() - radius) - thickness * 0.5f; };
}

// The corner radius is taken out of the half size before being added back, so rounding does not
// enlarge the box. `r` should not exceed the smaller half size.
VectorCanvas::Shape VectorCanvas::box(Vector2 centre, Vector2 halfSize, float r) {
    return [=](Vector2 p) {
        const float qx = std::abs(p.x - centre.x) - halfSize.x + r;
        const float qy = std::abs(p.y - centre.y) - halfSize.y + r;
        const float outside = Vector2(std::max(qx, 0.0f), std::max(qy, 0.0f)).magnitude();
        return outside + std::min(std::max(qx, qy), 0.0f) - r;
    };
}

VectorCanvas::Shape VectorCanvas::polygon(std::vector<Vector2> pts) {
    return [pts = std::move(pts)](Vector2 p) {
        const std::size_t n = pts.size();
        if (n < 3) return 1e9f;
        float best = 1e9f;
        int winding = 0;
        // `j` starts at the last point, so the outline closes itself.
        for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
            const Vector2 a = pts[j], b = pts[i];
            best = std::min(best, segmentDistance(p, a, b));
            // Non-zero winding keeps self-overlapping outlines (a star drawn in one stroke) solid.
            if (a.y <= p.y) {
                // One end of the height test is inclusive and the other strict, so a corner level
                // with `p` is not counted twice.
                if (b.y > p.y && cross2(b - a, p - a) > 0) ++winding;
            } else if (b.y <= p.y && cross2(b - a, p - a) < 0) {
                --winding;
            }
        }
        return winding != 0 ? -best : best;
    };
}

VectorCanvas::Shape VectorCanvas::segment(Vector2 a, Vector2 b, float width) {
    return [=](Vector2 p) { return segmentDistance(p, a, b) - width * 0.5f; };
}

VectorCanvas::Shape VectorCanvas::polyline(std::vector<Vector2> pts, float width) {
    return [pts = std::move(pts), width](Vector2 p) {
        float best = 1e9f;
        for (std::size_t i = 1; i < pts.size(); ++i)
            best = std::min(best, segmentDistance(p, pts[i - 1], pts[i]));
        return best - width * 0.5f;
    };
}

VectorCanvas::Shape VectorCanvas::arc(Vector2 centre, float radius, float width, float a0, float a1) {
    const float start = a0 * kPi / 180.0f;
    float sweep = (a1 - a0) * kPi / 180.0f;
    // An end angle below the start wraps once: 300 to 230 sweeps 290 degrees.
    if (sweep < 0) sweep += 2 * kPi;
    const Vector2 e0 = centre + Vector2(std::cos(start), std::sin(start)) * radius;
    const Vector2 e1 = centre + Vector2(std::cos(start + sweep), std::sin(start + sweep)) * radius;
    return [=](Vector2 p) {
        const Vector2 d = p - centre;
        // Measured from the arc's start and brought into 0 to a full turn, so one comparison with
        // `sweep` works even across the jump in atan2.
        float ang = std::atan2(d.y, d.x) - start;
        while (ang < 0)
            ang += 2 * kPi;
        while (ang >= 2 * kPi)
            ang -= 2 * kPi;
        float dist;
        if (ang <= sweep)
            dist = std::abs(d.magnitude() - radius);
        else
            dist = std::min((p - e0).magnitude(), (p - e1).magnitude());
        return dist - width * 0.5f;
    };
}

VectorCanvas::Shape VectorCanvas::unite(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](Vector2 p) { return std::min(a(p), b(p)); };
}

// A point stays inside only if it is inside `a` and outside `b`; negating a distance swaps the two
// sides.
VectorCanvas::Shape VectorCanvas::subtract(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](Vector2 p) { return std::max(a(p), -b(p)); };
}

VectorCanvas::Shape VectorCanvas::intersect(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](Vector2 p) { return std::max(a(p), b(p)); };
}

// Lowering all distances moves the edge outward; a negative `distance` shrinks the shape.
VectorCanvas::Shape VectorCanvas::offset(Shape a, float distance) {
    return [a = std::move(a), distance](Vector2 p) { return a(p) - distance; };
}

VectorCanvas::Shape VectorCanvas::translate(Shape a, Vector2 by) {
    return [a = std::move(a), by](Vector2 p) { return a(p - by); };
}

VectorCanvas::Shape VectorCanvas::rotate(Shape a, Vector2 pivot, float degrees) {
    // The sample point is turned backwards, which makes the shape appear turned forwards.
    // translate() subtracts for the same reason.
    const float r = -degrees * kPi / 180.0f;
    const float c = std::cos(r), s = std::sin(r);
    return [a = std::move(a), pivot, c, s](Vector2 p) {
        const Vector2 d = p - pivot;
        return a(pivot + Vector2(d.x * c - d.y * s, d.x * s + d.y * c));
    };
}

}  // namespace engine
