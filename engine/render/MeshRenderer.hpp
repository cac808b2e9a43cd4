#pragma once

#include "engine/render/Bounds.hpp"
#include "engine/render/MaterialAsset.hpp"
#include "engine/render/MeshRecipe.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/TypeRegistry.hpp"

namespace engine {

// Draws a mesh at its object's place with a material. Becoming visible to a camera, or no longer, is
// reported to the object's components (onBecameVisible / onBecameInvisible).
class MeshRenderer : public Component {
  public:
    ~MeshRenderer() override;
    MeshRecipe mesh;
    MaterialHandle material;

    // A mesh made by code; `name` keys it for upload, so give each distinct mesh its own.
    void setMesh(std::shared_ptr<const Mesh> m, const std::string& name);
    // The renderer's material, made its own on first use (a shared one is copied).
    MaterialAsset& ownMaterial();
    // The material as it is (possibly shared).
    MaterialAsset* sharedMaterial() const { return material.get(); }
    Bounds localBounds() const;
    bool isVisible() const { return visible_; }
    void onEnable() override;
    void onDisable() override;
    // Every enabled renderer on an active object, in the order they were enabled.
    static const std::vector<MeshRenderer*>& active();

    static void reflect(TypeBuilder<MeshRenderer>& t);

  private:
    friend class RenderSystem;
    friend class StaticBatches;
    bool visible_ = false;
    int activeIndex_ = -1;
    bool merged_ = false;  // drawn as part of a static batch
    bool unmergeable_ = false;
    // The bounds of the mesh last asked about, worked out once per mesh.
    mutable const Mesh* boundsOf_ = nullptr;
    mutable Bounds bounds_;  // static, but drawn on its own (moved, changed, or transparent)
};

}  // namespace engine
