#pragma once

#include <functional>
#include <vector>

#include "engine/math/Color.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/render/Image.hpp"

namespace engine {

// Draws anti-aliased shapes into an Image. Shapes are signed distance functions in unit coordinates
// (0..1 across the image, x right, y down; negative inside), so one drawing serves every pixel size.
class VectorCanvas {
public:
    using Shape = std::function<float(Vector2)>;
    using Paint = std::function<Color(Vector2)>;

    VectorCanvas(int width, int height, Color background = Color::clear());

    // Blends the colour over everything inside the shape, with a one-pixel soft edge.
    void fill(const Shape& shape, Color color);
    void fill(const Shape& shape, const Paint& paint);
    // Cuts the shape out: alpha inside it goes to zero.
    void erase(const Shape& shape);
    // A soft drop shadow: the shape moved by offset, blurred by `softness` (unit coordinates).
    void shadow(const Shape& shape, Vector2 offset, float softness, Color color);

    const Image& image() const { return image_; }
    Image take() { return std::move(image_); }

    // Shapes; every length is in unit coordinates.
    static Shape circle(Vector2 centre, float radius);
    static Shape ring(Vector2 centre, float radius, float thickness);
    static Shape box(Vector2 centre, Vector2 halfSize, float cornerRadius = 0.0f);
    static Shape polygon(std::vector<Vector2> points);
    // A line of the given width with round ends.
    static Shape segment(Vector2 a, Vector2 b, float width);
    // A round-ended arc of a circle, from angle a0 to a1 in degrees (0 = +x, growing clockwise on screen).
    static Shape arc(Vector2 centre, float radius, float width, float a0Degrees, float a1Degrees);
    static Shape polyline(std::vector<Vector2> points, float width);

    static Shape unite(Shape a, Shape b);
    static Shape subtract(Shape a, Shape b);
    static Shape intersect(Shape a, Shape b);
    // Grows (positive) or shrinks the shape by a distance.
    static Shape offset(Shape a, float distance);
    static Shape translate(Shape a, Vector2 by);
    // A shape rotated by degrees (clockwise on screen) about a pivot.
    static Shape rotate(Shape a, Vector2 pivot, float degrees);

private:
    template <class F>
    void forEachPixel(F&& f);

    Image image_;
    float pixelsPerUnit_;
};

}  // namespace engine
