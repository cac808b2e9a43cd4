/*
 * Keeps one process-wide list of enabled renderers in which each renderer knows its own slot, and
 * looks after a renderer's mesh, material and cached local bounds. RenderSystem walks that list
 * each frame and uses the slot to index its per-renderer flags.
 */
#include "engine/render/MeshRenderer.hpp"

namespace engine {

namespace {
std::vector<MeshRenderer*>& registry() {
    static std::vector<MeshRenderer*> list;
    return list;
}
}  // namespace

const std::vector<MeshRenderer*>& MeshRenderer::active() {
    return registry();
}

void MeshRenderer::onEnable() {
    activeIndex_ = int(registry().size());
    registry().push_back(this);
}

void MeshRenderer::onDisable() {
    auto& r = registry();
    if (activeIndex_ >= 0 && activeIndex_ < int(r.size()) && r[activeIndex_] == this) {
        r.erase(r.begin() + activeIndex_);
        // The erase moved later entries down one, so their slots follow: removing slot 1 of 4
        // turns 2 and 3 into 1 and 2.
        for (int i = activeIndex_; i < int(r.size()); ++i)
            r[i]->activeIndex_ = i;
    }
    activeIndex_ = -1;
    visible_ = false;
}

MeshRenderer::~MeshRenderer() {
    if (activeIndex_ >= 0) onDisable();
}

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
        // A name marks a material as shared. Clearing it on the copy lets the next call return
        // that copy instead of copying again.
        auto copy = std::make_shared<MaterialAsset>(*material);
        copy->name.clear();
        material = copy;
    }
    return *material;
}

Bounds MeshRenderer::localBounds() const {
    // Meshes are shared and never changed once made: the pointer names the bounds while it is held.
    if (!mesh.mesh) {
        boundsOf_ = nullptr;
        return Bounds{};
    }
    if (boundsOf_ != mesh.mesh.get()) {
        bounds_ = mesh.mesh->bounds();
        boundsOf_ = mesh.mesh.get();
    }
    return bounds_;
}

}  // namespace engine
