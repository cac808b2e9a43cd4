#pragma once

#include <map>
#include <string>

#include "engine/math/Color.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/render/TextureId.hpp"

namespace engine {

// How a mesh is coloured. The albedo is texture x colour x vertex colour x every detail texture
// (each detail sample doubled, so 50 % grey leaves the colour unchanged), lit by the camera's light.
struct Material {
    // A texture with its tiling (repeats per uv unit) and offset.
    struct Detail {
        TextureId texture;
        Vector2 tiling{1, 1};
        Vector2 offset{0, 0};
        friend bool operator==(const Detail&, const Detail&) = default;
    };

    Color color = Color::white();
    TextureId texture;  // none: white
    Vector2 textureScale{1, 1};
    Vector2 textureOffset{0, 0};
    // By property name, e.g. "_DetailAlbedoMap"; at most two are drawn.
    std::map<std::string, Detail> details;
    bool unlit = false;
    // Drawn after the opaque items, far to near, blended by alpha, without writing depth.
    bool transparent = false;
    // Both faces drawn (thin ribbons, flags); otherwise back faces are culled.
    bool doubleSided = false;
    bool fog = true;

    friend bool operator==(const Material&, const Material&) = default;
};

}  // namespace engine
