#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/FrameSystem.hpp"
#include "engine/math/Rect.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/render/TextureId.hpp"
#include "engine/render/UiDraw.hpp"
#include "engine/scene/Handle.hpp"
#include "engine/ui/PointerEventData.hpp"

namespace engine {

class Canvas;
class Graphic;
class Selectable;
class SceneObject;
struct PointerEvent;

// The interface's part of the frame. After the fixed steps it fits the canvases to the screen, routes
// this frame's pointer events to the widgets (the top-most graphic that catches the pointer gets it:
// later siblings over earlier ones, canvases by sorting order; press, release, click, drag past a small
// threshold, enter and exit, several pointers at once) and moves the widgets' colour fades on. For the
// renderer it lists the frame's UI draws. Works without a window.
class UiSystem : public FrameSystem {
public:
    static UiSystem& instance();

    // The UI draws of every canvas for a screen of that size (pixels), back to front: canvases by sorting
    // order, each tree depth first. Also remembers the screen size for the pointer routing.
    static void collect(std::vector<UiDraw>& out, int screenWidth, int screenHeight);
    void draw(std::vector<UiDraw>& out);

    // Pixels; 1280 x 720 until a renderer or test says otherwise.
    void setScreenSize(int width, int height);
    int screenWidth() const { return width_; }
    int screenHeight() const { return height_; }

    // The top-most graphic at a screen point (pixels, origin bottom left) that catches the pointer.
    Graphic* raycast(Vector2 screen) const;
    // Every graphic there that catches the pointer, top-most first.
    std::vector<Graphic*> raycastAll(Vector2 screen) const;
    // Whether the pointer (the mouse: -1) is over a graphic that catches it.
    bool isPointerOverUi(int pointerId = -1) const;
    // The state of a pointer the system has seen, or null.
    const PointerEventData* pointer(int pointerId) const;
    // The pointer event being delivered right now (for operations called by name from an event), or null.
    static const PointerEventData* currentEvent();

    // Distance in pixels a pressed pointer must move before a drag begins (usual 10).
    float dragThreshold() const { return dragThreshold_; }
    void setDragThreshold(float pixels) { dragThreshold_ = pixels; }

    // How sprite and texture names become textures of the renderer, and their sizes in pixels. Without a
    // resolver draws carry no texture; without a sizer sizes come from the texture recipes.
    void setTextureResolver(std::function<TextureId(const std::string&)> resolver);
    void setTextureSizer(std::function<Vector2(const std::string&)> sizer);
    TextureId texture(const std::string& name);
    Vector2 textureSize(const std::string& name);

    // Runs one frame's routing and fades (the frame loop calls it after the fixed steps).
    void update();
    // Forgets every pointer (scene loads, tests).
    void reset();

    // Registration by the components themselves.
    void addCanvas(Canvas* canvas);
    void removeCanvas(Canvas* canvas);
    void addSelectable(Selectable* selectable);
    void removeSelectable(Selectable* selectable);
    void addFading(Graphic* graphic);
    // Root canvases, in drawing order.
    std::vector<Canvas*> rootCanvases() const;

    void afterFixedSteps() override { update(); }
    void sceneLoaded() override { reset(); }

    struct DrawnGraphic {
        Graphic* graphic;
        float alpha;
        bool blocksRaycasts;
        std::optional<Rect> clip;  // screen pixels, origin bottom left
    };
    // Every graphic that is drawn this frame, back to front, with what the objects above impose.
    std::vector<DrawnGraphic> drawnGraphics() const;

private:
    UiSystem() = default;
    void fitCanvases();
    // Runs pointer delivery; a reset asked for meanwhile waits until it is over.
    void deliver(const std::function<void()>& f);
    void handle(const PointerEvent& event);
    void press(PointerEventData& p, SceneObject* hit);
    void release(PointerEventData& p, SceneObject* hit);
    void drag(PointerEventData& p);
    void hover(PointerEventData& p, SceneObject* newEnter);
    SceneObject* hitObject(Vector2 screen) const;

    int width_ = 1280, height_ = 720;
    float dragThreshold_ = 10.0f;
    bool delivering_ = false;
    bool resetPending_ = false;
    std::vector<Handle<Canvas>> canvases_;
    std::vector<Handle<Selectable>> selectables_;
    std::vector<Handle<Graphic>> fading_;
    std::map<int, PointerEventData> pointers_;
    std::function<TextureId(const std::string&)> resolver_;
    std::function<Vector2(const std::string&)> sizer_;
    std::unordered_map<std::string, TextureId> textures_;
    std::unordered_map<std::string, Vector2> sizes_;
};

}  // namespace engine
