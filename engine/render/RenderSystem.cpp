/*
 * Turns the scene into a RenderFrame and hands it to the GL renderer. For each frame render() gets
 * the drawable size, then collect() culls the active renderers and static batches against each
 * camera, tells objects whose visibility changed and lets the UI collector append its draws.
 * warmUp() builds an artificial frame through the same mesh, material and texture lookups, so
 * these are requested before a real camera needs them. Without a GL renderer, culling and
 * visibility hooks still run but nothing is drawn.
 */
#include "engine/render/RenderSystem.hpp"

#include <algorithm>
#include <set>

#include "engine/core/JsonReader.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Frustum.hpp"
#include "engine/render/MaterialAsset.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/RawImage.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiSystem.hpp"

namespace engine {

namespace {
// One collector serves every RenderSystem. Being a local static, it is constructed on first use,
// so it can be set before any system exists.
RenderSystem::UiCollector& uiCollector() {
    static RenderSystem::UiCollector c;
    return c;
}

// The scene loader checked these settings; a value that is still off keeps the default.
Color colorOr(const Json& j, const char* key, Color fallback) {
    const Json* v = JsonReader::member(j, key);
    if (!v) return fallback;
    if (const std::string* text = JsonReader::toString(*v))
        if (auto c = Color::fromHex(*text)) return *c;
    if (v->is_array() && (v->size() == 3 || v->size() == 4)) {
        // Alpha starts at 1 for three-part colours: [1, 0.5, 0] becomes (1, 0.5, 0, 1). One entry
        // that is not a number rejects the whole array.
        float c[4] = {0, 0, 0, 1};
        for (std::size_t i = 0; i < v->size(); ++i) {
            auto f = JsonReader::toFloat((*v)[i]);
            if (!f) return fallback;
            c[i] = *f;
        }
        return Color(c[0], c[1], c[2], c[3]);
    }
    return fallback;
}

float numberOr(const Json& j, const char* key, float fallback) {
    const Json* v = JsonReader::member(j, key);
    auto f = v ? JsonReader::toFloat(*v) : std::nullopt;
    return f ? *f : fallback;
}

bool flagOr(const Json& j, const char* key, bool fallback) {
    const Json* v = JsonReader::member(j, key);
    auto b = v ? JsonReader::toBool(*v) : std::nullopt;
    return b ? *b : fallback;
}

void notifyVisibility(MeshRenderer& r, bool visible) {
    SceneObject& o = r.object();
    // Hooks may change the component list. The count taken here keeps the loop from running on
    // into components they append, and the live size check stops it early if the list shrinks.
    std::size_t n = o.components().size();
    for (std::size_t i = 0; i < n && i < o.components().size(); ++i) {
        Component& c = *o.components()[i];
        World::guarded(c, visible ? "onBecameVisible" : "onBecameInvisible", [&] {
            if (visible)
                c.onBecameVisible();
            else
                c.onBecameInvisible();
        });
    }
}
}  // namespace

void RenderSystem::setUiCollector(UiCollector collector) {
    uiCollector() = std::move(collector);
}

RenderSystem::RenderSystem(GLRenderer* gl, SizeFn size) : gl_(gl), size_(std::move(size)), batches_(gl) {
    connectUi();
}

// gl_ is read from owned_, and batches_ from gl_. Members initialise in the order the class
// declares them, so that order must stay owned_, gl_, batches_.
RenderSystem::RenderSystem(std::unique_ptr<GLRenderer> gl, SizeFn size)
    : owned_(std::move(gl)), gl_(owned_.get()), size_(std::move(size)), batches_(gl_) {
    connectUi();
}

RenderSystem::~RenderSystem() {
    if (!gl_) return;
    // Both callbacks captured this object, so they are withdrawn before the pointer dangles. With
    // no GL renderer, connectUi() installed none.
    UiSystem::instance().setTextureResolver(nullptr);
    UiSystem::instance().setTextureSizer(nullptr);
}

void RenderSystem::connectUi() {
    // Sprite and texture names of the interface become this renderer's textures.
    if (!gl_) return;
    UiSystem::instance().setTextureResolver([this](const std::string& name) { return texture(name); });
    UiSystem::instance().setTextureSizer(
        [this](const std::string& name) { return gl_->textureSize(texture(name)); });
}

TextureId RenderSystem::texture(const std::string& name) {
    if (!gl_ || name.empty()) return {};
    auto it = textures_.find(name);
    if (it != textures_.end()) return it->second;
    TextureId id = gl_->recipeTexture(name);
    // The result is kept whatever it is, so a later request for the same name does not reach
    // recipeTexture().
    textures_[name] = id;
    return id;
}

// A null material gives the default Material, so a renderer without one is still drawn.
Material RenderSystem::convert(const MaterialAsset* m) {
    Material out;
    if (!m) return out;
    out.color = m->color;
    out.texture = texture(m->texture);
    out.textureScale = m->textureScale;
    out.textureOffset = m->textureOffset;
    for (auto& [prop, d] : m->details) {
        TextureId t = texture(d.texture);
        // A detail whose texture gives no id is left out instead of being passed on without a
        // picture.
        if (t) out.details[prop] = Material::Detail{t, d.tiling, d.offset};
    }
    out.unlit = m->unlit;
    out.transparent = m->transparent;
    out.doubleSided = m->doubleSided;
    out.fog = m->fog;
    return out;
}

RenderFrame RenderSystem::collect(int width, int height) {
    RenderFrame frame;
    frame.width = width;
    frame.height = height;
    const Json& settings = SceneManager::settings();
    // Stands in for absent sections so the readers below find no members and keep their defaults.
    // The references bind to it, so it must live as long as they do.
    const Json empty = Json::object();
    const Json* skyMember = JsonReader::member(settings, "sky");
    const Json* fogMember = JsonReader::member(settings, "fog");
    const Json* lightMember = JsonReader::member(settings, "light");
    const Json& sky = skyMember ? *skyMember : empty;
    const Json& fog = fogMember ? *fogMember : empty;
    const Json& light = lightMember ? *lightMember : empty;

    CameraPass::Light sun;
    sun.ambient = colorOr(light, "ambient", sun.ambient);
    // Ambient comes from the settings even with no sun. Direction, colour and intensity keep the
    // struct's defaults unless an enabled light is found.
    if (Light* l = Light::sun(); l && l->enabled()) {
        sun.direction = l->transform().forward();
        sun.color = l->color;
        sun.intensity = l->intensity;
    }

    const std::vector<Camera*> cameras = Camera::drawOrder();

    const auto& renderers = MeshRenderer::active();
    batches_.update(renderers, [this](const MaterialAsset* m) { return convert(m); });
    // One flag per renderer, shared by all cameras, so being seen by one is enough. Positions
    // match activeIndex_, which holds only while nobody is enabled or disabled, hence the hooks
    // wait until all cameras are done.
    std::vector<char> seen(renderers.size(), 0);
    float aspect = height > 0 ? float(width) / float(height) : 1.f;
    for (Camera* cam : cameras) {
        CameraPass pass;
        pass.view = cam->view();
        // The aspect is that of the camera's own part of the drawable: at 1280 x 720, a viewport
        // of width 0.5 and height 1 gives 1.778 * 0.5 = 0.889. The lower limit avoids dividing by
        // a zero height.
        pass.projection =
            cam->projection(aspect * cam->viewport.width / std::max(1e-6f, cam->viewport.height));
        pass.viewport = cam->viewport;
        pass.clear = CameraPass::Clear(int(cam->clearFlags));
        pass.clearColor = cam->backgroundColor;
        pass.skyTop = colorOr(sky, "top", pass.skyTop);
        pass.skyHorizon = colorOr(sky, "horizon", pass.skyHorizon);
        // A fog section with any member turns fog on unless "enabled" says false; a missing or
        // empty section leaves it off.
        pass.fog.enabled = fog.is_object() && !fog.empty() && flagOr(fog, "enabled", true);
        pass.fog.color = colorOr(fog, "color", pass.fog.color);
        pass.fog.start = numberOr(fog, "start", pass.fog.start);
        pass.fog.end = numberOr(fog, "end", pass.fog.end);
        pass.light = sun;
        const Frustum frustum(pass.projection * pass.view);
        for (std::size_t i = 0; i < renderers.size(); ++i) {
            MeshRenderer* r = renderers[i];
            // Merged renderers are skipped here because their batch draws them further down;
            // drawing both would show them twice.
            if (!r->enabled() || !r->mesh.mesh || r->merged_) continue;
            Matrix4x4 world = r->transform().localToWorldMatrix();
            if (!frustum.intersects(r->localBounds().transformed(world))) continue;
            // Set before the GL check, so visibility is reported even when nothing can be drawn.
            seen[i] = 1;
            DrawItem item;
            if (gl_) {
                const auto& mesh = r->mesh.mesh;
                // The mesh is looked up by key, and the copy in the lambda is made only if the
                // lambda is called.
                item.mesh = gl_->mesh(r->mesh.key, [&] { return *mesh; });
            }
            item.world = world;
            item.material = convert(r->material.get());
            pass.items.push_back(std::move(item));
        }
        for (const StaticBatches::Batch& b : batches_.batches()) {
            if (!frustum.intersects(b.bounds)) continue;
            // Each merged renderer still hears whether it could be seen, as if drawn on its own.
            for (const StaticBatches::Member& m : b.members)
                if (frustum.intersects(m.worldBounds)) seen[std::size_t(m.renderer.get()->activeIndex_)] = 1;
            if (b.mesh) pass.items.push_back(DrawItem{b.mesh, Matrix4x4::identity(), b.material});
        }
        frame.cameras.push_back(std::move(pass));
    }
    // A merged renderer's own GPU copy is not drawn any more: keep it only while a renderer drawn on its
    // own still uses the same mesh.
    if (gl_ && !batches_.newlyMergedKeys().empty()) {
        std::set<std::string> inUse;
        for (const MeshRenderer* r : renderers)
            if (!r->merged_) inUse.insert(r->mesh.key);
        for (const std::string& key : batches_.newlyMergedKeys())
            if (!inUse.count(key))
                if (MeshId id = gl_->findMesh(key)) gl_->releaseMesh(id);
    }
    // Hooks may enable or disable renderers: take the list as it stood.
    std::vector<Handle<MeshRenderer>> list(renderers.begin(), renderers.end());
    // Entry i still matches seen[i] because this list does not change under the hooks. A handle
    // gives null once its renderer is gone, for example when an earlier hook destroyed it.
    for (std::size_t i = 0; i < list.size(); ++i) {
        MeshRenderer* r = list[i].get();
        if (!r) continue;
        bool visible = seen[i] != 0;
        if (visible != r->visible_) {
            // Stored before the hooks run, so isVisible() already agrees inside them, and a hook
            // that disables this renderer does not have its reset to false overwritten.
            r->visible_ = visible;
            notifyVisibility(*r, visible);
        }
    }
    // Runs after the visibility hooks, so changes they make to the interface can still reach this
    // frame.
    if (uiCollector()) uiCollector()(frame.ui, width, height);
    return frame;
}

void RenderSystem::render() {
    auto [w, h] = size_ ? size_() : std::pair<int, int>{1280, 720};
    RenderFrame frame = collect(w, h);
    if (!gl_) return;
    gl_->render(frame);
    // A frame that cost nothing leaves time to put a texture made ahead on the GPU.
    if (gl_->lastFrameReused()) gl_->uploadPrewarmed(1);
}

namespace {
struct WarmUpFinds {
    std::vector<Camera*> cameras;
    std::vector<MeshRenderer*> renderers;
    std::set<std::string> pictures;  // of images in the interface
};

void findForWarmUp(SceneObject& o, WarmUpFinds& found) {
    // An inactive object ends the walk for its whole subtree, whatever its children say.
    if (!o.activeSelf()) return;
    for (Camera* c : o.getComponents<Camera>())
        if (c->enabled()) found.cameras.push_back(c);
    for (MeshRenderer* r : o.getComponents<MeshRenderer>())
        if (r->enabled() && r->mesh.mesh) found.renderers.push_back(r);
    for (UiImage* image : o.getComponents<UiImage>())
        if (image->enabled() && !image->sprite().empty()) found.pictures.insert(image->sprite());
    for (RawImage* image : o.getComponents<RawImage>())
        if (image->enabled() && !image->texture().empty()) found.pictures.insert(image->texture());
    for (SceneObject* child : o.children())
        findForWarmUp(*child, found);
}
}  // namespace

// Searches the given roots instead of the active list, so the renderers need not be registered
// there.
void RenderSystem::warmUp(const std::vector<SceneObject*>& roots, const Json& settings) {
    if (!gl_) return;
    WarmUpFinds found;
    for (SceneObject* root : roots)
        findForWarmUp(*root, found);
    // Each mesh is drawn shrunk into the middle of an unmoved view, so every one is seen, as it will be
    // once its camera turns to it; the sky and fog as the scene's cameras draw them.
    CameraPass pass;
    pass.view = pass.projection = Matrix4x4::identity();
    pass.clear = CameraPass::Clear::SolidColor;
    // There is a single pass for all cameras, so one camera that clears to the sky is enough to
    // choose it.
    for (const Camera* cam : found.cameras)
        if (cam->clearFlags == CameraClear::Sky) pass.clear = CameraPass::Clear::Sky;
    const Json* fog = JsonReader::member(settings, "fog");
    pass.fog.enabled = fog && fog->is_object() && !fog->empty() && flagOr(*fog, "enabled", true);
    for (MeshRenderer* r : found.renderers) {
        const Bounds b = r->localBounds();
        // The lower limit keeps the division below finite for a mesh with empty or point-like
        // bounds.
        const float size = std::max({b.size().x, b.size().y, b.size().z, 1e-3f});
        const float scale = 0.5f / size;
        DrawItem item;
        const auto& mesh = r->mesh.mesh;
        item.mesh = gl_->mesh(r->mesh.key, [&] { return *mesh; });
        // Scales the longest side to 0.5 and moves the centre to the origin, well inside the -1..1
        // view. Bounds of 1 x 2 x 1 centred at (0, 1, 0) get scale 0.25 and offset (0, -0.25, 0).
        item.world = Matrix4x4::trs(-scale * b.center(), Quaternion::identity(), scale * Vector3::one());
        item.material = convert(r->material.get());
        pass.items.push_back(std::move(item));
    }
    RenderFrame frame;
    // A camera without any meshes still earns a pass, since its background has to be drawn too.
    if (!found.cameras.empty() || !pass.items.empty()) frame.cameras.push_back(std::move(pass));
    // The interface's pictures differ in how they are sampled (edges, mipmaps): one quad of each, and
    // a plain one.
    UiDraw quad;
    quad.rect = Rect(0, 0, 1, 1);
    // Pushed before a texture is set, which makes this the plain quad; the loop then reuses the
    // same variable for each picture.
    frame.ui.push_back(quad);
    for (const std::string& name : found.pictures)
        if (TextureId id = texture(name)) {
            quad.texture = id;
            frame.ui.push_back(quad);
        }
    gl_->warmUp(std::move(frame));
}

}  // namespace engine
