#pragma once

namespace engine {

// How a texture is sampled.
struct TextureOptions {
    bool repeat = true;   // wrap (ground details) or clamp to the edge (icons, UI)
    bool mipmaps = true;  // smooth when drawn smaller than the picture
    bool smooth = true;   // bilinear; false gives nearest-pixel sampling
};

}  // namespace engine
