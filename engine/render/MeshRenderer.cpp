#include "engine/render/MeshRenderer.hpp"

namespace engine {

void MeshRenderer::reflect(TypeBuilder<MeshRenderer>& t) {
    t.field("mesh", &MeshRenderer::mesh).field("material", &MeshRenderer::material);
}

void MeshRenderer::setMesh(std::shared_ptr<const Mesh> m, const std::string& name) {
    mesh = MeshRecipe{name, Json(), std::move(m)};
}

MaterialAsset& MeshRenderer::ownMaterial() {
    if (!material) {
        material = std::make_shared<MaterialAsset>();
    } else if (!material->name.empty()) {
        auto copy = std::make_shared<MaterialAsset>(*material);
        copy->name.clear();
        material = copy;
    }
    return *material;
}

Bounds MeshRenderer::localBounds() const {
    return mesh.mesh ? mesh.mesh->bounds() : Bounds{};
}

}  // namespace engine
