#pragma once

#include <vector>

#include "engine/math/Color.hpp"
#include "engine/math/Matrix4x4.hpp"
#include "engine/math/Rect.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/TypeRegistry.hpp"

namespace engine {

enum class CameraClear { Sky, SolidColor, DepthOnly, Nothing };

template <>
struct EnumNames<CameraClear> {
    static constexpr const char* names[] = {"Sky", "SolidColor", "DepthOnly", "Nothing"};
};

// A perspective camera looking along its object's forward axis. Active cameras draw in the order of
// their depth (lower first); the sky, fog and light come from the scene's settings.
class Camera : public Component {
  public:
    float fieldOfView = 60.f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    float depth = 0.f;
    CameraClear clearFlags = CameraClear::Sky;
    Color backgroundColor = Color(0.19f, 0.30f, 0.47f);
    Rect viewport{0, 0, 1, 1};

    // The first active and enabled camera on an object tagged "MainCamera".
    static Camera* main();

    Matrix4x4 projection(float aspect) const;
    Matrix4x4 view() const;
    // Screen pixel (origin bottom left) of a world point, and its distance in front of the camera.
    Vector3 worldToScreenPoint(Vector3 world, int screenWidth, int screenHeight) const;

    static void reflect(TypeBuilder<Camera>& t);

    // The active and enabled cameras by depth (lower first; cameras of one depth in hierarchy order).
    static std::vector<Camera*> drawOrder();
    ~Camera() override;
    void onEnable() override;
    void onDisable() override;
};

// The scene's sun: light travels along its object's forward axis.
class Light : public Component {
  public:
    Color color = Color::white();
    float intensity = 1.f;
    static void reflect(TypeBuilder<Light>& t);

    Light();
    ~Light() override;
    // The first light on an active object in hierarchy order, enabled or not; null when there is none.
    static Light* sun();
    void onEnable() override;
    void onDisable() override;
};

}  // namespace engine
