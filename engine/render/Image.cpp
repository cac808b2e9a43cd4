/*
 * Keeps an RGBA8 picture in one byte vector and works on it through two routes. Single-pixel work
 * goes through pixel and setPixel, which hold the bounds tests and the conversion between bytes
 * and 0..1 floats; sampling and blending build on that pair. Whole-picture work walks the bytes
 * directly. PNG files are read and written with libpng's simplified API in the same top-row-first
 * RGBA layout, so the vector is handed over without conversion.
 */
#include "engine/render/Image.hpp"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "engine/core/Log.hpp"

namespace engine {

namespace {
// Rounds to the nearest step instead of cutting off: 0.5 gives 127.5 and so 128. A byte that went
// through toFloat comes back unchanged.
std::uint8_t toByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
float toFloat(std::uint8_t b) {
    return static_cast<float>(b) / 255.0f;
}
// C++ % keeps the sign of the dividend, so -1 % 4 is -1 and needs n added to become 3. n must not
// be 0; sample returns early for an empty image.
int wrap(int i, int n) {
    const int r = i % n;
    return r < 0 ? r + n : r;
}
}  // namespace

// Negative sizes become 0, which makes an empty image. The parameter hides the method of the same
// name, hence this->fill.
Image::Image(int width, int height, Color fill) : width_(std::max(0, width)), height_(std::max(0, height)) {
    pixels_.resize(static_cast<std::size_t>(width_) * height_ * 4);
    this->fill(fill);
}

Color Image::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
    // The cast comes before the multiplication so that the offset is computed in size_t and not in
    // int.
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return Color(toFloat(p[0]), toFloat(p[1]), toFloat(p[2]), toFloat(p[3]));
}

void Image::setPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    p[0] = toByte(c.r);
    p[1] = toByte(c.g);
    p[2] = toByte(c.b);
    p[3] = toByte(c.a);
}

Color Image::sample(float u, float v) const {
    if (empty()) return Color::clear();
    // Pixel centres lie at half steps: with width 4, u = 0.125 gives fx = 0, exactly pixel 0. At u
    // = 0, fx is -0.5, floor gives -1 and tx 0.5, so pixels 3 and 0 mix evenly; a plain cast would
    // give 0 and a negative weight.
    const float fx = u * width_ - 0.5f;
    const float fy = v * height_ - 0.5f;
    const int x0 = static_cast<int>(std::floor(fx));
    const int y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - x0;
    const float ty = fy - y0;
    auto at = [&](int x, int y) { return pixel(wrap(x, width_), wrap(y, height_)); };
    const Color top = at(x0, y0) * (1 - tx) + at(x0 + 1, y0) * tx;
    const Color bottom = at(x0, y0 + 1) * (1 - tx) + at(x0 + 1, y0 + 1) * tx;
    return top * (1 - ty) + bottom * ty;
}

void Image::blendPixel(int x, int y, Color c, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
    if (a <= 0.0f) return;
    const Color d = pixel(x, y);
    // Straight-alpha "over", so that a shape on a transparent ground keeps its own colour at the edges.
    const float outA = a + d.a * (1.0f - a);
    if (outA <= 0.0f) return;
    // k is the share of the old colour that still shows. With a = 0.5 over d.a = 0.5, outA is 0.75
    // and k 0.25, so the new colour counts two thirds.
    const float k = d.a * (1.0f - a);
    setPixel(x, y,
             Color((c.r * a + d.r * k) / outA, (c.g * a + d.g * k) / outA, (c.b * a + d.b * k) / outA, outA));
}

void Image::fill(Color c) {
    const std::uint8_t rgba[4] = {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
    for (std::size_t i = 0; i < pixels_.size(); i += 4)
        std::memcpy(&pixels_[i], rgba, 4);
}

void Image::flipVertically() {
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    std::vector<std::uint8_t> tmp(row);
    // Swaps rows from both ends towards the middle; with an odd height the middle row stays in
    // place.
    for (int y = 0; y < height_ / 2; ++y) {
        std::uint8_t* a = &pixels_[y * row];
        std::uint8_t* b = &pixels_[(height_ - 1 - y) * row];
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
}

Color Image::average(int x, int y, int w, int h) const {
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(width_, x + w), y1 = std::min(height_, y + h);
    if (x1 <= x0 || y1 <= y0) return Color::clear();
    double sum[4] = {0, 0, 0, 0};
    for (int yy = y0; yy < y1; ++yy)
        for (int xx = x0; xx < x1; ++xx) {
            const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(yy) * width_ + xx) * 4];
            for (int i = 0; i < 4; ++i)
                sum[i] += p[i];
        }
    // The factor 255 brings the byte sums back to 0..1. Only pixels inside the clipped rectangle
    // count, and colour is not weighted by alpha.
    const double n = static_cast<double>(x1 - x0) * (y1 - y0) * 255.0;
    return Color(float(sum[0] / n), float(sum[1] / n), float(sum[2] / n), float(sum[3] / n));
}

bool Image::savePng(const std::string& path) const {
    if (empty()) {
        Log::error("Image: cannot save an empty image to " + path);
        return false;
    }
    png_image img;
    std::memset(&img, 0, sizeof img);
    // libpng requires the struct zeroed and its version set before the first call.
    img.version = PNG_IMAGE_VERSION;
    img.width = static_cast<png_uint_32>(width_);
    img.height = static_cast<png_uint_32>(height_);
    img.format = PNG_FORMAT_RGBA;
    // Written to a temporary name first, so that a failed write never leaves a torn picture behind.
    const std::string tmp = path + ".tmp";
    if (!png_image_write_to_file(&img, tmp.c_str(), 0, pixels_.data(), width_ * 4, nullptr)) {
        Log::error("Image: cannot write PNG " + path + ": " + img.message);
        std::error_code ec;
        std::filesystem::remove(tmp, ec);
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        // The message is logged before the clean-up below, because remove overwrites ec.
        Log::error("Image: cannot write PNG " + path + ": " + ec.message());
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

std::optional<Image> Image::loadPng(const std::string& path, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<Image> {
        const std::string text = "Image: cannot read PNG " + path + ": " + why;
        Log::error(text);
        if (error) *error = text;
        return std::nullopt;
    };
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return fail("no such file");
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, path.c_str())) return fail(img.message);
    // Set after the header is read, since that call fills in the file's own format; the new value
    // asks libpng to convert to RGBA.
    img.format = PNG_FORMAT_RGBA;
    // Checked before any pixels are allocated; the largest accepted picture takes 1 GiB. Leaving
    // before finish_read means the read state has to be freed here.
    if (img.width == 0 || img.height == 0 || img.width > 16384 || img.height > 16384) {
        png_image_free(&img);
        return fail("unsupported size " + std::to_string(img.width) + "x" + std::to_string(img.height));
    }
    Image out(static_cast<int>(img.width), static_cast<int>(img.height));
    if (!png_image_finish_read(&img, nullptr, out.pixels_.data(), out.width_ * 4, nullptr)) {
        const std::string why = img.message;
        png_image_free(&img);
        return fail(why);
    }
    return out;
}

}  // namespace engine
