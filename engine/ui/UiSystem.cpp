/*
 * Turns registered canvases into draws and pointer events into handler calls. Drawing and hit
 * testing share the list from drawnGraphics: draw reads it front to back of the list, raycast in
 * reverse, so what is painted last is hit first. Once a frame, update fits the canvases, passes
 * each event through handle to hover, press, drag and release, then serves the wheel, the resting
 * mouse, fades and selectables. State per pointer stays in pointers_ between frames, and handlers
 * run inside deliver so that a reset cannot empty that map under them.
 */
#include "engine/ui/UiSystem.hpp"

#include <algorithm>

#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/TextureRecipes.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/IBeginDragHandler.hpp"
#include "engine/ui/IDragHandler.hpp"
#include "engine/ui/IEndDragHandler.hpp"
#include "engine/ui/IInitializePotentialDragHandler.hpp"
#include "engine/ui/IPointerClickHandler.hpp"
#include "engine/ui/IPointerDownHandler.hpp"
#include "engine/ui/IPointerEnterHandler.hpp"
#include "engine/ui/IPointerExitHandler.hpp"
#include "engine/ui/IPointerUpHandler.hpp"
#include "engine/ui/IScrollHandler.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UiGeometry.hpp"

namespace engine {

namespace {

// Not null only while executeOn is calling handlers; it points at the caller's event data and does
// not own it.
const PointerEventData* current = nullptr;
// A second press within this many real seconds on the same object counts as a double click.
constexpr float kMultiClickTime = 0.3f;

template <class I>
bool hasHandler(const SceneObject& o) {
    for (auto& c : o.components())
        if (c->isActiveAndEnabled() && dynamic_cast<I*>(c.get())) return true;
    return false;
}

// The first object from `o` upward with a component that handles I.
template <class I>
SceneObject* handlerFor(SceneObject* o) {
    for (; o; o = o->parent())
        if (o->activeInHierarchy() && hasHandler<I>(*o)) return o;
    return nullptr;
}

// Calls every handler of I on the object itself; components switched off by an earlier one are skipped.
template <class I>
bool executeOn(SceneObject* o, PointerEventData& p, void (I::*fn)(PointerEventData&), const char* what) {
    if (!o || !o->activeInHierarchy()) return false;
    // The targets are collected as handles first, because a handler may add or destroy components
    // while the loop runs.
    std::vector<Handle<Component>> targets;
    for (auto& c : o->components())
        if (c->isActiveAndEnabled() && dynamic_cast<I*>(c.get())) targets.emplace_back(c.get());
    // Saved and put back, not just cleared, so that a delivery started from within a handler
    // leaves the outer event current again.
    const PointerEventData* saved = current;
    current = &p;
    for (auto& h : targets) {
        Component* c = h.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        I* handler = dynamic_cast<I*>(c);
        World::guarded(*c, what, [&] { (handler->*fn)(p); });
    }
    current = saved;
    // Tells whether handlers were found at the start, even if some were skipped later.
    return !targets.empty();
}

// The event stops at the nearest object upward that handles I; objects above that one are not
// called. Returns that object, or null when the chain has no handler.
template <class I>
SceneObject* executeHierarchy(SceneObject* o, PointerEventData& p, void (I::*fn)(PointerEventData&),
                              const char* what) {
    SceneObject* target = handlerFor<I>(o);
    if (target) executeOn<I>(target, p, fn, what);
    return target;
}

// Finds the nearest object that is an ancestor of both, where an object counts as its own
// ancestor. Null if either is null or they sit in separate trees.
SceneObject* commonRoot(SceneObject* a, SceneObject* b) {
    for (SceneObject* x = a; x; x = x->parent())
        for (SceneObject* y = b; y; y = y->parent())
            if (x == y) return x;
    return nullptr;
}

// Rectangles that do not overlap give an empty one instead of a negative size: x ranges 0 to 10
// and 20 to 30 give x0 = 20 and x1 = 10, and the maximum turns the range into 20 to 20.
Rect intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return Rect::minMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

// Alpha, blocking and clip are passed by value, so what one object changes reaches its own subtree
// and not its siblings. An object is listed before its children, which puts children on top.
void walk(SceneObject& o, float alpha, bool blocks, std::optional<Rect> clip,
          std::vector<UiSystem::DrawnGraphic>& out) {
    if (!o.activeSelf()) return;
    for (auto* g : o.getComponents<CanvasGroup>()) {
        if (!g->enabled()) continue;
        // Such a group restarts alpha and blocking from its own values; the clip from masks above
        // still applies.
        if (g->ignoreParentGroups()) {
            alpha = g->alpha();
            blocks = g->blocksRaycasts();
        } else {
            alpha *= g->alpha();
            blocks = blocks && g->blocksRaycasts();
        }
    }
    if (RectTransform* rt = o.rectTransform()) {
        for (auto* m : o.getComponents<RectMask>()) {
            if (!m->enabled()) continue;
            // Nested masks narrow each other. Only the first enabled mask of an object counts, and
            // as the clip is set before the graphics are listed, it also cuts the object's own
            // graphics.
            Rect r = UiGeometry::screenRect(*rt);
            clip = clip ? intersect(*clip, r) : r;
            break;
        }
    }
    for (auto* g : o.getComponents<Graphic>())
        if (g->enabled() && g->awoken()) out.push_back({g, alpha, blocks, clip});
    for (auto* c : o.children())
        walk(*c, alpha, blocks, clip, out);
}

}  // namespace

UiSystem& UiSystem::instance() {
    static UiSystem system;
    return system;
}

const PointerEventData* UiSystem::currentEvent() {
    return current;
}

void UiSystem::setScreenSize(int width, int height) {
    // Sizes of zero or less become 1, so later code can divide by the screen size.
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

// --- canvases and drawing ---

void UiSystem::addCanvas(Canvas* canvas) {
    Handle<Canvas> h(canvas);
    if (std::find(canvases_.begin(), canvases_.end(), h) == canvases_.end()) canvases_.push_back(h);
}

void UiSystem::removeCanvas(Canvas* canvas) {
    // Handles whose canvas is already gone are dropped in the same pass.
    std::erase_if(canvases_, [canvas](const Handle<Canvas>& h) { return !h || h.get() == canvas; });
}

std::vector<Canvas*> UiSystem::rootCanvases() const {
    std::vector<Canvas*> out;
    for (auto& h : canvases_) {
        Canvas* c = h.get();
        // Switched-off canvases stay registered and are filtered here, so they come back without
        // registering again.
        if (c && c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
    }
    // The sort must be stable: canvases with equal sorting order keep their order of registration,
    // otherwise they could swap places between frames.
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
    return out;
}

void UiSystem::fitCanvases() {
    std::erase_if(canvases_, [](const Handle<Canvas>& h) { return !h; });
    for (Canvas* c : rootCanvases())
        c->fitToScreen(width_, height_);
}

// Built anew on each call. The entries hold raw pointers, so do not keep the list across anything
// that may destroy graphics.
std::vector<UiSystem::DrawnGraphic> UiSystem::drawnGraphics() const {
    std::vector<DrawnGraphic> out;
    for (Canvas* c : rootCanvases())
        walk(c->object(), 1.0f, true, std::nullopt, out);
    return out;
}

void UiSystem::collect(std::vector<UiDraw>& out, int screenWidth, int screenHeight) {
    UiSystem& ui = instance();
    ui.setScreenSize(screenWidth, screenHeight);
    ui.draw(out);
}

void UiSystem::draw(std::vector<UiDraw>& out) {
    // Fitting comes first, since the mask rectangles in the list are taken from the transforms.
    fitCanvases();
    for (const DrawnGraphic& d : drawnGraphics()) {
        UiDrawContext context{width_, height_, d.alpha, d.clip};
        World::guarded(*d.graphic, "populate", [&] { d.graphic->populate(out, context); });
    }
}

// --- textures ---

void UiSystem::setTextureResolver(std::function<TextureId(const std::string&)> resolver) {
    // Cached ids came from the previous resolver, so they are dropped with it.
    resolver_ = std::move(resolver);
    textures_.clear();
}

void UiSystem::setTextureSizer(std::function<Vector2(const std::string&)> sizer) {
    sizer_ = std::move(sizer);
    sizes_.clear();
}

TextureId UiSystem::texture(const std::string& name) {
    if (!resolver_) return {};
    auto it = textures_.find(name);
    if (it != textures_.end()) return it->second;
    // Failures are remembered too, so an unknown name is reported once and not every frame.
    TextureId id = resolver_(name);
    textures_.emplace(name, id);
    return id;
}

Vector2 UiSystem::textureSize(const std::string& name) {
    auto it = sizes_.find(name);
    if (it != sizes_.end()) return it->second;
    Vector2 size;
    // A sizer replaces the recipes completely: they are not asked even for a name the sizer does
    // not know. The result is cached whatever it is, so a size that changes later is not noticed
    // until a new sizer is set.
    if (sizer_) {
        size = sizer_(name);
    } else if (auto image = TextureRecipes::byName(name)) {
        size = Vector2(float(image->width()), float(image->height()));
    }
    sizes_.emplace(name, size);
    return size;
}

// --- pointer routing ---

std::vector<Graphic*> UiSystem::raycastAll(Vector2 screen) const {
    std::vector<Graphic*> out;
    auto drawn = drawnGraphics();
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
        if (!it->graphic->raycastTarget() || !it->blocksRaycasts) continue;
        if (it->clip && !it->clip->contains(screen)) continue;
        if (it->graphic->contains(screen)) out.push_back(it->graphic);
    }
    return out;
}

Graphic* UiSystem::raycast(Vector2 screen) const {
    auto drawn = drawnGraphics();
    // Walks from the top-most graphic down. The inherited alpha is not looked at here: a faded
    // group lets the pointer through only if it also stops blocking raycasts.
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
        if (!it->graphic->raycastTarget() || !it->blocksRaycasts) continue;
        if (it->clip && !it->clip->contains(screen)) continue;
        if (it->graphic->contains(screen)) return it->graphic;
    }
    return nullptr;
}

SceneObject* UiSystem::hitObject(Vector2 screen) const {
    Graphic* g = raycast(screen);
    return g ? &g->object() : nullptr;
}

// The result points into the map. Other pointers coming and going do not move it, but it dies when
// its own entry is erased or the system is reset.
const PointerEventData* UiSystem::pointer(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

bool UiSystem::isPointerOverUi(int pointerId) const {
    const PointerEventData* p = pointer(pointerId);
    return p && p->pointerCurrentRaycast;
}

void UiSystem::reset() {
    // Code further up the stack holds references into pointers_ during delivery, so clearing waits
    // for deliver. Canvases, selectables and texture caches survive a reset.
    if (delivering_) {
        resetPending_ = true;
        return;
    }
    pointers_.clear();
    fading_.clear();
}

// Calls must not nest: the inner one would clear delivering_ while the outer still uses its
// pointer data.
void UiSystem::deliver(const std::function<void()>& f) {
    delivering_ = true;
    f();
    delivering_ = false;
    if (resetPending_) {
        resetPending_ = false;
        reset();
    }
}

void UiSystem::update() {
    fitCanvases();
    // A handler may reset the system (a scene load); the pointer table is emptied after the event.
    std::vector<PointerEvent> events = Input::pointerEvents();
    // Each event has its own delivery, so a reset asked for by one takes effect before the next is
    // handled.
    for (const PointerEvent& e : events)
        deliver([&] { handle(e); });

    Vector2 wheel = Input::mouseScrollDelta();
    if (wheel.x != 0 || wheel.y != 0) {
        bool known = pointers_.count(-1) > 0;
        PointerEventData& p = pointers_[-1];
        // A mouse that has sent no event yet has no position of its own, so it is asked for here.
        if (!known) p.position = Input::mousePosition();
        SceneObject* hit = hitObject(p.position);
        p.scrollDelta = wheel;
        // The wheel delta is cleared inside the delivery, because a waiting reset may destroy p as
        // soon as deliver ends.
        deliver([&] {
            executeHierarchy<IScrollHandler>(hit, p, &IScrollHandler::onScroll, "onScroll");
            p.scrollDelta = {};
        });
    }
    // The interface may move under a resting mouse.
    if (auto it = pointers_.find(-1); it != pointers_.end()) {
        SceneObject* hit = hitObject(it->second.position);
        it->second.pointerCurrentRaycast = Handle<SceneObject>(hit);
        deliver([&] { hover(it->second, hit); });
    }

    float real = Time::unscaledDeltaTime(), scaled = Time::deltaTime();
    // A fade leaves the list when its graphic is gone or advanceFade returns false.
    std::erase_if(fading_, [&](const Handle<Graphic>& g) { return !g || !g->advanceFade(real, scaled); });

    std::erase_if(selectables_, [](const Handle<Selectable>& s) { return !s; });
    // Iterates over a copy, as an update may register or remove selectables; the handle is checked
    // again because an earlier one may have destroyed it.
    auto selectables = selectables_;
    for (auto& s : selectables)
        if (s) s->updateVisualState();
}

void UiSystem::handle(const PointerEvent& e) {
    bool known = pointers_.count(e.id) > 0;
    PointerEventData& p = pointers_[e.id];
    // A new pointer starts at the event's position, so its first delta is zero. After a first
    // event at (300, 200), one at (310, 205) gives (10, 5).
    if (!known) {
        p.pointerId = e.id;
        p.position = e.position;
    }
    p.delta = e.position - p.position;
    p.position = e.position;
    SceneObject* hit = hitObject(e.position);
    p.pointerCurrentRaycast = Handle<SceneObject>(hit);
    switch (e.phase) {
        case PointerPhase::Down:
            hover(p, hit);
            // A press whose release never came (a lost window focus) ends before the new one.
            if (p.pressed) release(p, hit);
            press(p, hit);
            break;
        case PointerPhase::Moved:
            hover(p, hit);
            if (p.pressed) drag(p);
            break;
        case PointerPhase::Up:
            if (p.pressed) {
                // A release away from the last known position counts as a final move, so the drag
                // gets its last stretch before it ends.
                if (p.delta.x != 0 || p.delta.y != 0) drag(p);
                release(p, hit);
            }
            if (e.id >= 0) {
                // A lifted finger is nowhere any more.
                hover(p, nullptr);
                pointers_.erase(e.id);
                return;
            }
            // Negative ids, such as the mouse, keep their entry after a release and go on
            // hovering.
            hover(p, hit);
            break;
    }
}

void UiSystem::press(PointerEventData& p, SceneObject* hit) {
    p.pressed = true;
    p.eligibleForClick = true;
    p.delta = {};
    p.dragging = false;
    p.useDragThreshold = true;
    p.pressPosition = p.position;
    SceneObject* pressed =
        executeHierarchy<IPointerDownHandler>(hit, p, &IPointerDownHandler::onPointerDown, "onPointerDown");
    // Without a handler for the press itself, the nearest click handler takes it, so that release
    // can still match it for a click.
    if (!pressed) pressed = handlerFor<IPointerClickHandler>(hit);
    float now = Time::unscaledTime();
    // The time is measured from the previous press, so a run can go on: presses on one object at
    // 1.0, 1.2 and 1.4 s count 1, 2, 3, and one at 1.8 s starts again at 1.
    if (pressed && pressed == p.lastPress.get() && now - p.clickTime < kMultiClickTime)
        ++p.clickCount;
    else
        p.clickCount = 1;
    p.clickTime = now;
    p.pointerPress = Handle<SceneObject>(pressed);
    p.rawPointerPress = Handle<SceneObject>(hit);
    // Looked up apart from the press target, so a list can be dragged by a button lying on it. The
    // handlers called next may clear useDragThreshold, and drag then begins on the first move.
    p.pointerDrag = Handle<SceneObject>(handlerFor<IDragHandler>(hit));
    if (p.pointerDrag)
        executeOn<IInitializePotentialDragHandler>(
            p.pointerDrag.get(), p, &IInitializePotentialDragHandler::onInitializePotentialDrag,
            "onInitializePotentialDrag");
}

void UiSystem::drag(PointerEventData& p) {
    SceneObject* target = p.pointerDrag.get();
    if (!target) return;
    if (!p.dragging) {
        Vector2 moved = p.position - p.pressPosition;
        // Measured from the press position, so slow moves add up. With a threshold of 10, a move
        // of (6, 7) gives 85 and waits, while (6, 8) gives 100 and begins the drag.
        if (p.useDragThreshold && moved.sqrMagnitude() < dragThreshold_ * dragThreshold_) return;
        executeOn<IBeginDragHandler>(target, p, &IBeginDragHandler::onBeginDrag, "onBeginDrag");
        p.dragging = true;
    }
    // Dragging something else than what took the press (a list under a button) cancels the press.
    if (p.pointerPress.get() != p.pointerDrag.get()) {
        executeOn<IPointerUpHandler>(p.pointerPress.get(), p, &IPointerUpHandler::onPointerUp, "onPointerUp");
        p.eligibleForClick = false;
        p.pointerPress.reset();
        p.rawPointerPress.reset();
    }
    // The handle is read again, since the handlers above may have destroyed the target.
    executeOn<IDragHandler>(p.pointerDrag.get(), p, &IDragHandler::onDrag, "onDrag");
}

void UiSystem::release(PointerEventData& p, SceneObject* hit) {
    executeOn<IPointerUpHandler>(p.pointerPress.get(), p, &IPointerUpHandler::onPointerUp, "onPointerUp");
    SceneObject* clickHandler = handlerFor<IPointerClickHandler>(hit);
    // The click needs the release to land on the handler that took the press: pressing a button
    // and letting go beside it gives onPointerUp but no click.
    if (p.pointerPress && p.pointerPress.get() == clickHandler && p.eligibleForClick)
        executeOn<IPointerClickHandler>(clickHandler, p, &IPointerClickHandler::onPointerClick,
                                        "onPointerClick");
    if (p.pointerDrag && p.dragging)
        executeOn<IEndDragHandler>(p.pointerDrag.get(), p, &IEndDragHandler::onEndDrag, "onEndDrag");
    p.pressed = false;
    p.eligibleForClick = false;
    // Kept for counting clicks. A press cancelled by a drag leaves it empty, so the next press
    // counts as 1.
    p.lastPress = p.pointerPress;
    p.pointerPress.reset();
    p.rawPointerPress.reset();
    p.pointerDrag.reset();
    p.dragging = false;
}

// Sends exits from the old object upward, then enters from the new one upward, both stopping below
// their common ancestor: moving between two buttons of one panel tells the buttons and not the
// panel. p.hovered records what has been entered and not yet left.
void UiSystem::hover(PointerEventData& p, SceneObject* enter) {
    // With nothing under the pointer, or the old object destroyed, there is no parent chain to
    // compare, so the recorded objects get the exits.
    if (!enter || !p.pointerEnter) {
        auto hovered = p.hovered;
        for (auto& h : hovered)
            executeOn<IPointerExitHandler>(h.get(), p, &IPointerExitHandler::onPointerExit, "onPointerExit");
        p.hovered.clear();
        if (!enter) {
            p.pointerEnter.reset();
            return;
        }
    }
    if (p.pointerEnter.get() == enter) return;
    SceneObject* old = p.pointerEnter.get();
    SceneObject* common = commonRoot(old, enter);
    for (SceneObject* t = old; t && t != common; t = t->parent()) {
        executeOn<IPointerExitHandler>(t, p, &IPointerExitHandler::onPointerExit, "onPointerExit");
        std::erase_if(p.hovered, [t](const Handle<SceneObject>& h) { return !h || h.get() == t; });
    }
    // Set between the exits and the enters, so enter handlers already see the new object.
    p.pointerEnter = Handle<SceneObject>(enter);
    for (SceneObject* t = enter; t && t != common; t = t->parent()) {
        executeOn<IPointerEnterHandler>(t, p, &IPointerEnterHandler::onPointerEnter, "onPointerEnter");
        p.hovered.emplace_back(t);
    }
}

// --- selectables and fades ---

void UiSystem::addSelectable(Selectable* selectable) {
    Handle<Selectable> h(selectable);
    if (std::find(selectables_.begin(), selectables_.end(), h) == selectables_.end())
        selectables_.push_back(h);
}

void UiSystem::removeSelectable(Selectable* selectable) {
    std::erase_if(selectables_,
                  [selectable](const Handle<Selectable>& h) { return !h || h.get() == selectable; });
}

void UiSystem::addFading(Graphic* graphic) {
    Handle<Graphic> h(graphic);
    // One entry per graphic, however often a fade is restarted; a second would advance it twice a
    // frame.
    if (std::find(fading_.begin(), fading_.end(), h) == fading_.end()) fading_.push_back(h);
}

}  // namespace engine
