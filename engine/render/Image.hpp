#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.hpp"

namespace engine {

// An RGBA8 picture, rows stored top row first, not premultiplied.
class Image {
public:
    Image() = default;
    Image(int width, int height, Color fill = Color::clear());

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }

    // 4 bytes per pixel, width * height * 4 bytes, top row first.
    const std::vector<std::uint8_t>& bytes() const { return pixels_; }
    std::vector<std::uint8_t>& bytes() { return pixels_; }

    // x to the right, y down from the top row; out-of-range reads give clear, writes are ignored.
    Color pixel(int x, int y) const;
    void setPixel(int x, int y, Color color);
    // Colour at uv (0..1, v down), bilinear, wrapping.
    Color sample(float u, float v) const;
    // Draws `color` over the pixel with its alpha times coverage (0..1).
    void blendPixel(int x, int y, Color color, float coverage = 1.0f);

    void fill(Color color);
    void flipVertically();
    // Mean colour of a rectangle of pixels (clamped to the image); clear when empty.
    Color average(int x, int y, int w, int h) const;

    // Writes an 8-bit RGBA PNG; on failure returns false and logs an error naming the path.
    bool savePng(const std::string& path) const;
    // Reads any PNG (palette, grey, 16-bit are converted); nothing and a logged error when damaged.
    static std::optional<Image> loadPng(const std::string& path, std::string* error = nullptr);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace engine
