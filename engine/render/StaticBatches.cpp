/*
 * Keeps static mesh renderers merged into world-space meshes, grouped by look and ground cell. An
 * update runs in a fixed order: it drops members that went, changed or moved, puts newcomers into
 * a matching batch, rebuilds the batches marked dirty and then removes the empty ones. Each member
 * holds a snapshot of the material, mesh and matrix it was merged with, and later updates compare
 * the live renderer with it. The merged_ and unmergeable_ flags on the renderers carry the outcome
 * from one update to the next.
 */
#include "engine/render/StaticBatches.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/render/GLRenderer.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/scene/SceneObject.hpp"

namespace engine {

namespace {

// A colour goes into the vertices only if each channel lies in 0 to 1; a red of 1.5, for instance,
// keeps the whole colour in the batch's material.
bool inUnitRange(Color c) {
    auto in = [](float v) { return v >= 0.0f && v <= 1.0f; };
    return in(c.r) && in(c.g) && in(c.b) && in(c.a);
}

bool sameDetails(const Material& a, const Material& b) {
    if (a.details.size() != b.details.size()) return false;
    // The shader multiplies the detail samples together: their property names do not change the picture.
    for (auto i = a.details.begin(), j = b.details.begin(); i != a.details.end(); ++i, ++j)
        if (i->second.texture != j->second.texture || i->second.tiling != j->second.tiling ||
            i->second.offset != j->second.offset)
            return false;
    return true;
}

// Whether two merge keys draw with the same uniforms, textures and shader variant.
bool sameLook(const Material& a, const Material& b) {
    return a.color == b.color && a.texture == b.texture && a.textureScale == b.textureScale &&
           a.textureOffset == b.textureOffset && a.unlit == b.unlit && a.transparent == b.transparent &&
           a.doubleSided == b.doubleSided && a.fog == b.fog && sameDetails(a, b);
}

// Compares values rather than pointers, so an edit made in place to a shared asset is noticed,
// while a swap for an asset with equal values counts as no change. Having no material matches only
// a member that had none.
bool sameAsset(const MaterialAsset* now, const StaticBatches::Member& m) {
    if (!now) return !m.hadMaterial;
    if (!m.hadMaterial) return false;
    const MaterialAsset& was = m.look;
    if (now->color != was.color || now->texture != was.texture || now->textureScale != was.textureScale ||
        now->textureOffset != was.textureOffset || now->unlit != was.unlit ||
        now->transparent != was.transparent || now->doubleSided != was.doubleSided || now->fog != was.fog ||
        now->details.size() != was.details.size())
        return false;
    for (auto i = now->details.begin(), j = was.details.begin(); i != now->details.end(); ++i, ++j)
        if (i->first != j->first || i->second.texture != j->second.texture ||
            i->second.tiling != j->second.tiling || i->second.offset != j->second.offset)
            return false;
    return true;
}

// A transform written back with the values it had may round its matrix a little differently.
bool samePlace(const Matrix4x4& a, const Matrix4x4& b) {
    // The tolerance grows with the value: about 0.00001 near zero, but about 0.001 for a position
    // of 100.
    for (int i = 0; i < 16; ++i)
        if (std::abs(a.m[i] - b.m[i]) > 1e-5f * (1.0f + std::abs(a.m[i]))) return false;
    return true;
}

int cellOf(float v) {
    // Rounding down rather than towards zero keeps the cells equal across the origin: 200 gives 1,
    // 100 gives 0 and -10 gives -1, where a plain cast would put -10 in cell 0 too.
    return int(std::floor(v / StaticBatches::kCellSize));
}

}  // namespace

StaticBatches::~StaticBatches() {
    clear();
}

// Renderers that are still alive become free to merge again, while their unmergeable_ marks stay.
// The meshes go back through gl_, which must therefore still exist when the destructor calls this.
void StaticBatches::clear() {
    for (Batch& b : batches_) {
        for (Member& m : b.members)
            if (MeshRenderer* r = m.renderer.get()) r->merged_ = false;
        if (gl_ && b.mesh) gl_->releaseMesh(b.mesh);
    }
    batches_.clear();
    newlyMerged_.clear();
}

bool StaticBatches::stillMerged(Member& m) {
    MeshRenderer* r = m.renderer.get();
    if (!r) return false;
    // Anything but staying put and looking the same makes the renderer one drawn on its own for good, so
    // an object switched on and off does not have its batch made again and again.
    if (r->activeIndex_ < 0 || !r->enabled() || r->mesh.mesh != m.mesh || !sameAsset(r->material.get(), m)) {
        r->unmergeable_ = true;
        return false;
    }
    // An unchanged version skips the matrix comparison; a changed one with the same place is
    // stored, so the next update takes the short way again.
    const std::uint64_t version = r->transform().worldVersion();
    if (version == m.worldVersion) return true;
    if (!samePlace(r->transform().localToWorldMatrix(), m.world)) {
        Log::warning("RenderSystem: static object '" + r->object().path() +
                     "' moved after the scene loaded; it is drawn on its own from now on");
        r->unmergeable_ = true;
        return false;
    }
    m.worldVersion = version;
    return true;
}

void StaticBatches::update(const std::vector<MeshRenderer*>& renderers, const Convert& convert) {
    newlyMerged_.clear();
    for (Batch& b : batches_) {
        const std::size_t before = b.members.size();
        // The flag is cleared for a living renderer as it leaves, and the unmergeable_ mark just
        // set by stillMerged keeps the loop below from merging it again at once.
        std::erase_if(b.members, [&](Member& m) {
            if (stillMerged(m)) return false;
            if (MeshRenderer* r = m.renderer.get()) r->merged_ = false;
            return true;
        });
        if (b.members.size() != before) b.dirty = true;
    }

    for (MeshRenderer* r : renderers) {
        // Being disabled, without a mesh or not static leaves no mark, so such a renderer can
        // still be merged once that changes.
        if (r->merged_ || r->unmergeable_ || !r->enabled() || !r->mesh.mesh || r->mesh.mesh->empty())
            continue;
        if (!r->object().isStatic()) continue;
        const Material look = convert(r->material.get());
        // Blended items are sorted far to near one by one; a mesh the renderer refuses keeps its error.
        if (look.transparent || !r->mesh.mesh->validate().empty()) {
            r->unmergeable_ = true;
            continue;
        }
        Material key = look;
        if (inUnitRange(key.color)) key.color = Color::white();
        // With detail textures the uvs stay as they are and the placement remains in the key, so
        // only equally placed materials share a batch.
        const bool bakeUv = key.details.empty();
        if (bakeUv) {
            key.textureScale = Vector2(1, 1);
            key.textureOffset = Vector2(0, 0);
        }
        Member m;
        m.renderer = Handle<MeshRenderer>(r);
        m.mesh = r->mesh.mesh;
        m.meshKey = r->mesh.key;
        if (r->material) m.look = *r->material;
        m.hadMaterial = r->material != nullptr;
        m.worldVersion = r->transform().worldVersion();
        m.world = r->transform().localToWorldMatrix();
        m.worldBounds = m.mesh->bounds().transformed(m.world);
        // The centre of the bounds alone picks the cell, so a mesh across an edge goes whole into
        // one batch, whose bounds can reach past the square.
        const Vector3 centre = m.worldBounds.center();
        const int cx = cellOf(centre.x), cz = cellOf(centre.z);
        auto it = std::find_if(batches_.begin(), batches_.end(), [&](const Batch& b) {
            return b.cellX == cx && b.cellZ == cz && b.bakeUv == bakeUv && sameLook(b.material, key);
        });
        if (it == batches_.end()) {
            Batch b;
            b.material = key;
            b.bakeUv = bakeUv;
            b.cellX = cx;
            b.cellZ = cz;
            batches_.push_back(std::move(b));
            it = batches_.end() - 1;
        }
        it->members.push_back(std::move(m));
        it->dirty = true;
        r->merged_ = true;
        newlyMerged_.push_back(r->mesh.key);
    }

    // Rebuilding waits until all newcomers are placed, so a batch that gained fifty members is
    // built once. Empty batches go last: rebuild has released their meshes, and until here a
    // newcomer could still have reused one.
    for (Batch& b : batches_)
        if (b.dirty) rebuild(b);
    std::erase_if(batches_, [](const Batch& b) { return b.members.empty(); });
}

void StaticBatches::rebuild(Batch& b) {
    b.dirty = false;
    if (gl_ && b.mesh) gl_->releaseMesh(b.mesh);
    b.mesh = {};
    b.bounds = Bounds();
    b.triangles = 0;
    b.vertices = 0;
    if (b.members.empty()) return;
    std::size_t vertices = 0, indices = 0;
    for (const Member& m : b.members) {
        vertices += m.mesh->vertexCount();
        indices += m.mesh->indices.size();
        b.bounds.encapsulate(m.worldBounds);
    }
    b.triangles = int(indices / 3);
    b.vertices = int(vertices);
    // Bounds and counts are set by now, so a headless run has them without a mesh.
    if (!gl_) return;

    // The colour is baked only when the batch's own is white (an over-bright colour stays a uniform).
    const bool bakeColour = b.material.color == Color::white();
    Mesh out;
    out.positions.reserve(vertices);
    out.normals.reserve(vertices);
    out.uvs.reserve(vertices);
    out.colors.reserve(vertices);
    out.indices.reserve(indices);
    for (const Member& m : b.members) {
        const Mesh& src = *m.mesh;
        // The inverse transpose keeps normals perpendicular under uneven scale: with x doubled, a
        // normal along (1, 1, 0) becomes (0.5, 1, 0) before it is normalised.
        const Matrix4x4 normalMatrix = m.world.inverse().transpose();
        const Color tint = bakeColour ? m.look.color : Color::white();
        const Vector2 scale = b.bakeUv ? m.look.textureScale : Vector2(1, 1);
        const Vector2 offset = b.bakeUv ? m.look.textureOffset : Vector2(0, 0);
        // Indices of each source mesh count from its own first vertex, so they are shifted by the
        // vertices already written: after a mesh of 24 vertices, index 0 of the next becomes 24.
        const auto base = std::uint32_t(out.positions.size());
        for (std::size_t i = 0; i < src.positions.size(); ++i) {
            out.positions.push_back(m.world.multiplyPoint3x4(src.positions[i]));
            // What the upload fills in for a missing array, carried the way the shader carries it.
            const Vector3 n = src.normals.empty() ? Vector3::up() : src.normals[i];
            out.normals.push_back(normalMatrix.multiplyVector(n).normalized());
            const Vector2 uv = src.uvs.empty() ? Vector2::zero() : src.uvs[i];
            out.uvs.push_back(Vector2::scale(uv, scale) + offset);
            out.colors.push_back((src.colors.empty() ? Color::white() : src.colors[i]) * tint);
        }
        // A mirroring matrix turns the winding inside out; swap two corners to keep faces outward.
        const Vector3 ax = m.world.multiplyVector(Vector3::right());
        const Vector3 ay = m.world.multiplyVector(Vector3::up());
        const Vector3 az = m.world.multiplyVector(Vector3::forward());
        // The sign shows whether the axes changed handedness: a scale of -1 on one axis makes it
        // negative, and triangle 0, 1, 2 is written 0, 2, 1.
        const bool mirrored = Vector3::dot(Vector3::cross(ax, ay), az) < 0.0f;
        for (std::size_t i = 0; i + 2 < src.indices.size(); i += 3) {
            out.indices.push_back(src.indices[i] + base);
            out.indices.push_back(src.indices[i + (mirrored ? 2 : 1)] + base);
            out.indices.push_back(src.indices[i + (mirrored ? 1 : 2)] + base);
        }
    }
    b.mesh = gl_->uploadMesh(out);
}

}  // namespace engine
