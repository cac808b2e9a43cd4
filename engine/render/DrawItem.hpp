#pragma once

#include "engine/math/Matrix4x4.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshId.hpp"

namespace engine {

// One mesh to draw with its world matrix (metres) and material.
struct DrawItem {
    MeshId mesh;
    Matrix4x4 world = Matrix4x4::identity();
    Material material;
};

}  // namespace engine
