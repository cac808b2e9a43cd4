#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Bounds.hpp"
#include "engine/render/Image.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshId.hpp"
#include "engine/render/RenderFrame.hpp"
#include "engine/render/TextureId.hpp"
#include "engine/render/TextureOptions.hpp"

namespace engine {

// Draws RenderFrames with OpenGL 3.3 core into the current context's default framebuffer. Meshes and
// textures are uploaded once and addressed by id; named uploads form a cache keyed by recipe name.
// Textures are kept with premultiplied alpha; UI and transparent items blend accordingly. Make and
// destroy it while its context is current (before the SdlWindow goes).
class GLRenderer {
  public:
    struct Stats {
        int drawCalls = 0;
        int triangles = 0;
        int culled = 0;  // items outside their camera's frustum
        int uiQuads = 0;
    };

    // Needs a current OpenGL 3.3 core context (see SdlWindow). Nothing, with the reason in `error` and the
    // log, when the context is too old or a shader does not build.
    static std::unique_ptr<GLRenderer> create(std::string* error = nullptr);
    ~GLRenderer();
    GLRenderer(const GLRenderer&) = delete;
    GLRenderer& operator=(const GLRenderer&) = delete;

    // A mesh that fails Mesh::validate() is refused with a logged error naming it, and gives no id.
    MeshId uploadMesh(const Mesh& mesh, const std::string& name = {});
    MeshId findMesh(const std::string& name) const;
    // The cached mesh of that name, made by `make` and uploaded on first use.
    MeshId mesh(const std::string& name, const std::function<Mesh()>& make);
    Bounds meshBounds(MeshId id) const;
    int meshTriangles(MeshId id) const;
    void releaseMesh(MeshId id);

    TextureId uploadTexture(const Image& image, TextureOptions options, const std::string& name = {});
    TextureId uploadTexture(const Image& image) { return uploadTexture(image, TextureOptions{}); }
    TextureId findTexture(const std::string& name) const;
    TextureId texture(const std::string& name, const std::function<Image()>& make,
                      TextureOptions options = {});
    // A texture made by TextureRecipes::byName (icons and the particle clamp at the edge); no id, and a
    // logged error, for an unknown name.
    TextureId recipeTexture(const std::string& recipeName);
    // Starts making these recipe pictures on a background thread (see TexturePrewarm), for
    // recipeTexture() to find made; uploadPrewarmed() puts up to `count` of them on the GPU ahead of need
    // (for frames with time to spare). Both do nothing before prewarmRecipeTextures(). A later call adds
    // names; those already on the GPU are skipped.
    void prewarmRecipeTextures(const std::vector<std::string>& names);
    void uploadPrewarmed(int count);
    // Replaces a texture's picture (the size may change).
    void updateTexture(TextureId id, const Image& image);
    // Width and height in pixels; zero for an unknown id.
    Vector2 textureSize(TextureId id) const;
    void releaseTexture(TextureId id);

    // Draws every camera of the frame in order, then the UI. A frame exactly like the last one drawn (same
    // cameras, items, materials, interface and size, with no mesh or texture changed since) is not drawn
    // again: the framebuffer still holds its picture, and lastFrameReused() says so.
    void render(const RenderFrame& frame);
    bool lastFrameReused() const { return reused_; }
    // The framebuffer's picture was lost (the window was exposed, resized or shown): draw the next frame.
    void invalidate() { lastSignature_ = 0; }
    // Draws the frame into one pixel of the back buffer, which is not shown, and draws the next frame
    // afresh. Software GL compiles a shader for each state it first draws with: a scene's first frame
    // drawn this way ahead (its meshes and textures go up too) is then drawn without those pauses.
    void warmUp(RenderFrame frame);
    // The last frame's pixels (top row first), before the window swaps them away.
    Image readPixels() const;
    const Stats& lastStats() const { return stats_; }

  private:
    struct Impl;
    GLRenderer();

    std::unique_ptr<Impl> impl_;
    Stats stats_;
    std::uint64_t lastSignature_ = 0;
    bool reused_ = false;
};

}  // namespace engine
