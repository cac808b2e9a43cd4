#pragma once

#include <vector>

#include "engine/math/Color.hpp"
#include "engine/math/Matrix4x4.hpp"
#include "engine/math/Rect.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/render/DrawItem.hpp"

namespace engine {

// What one camera draws into its part of the frame.
struct CameraPass {
    enum class Clear {
        Sky,         // a vertical gradient from skyHorizon (at and below the horizon) to skyTop (straight up)
        SolidColor,  // clearColor
        DepthOnly,   // keeps the colour of earlier cameras
        Nothing,
    };
    struct Fog {
        bool enabled = false;
        Color color = Color(0.75f, 0.82f, 0.90f);
        float start = 50.0f;  // metres from the camera
        float end = 300.0f;
    };
    struct Light {
        Vector3 direction = Vector3(-0.3f, -1.0f, 0.5f);  // the way the light travels, world space
        Color color = Color::white();
        float intensity = 1.0f;
        Color ambient = Color(0.35f, 0.38f, 0.45f);
    };

    // The inverse of the camera's world matrix, and a projection into OpenGL clip space.
    Matrix4x4 view = Matrix4x4::identity();
    Matrix4x4 projection = Matrix4x4::identity();
    // Part of the frame, 0..1, origin bottom left (x, y, width, height).
    Rect viewport{0, 0, 1, 1};
    Clear clear = Clear::Sky;
    Color clearColor = Color(0.19f, 0.30f, 0.47f);
    Color skyTop = Color(0.25f, 0.48f, 0.85f);
    Color skyHorizon = Color(0.75f, 0.85f, 0.95f);
    Fog fog;
    Light light;
    std::vector<DrawItem> items;
};

}  // namespace engine
