#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FrameSystem.hpp"
#include "engine/render/GLRenderer.hpp"
#include "engine/render/RenderFrame.hpp"
#include "engine/render/StaticBatches.hpp"

namespace engine {

class MaterialAsset;
class SceneObject;

// Turns the scene into a RenderFrame each frame: the active cameras by depth, the mesh renderers each
// camera sees, the scene's sky, fog and light, then the interface. Visibility to any camera drives the
// renderers' became-visible hooks. Without a GL renderer it only works out the frame (headless).
class RenderSystem : public FrameSystem {
  public:
    using SizeFn = std::function<std::pair<int, int>()>;
    using UiCollector = std::function<void(std::vector<UiDraw>& out, int width, int height)>;

    RenderSystem(GLRenderer* gl, SizeFn size);
    // Owns its renderer.
    RenderSystem(std::unique_ptr<GLRenderer> gl, SizeFn size);
    ~RenderSystem() override;
    void render() override;
    // Works out this frame's description (and visibility) without drawing it.
    RenderFrame collect(int width, int height);
    GLRenderer* gl() const { return gl_; }
    // The last frame was the same as the one before and was not drawn again (see GLRenderer::render).
    bool pictureReused() const { return gl_ && gl_->lastFrameReused(); }
    void invalidatePicture() {
        if (gl_) gl_->invalidate();
    }
    // For a scene built but not loaded yet (see SceneManager::preloadScene): draws each of its mesh
    // renderers once, unseen (GLRenderer::warmUp), with its scene's sky and fog, and a quad of each
    // picture its interface shows, so that its meshes, textures and shaders are ready for its first
    // frame. Nothing without a GL renderer.
    void warmUp(const std::vector<SceneObject*>& roots, const Json& settings);

    // Where the interface's draws come from (set by the interface area).
    static void setUiCollector(UiCollector collector);
    // The merged static scenery, as of the last frame worked out.
    const StaticBatches& staticBatches() const { return batches_; }

  private:
    void connectUi();
    Material convert(const MaterialAsset* m);
    TextureId texture(const std::string& name);
    std::unique_ptr<GLRenderer> owned_;
    GLRenderer* gl_;
    SizeFn size_;
    std::map<std::string, TextureId> textures_;
    // Declared after the renderer it uploads to, so it goes first.
    StaticBatches batches_;
};

}  // namespace engine
