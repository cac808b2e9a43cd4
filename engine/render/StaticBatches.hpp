#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Bounds.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MaterialAsset.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshId.hpp"
#include "engine/scene/Handle.hpp"

namespace engine {

class GLRenderer;
class MeshRenderer;

// Scenery marked static, drawn in few calls: the mesh renderers of static objects that draw alike (same
// texture, texture placement, detail textures, lighting, fog and faces) and stand in the same cell of the
// ground plan are merged into one mesh in world space. A material's colour is baked into the vertex
// colours, and its texture placement into the uvs when it has no detail textures, so props that differ
// only in those still merge. Transparent items are never merged (they are drawn far to near).
//
// A merged renderer that goes, is switched off, or is given another mesh or material is taken out of its
// batch, which is made again without it; one that moves (a content fault) is logged once. Such renderers
// are drawn on their own from then on. Without a GL renderer the batches are worked out but no mesh is
// made (headless runs still get the visibility hooks).
class StaticBatches {
  public:
    // Cells are squares of this side (metres): small enough that frustum culling drops most of what is
    // behind the camera, large enough that a track's props take few draws.
    static constexpr float kCellSize = 160.0f;

    struct Member {
        Handle<MeshRenderer> renderer;
        std::shared_ptr<const Mesh> mesh;
        std::string meshKey;
        MaterialAsset look;  // the material as it was when merged
        bool hadMaterial = false;
        std::uint64_t worldVersion = 0;
        Matrix4x4 world;
        Bounds worldBounds;
    };
    struct Batch {
        Material material;  // what is left once colour (and texture placement) are in the vertices
        bool bakeUv = false;
        int cellX = 0, cellZ = 0;
        std::vector<Member> members;
        Bounds bounds;
        MeshId mesh;  // none without a GL renderer
        int triangles = 0;
        int vertices = 0;
        bool dirty = true;
    };
    using Convert = std::function<Material(const MaterialAsset*)>;

    explicit StaticBatches(GLRenderer* gl) : gl_(gl) {}
    ~StaticBatches();
    StaticBatches(const StaticBatches&) = delete;
    StaticBatches& operator=(const StaticBatches&) = delete;

    // Checks the merged renderers, then merges the static ones among `renderers` not merged yet.
    void update(const std::vector<MeshRenderer*>& renderers, const Convert& convert);
    const std::vector<Batch>& batches() const { return batches_; }
    // Mesh keys of renderers merged by the last update: their own GPU copies are not drawn any more.
    const std::vector<std::string>& newlyMergedKeys() const { return newlyMerged_; }
    void clear();

  private:
    bool stillMerged(Member& m);
    void rebuild(Batch& b);

    GLRenderer* gl_;
    std::vector<Batch> batches_;
    std::vector<std::string> newlyMerged_;
};

}  // namespace engine
