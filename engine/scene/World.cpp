/*
 * Takes objects and their components from creation to release. One array owns the objects, while
 * parent, root and call lists hold plain pointers that have to be unlinked before an object is
 * freed. Activation wakes components, enabling puts them in the per-phase lists and queues their
 * start, and the phases pass over a component until runStarts has started it. Destroy requests
 * only join a queue that processDestroys empties, whereas unloadScene and discard free at once.
 * Hooks can call back into this code, so flags are set before the hook they guard and queues are
 * moved out before they are worked through.
 */
#include "engine/scene/World.hpp"

#include <algorithm>

#include "engine/core/Time.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/scene/Transform.hpp"

namespace engine {

namespace {
World* instance = nullptr;
constexpr int kListUpdate = 0, kListFixed = 1, kListLate = 2;
// Indexed by the list numbers above, so both must keep the same order. A component is entered in
// each list whose bit is set in its hooks_.
constexpr unsigned kListHook[3] = {kHookUpdate, kHookFixedUpdate, kHookLateUpdate};
}  // namespace

// Creates the world on first use, and again on the first call after reset(), so a reference kept
// across a reset is dangling.
World& World::current() {
    if (!instance) instance = new World();
    return *instance;
}

void World::reset() {
    delete instance;
    instance = nullptr;
}

World::~World() {
    routines_.stopAll();
    // Children before parents, so that no object outlives the vector it is listed in.
    roots_.clear();
    persistentRoots_.clear();
    // Parent and child links are plain pointers between objects of the same array, so they are all
    // cut before the first object is released.
    for (auto& o : objects_) {
        o->children_.clear();
        o->parent_ = nullptr;
    }
    objects_.clear();
}

SceneObject* World::createLoadingObject(std::string name, bool rect) {
    auto owned = std::unique_ptr<SceneObject>(new SceneObject(std::move(name)));
    SceneObject* o = owned.get();
    // Must be set before the transform is attached: onAttached() returns early for a loading
    // object, which keeps hooks from running on a half-built one.
    o->loading_ = true;
    // The index is the object's own slot in objects_; freeObject() relies on it to find the slot
    // without a search.
    o->worldIndex_ = int(objects_.size());
    objects_.push_back(std::move(owned));
    std::unique_ptr<Transform> t = rect ? std::make_unique<RectTransform>() : std::make_unique<Transform>();
    o->transform_ = t.get();
    o->attach(std::move(t), 0);
    return o;
}

SceneObject* World::createObject(std::string name, SceneObject* parent, bool rect) {
    SceneObject* o = createLoadingObject(std::move(name), rect);
    adopt({o}, parent);
    return o;
}

// Works in three passes: clear the loading flag in the whole tree, link every root, then activate.
// The first hook to run therefore already finds all roots in place and no object still marked as
// loading.
void World::adopt(const std::vector<SceneObject*>& roots, SceneObject* parent) {
    std::vector<SceneObject*> stack(roots.begin(), roots.end());
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        o->loading_ = false;
        for (auto* c : o->children_) stack.push_back(c);
    }
    for (auto* r : roots) {
        if (parent) {
            r->parent_ = parent;
            parent->children_.push_back(r);
            r->transform().invalidate();
            if (auto* rt = dynamic_cast<RectTransform*>(&r->transform())) rt->layoutChanged();
        } else {
            roots_.push_back(r);
        }
    }
    for (auto* r : roots)
        if (r->activeInHierarchy()) activateTree(*r);
}

// Unlinks all listed objects before freeing the first, so the order of the list does not matter
// even when it holds both a parent and its child.
void World::discard(const std::vector<SceneObject*>& objects) {
    for (auto* o : objects) {
        if (o->parent_) std::erase(o->parent_->children_, o);
        std::erase(roots_, o);
        std::erase(persistentRoots_, o);
    }
    for (auto* o : objects) {
        o->children_.clear();
        o->parent_ = nullptr;
    }
    for (auto* o : objects) freeObject(*o);
}

// Frees in constant time by swapping the last object into the slot. With five objects, freeing
// index 1 moves the one at index 4 to 1 and corrects its worldIndex_. The order of objects_ is
// therefore not stable. The pointer comparison makes sure the slot really holds this object.
void World::freeObject(SceneObject& o) {
    int index = o.worldIndex_;
    if (index < 0 || index >= int(objects_.size()) || objects_[index].get() != &o) return;
    routines_.stopGroup(&o);
    std::swap(objects_[index], objects_.back());
    objects_[index]->worldIndex_ = index;
    objects_.pop_back();
}

SceneObject* World::findById(std::uint64_t id) const {
    for (auto& o : objects_)
        if (o->instanceId() == id) return o.get();
    return nullptr;
}

// --- lifecycle ---

void World::onAttached(Component& c) {
    SceneObject& o = c.object();
    if (o.loading_ || !o.activeInHierarchy()) return;
    awakeComponent(c);
}

void World::awakeComponent(Component& c) {
    if (c.awoken_) return;
    // Set before the hook, so that a nested activation cannot run awake() twice.
    c.awoken_ = true;
    guarded(c, "awake", [&] { c.awake(); });
    // Tested after awake(), because the hook may have disabled the component, deactivated its
    // object or asked for its destruction.
    if (c.enabled_ && c.object().activeInHierarchy() && !c.destroyQueued_) enableComponent(c);
}

// Enters the component in the call lists before onEnable() runs, so a hook that disables it again
// finds valid indices to undo. Calling it for a listed component does nothing.
void World::enableComponent(Component& c) {
    if (c.listed_) return;
    c.listed_ = true;
    for (int l = 0; l < 3; ++l) {
        if (c.hooks_ & kListHook[l]) {
            c.listIndex_[l] = int(lists_[l].size());
            lists_[l].push_back(&c);
        }
    }
    // Switching a component off and on before its start queues it twice; runStarts() skips the
    // second entry because started_ is set by then.
    if (!c.started_) pendingStart_.emplace_back(&c);
    guarded(c, "onEnable", [&] { c.onEnable(); });
}

void World::disableComponent(Component& c) {
    if (!c.listed_) return;
    c.listed_ = false;
    for (int l = 0; l < 3; ++l) {
        int i = c.listIndex_[l];
        if (i >= 0 && i < int(lists_[l].size()) && lists_[l][i] == &c) {
            // The slot is emptied rather than erased, since runList() may be walking this list and
            // the other components store their positions in it. compactLists() closes the gaps
            // later.
            lists_[l][i] = nullptr;
            holes_[l]++;
        }
        c.listIndex_[l] = -1;
    }
    guarded(c, "onDisable", [&] { c.onDisable(); });
}

// Wakes or enables an object's components, then descends into its active children, so a parent's
// hooks run before those of its children.
void World::activateTree(SceneObject& o) {
    if (!o.activeInHierarchy() || o.loading_) return;
    o.awoken_ = true;
    Handle<SceneObject> self(&o);
    // Goes by index and reads the size anew on each turn, because a hook may attach further
    // components.
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (!c.awoken_)
            awakeComponent(c);
        else if (c.enabled_ && !c.destroyQueued_)
            enableComponent(c);
        // The handle is tested first: if the hook caused the object to be freed, o must not be
        // touched any more.
        if (!self || !o.activeInHierarchy()) return;
    }
    // A copy, as hooks may reparent children while the loop runs; the parent test below leaves out
    // those that have moved away.
    std::vector<SceneObject*> children = o.children_;
    for (auto* child : children) {
        if (!self || !o.activeInHierarchy()) return;
        if (child->parent_ == &o && child->activeSelf_) activateTree(*child);
    }
}

void World::deactivateTree(SceneObject& o) {
    for (std::size_t i = 0; i < o.components_.size(); ++i) disableComponent(*o.components_[i]);
    routines_.stopGroup(&o);
    std::vector<SceneObject*> children = o.children_;
    // Looks at activeSelf_ because the hierarchy above is already inactive by now. A child that is
    // off by itself was inactive before, so its subtree has nothing to disable.
    for (auto* child : children)
        if (child->parent_ == &o && child->activeSelf_) deactivateTree(*child);
}

// Compares the state before and after a change, so switching an object on under an inactive parent
// runs no hooks.
void World::onActiveChanged(SceneObject& o, bool wasActive) {
    if (o.loading_) return;
    bool now = o.activeInHierarchy();
    if (!wasActive && now)
        activateTree(o);
    else if (wasActive && !now)
        deactivateTree(o);
}

void World::onEnabledChanged(Component& c) {
    // For a component not yet awake nothing is lost: awakeComponent() reads enabled_ when its time
    // comes.
    if (!c.awoken_ || c.object().loading_ || !c.object().activeInHierarchy()) return;
    if (c.enabled_)
        enableComponent(c);
    else
        disableComponent(c);
}

// Acts on the whole tree of the object's root, since unloadScene() destroys by root and a child
// cannot be kept without it.
void World::keepAcrossLoads(SceneObject& o) {
    SceneObject* r = o.root();
    if (r->persistent_) return;
    auto it = std::find(roots_.begin(), roots_.end(), r);
    if (it == roots_.end()) return;
    roots_.erase(it);
    persistentRoots_.push_back(r);
    std::vector<SceneObject*> stack{r};
    while (!stack.empty()) {
        SceneObject* x = stack.back();
        stack.pop_back();
        x->persistent_ = true;
        for (auto* c : x->children_) stack.push_back(c);
    }
}

void World::detach(SceneObject& o) {
    if (o.parent_) {
        auto& siblings = o.parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &o), siblings.end());
        o.parent_ = nullptr;
    } else {
        std::erase(roots_, &o);
        std::erase(persistentRoots_, &o);
    }
}

void World::reparent(SceneObject& o, SceneObject* parent) {
    // Has to be read before detach(), which cuts the parent link that the answer depends on.
    bool wasActive = o.activeInHierarchy();
    detach(o);
    if (parent) {
        o.parent_ = parent;
        parent->children_.push_back(&o);
    } else if (o.persistent_) {
        persistentRoots_.push_back(&o);
    } else {
        roots_.push_back(&o);
    }
    // An object takes the persistence of its new root.
    bool persistent = o.root()->persistent_;
    std::vector<SceneObject*> stack{&o};
    while (!stack.empty()) {
        SceneObject* x = stack.back();
        stack.pop_back();
        x->persistent_ = persistent;
        for (auto* c : x->children_) stack.push_back(c);
    }
    onActiveChanged(o, wasActive);
}

// --- destroy ---

void World::requestDestroy(SceneObject& o, float delay) {
    // The delay counts from the current time; runTimers() later repeats the request with a delay
    // of 0, which puts the object in the queue below.
    if (delay > 0) {
        delayedDestroys_.push_back({Handle<SceneObject>(&o), Time::timeExact() + delay});
        return;
    }
    if (o.destroyQueued_) return;
    o.destroyQueued_ = true;
    destroyQueue_.emplace_back(&o);
}

void World::requestDestroy(Component& c) {
    if (c.destroyQueued_) return;
    if (&c == &c.object().transform()) {
        Log::error("A transform cannot be destroyed on its own; destroy its object instead");
        return;
    }
    c.destroyQueued_ = true;
    componentDestroyQueue_.emplace_back(&c);
}

void World::processDestroys() {
    // Destroys requested by hooks that run here are carried out in the same pass.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // The queue is moved to a local first, because onDisable() and onDestroy() may add
        // requests while it is being walked. Those wait for the next turn of the outer loop.
        auto components = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (auto& h : components)
            if (Component* c = h.get()) destroyComponentNow(*c);
        auto objects = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& h : objects)
            if (SceneObject* o = h.get()) destroyNow(*o);
    }
}

void World::destroyComponentNow(Component& c) {
    SceneObject& o = c.object();
    disableComponent(c);
    routines_.stopOwner(&c);
    cancelInvokes(c, nullptr);
    // onDestroy() is paired with awake(): a component that never woke gets neither.
    if (c.awoken_) guarded(c, "onDestroy", [&] { c.onDestroy(); });
    auto& list = o.components_;
    // Searched for after the hooks, which may have changed the component list. Erasing the entry
    // frees the component, so c is invalid from there on.
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
    if (it != list.end()) list.erase(it);
}

// Disables the whole tree, then runs every onDestroy(), and only then unlinks and frees. During
// the hooks all objects of the tree still exist and can be reached through their links.
void World::destroyNow(SceneObject& o) {
    if (o.activeInHierarchy()) deactivateTree(o);
    std::vector<SceneObject*> all;
    std::vector<SceneObject*> stack{&o};
    while (!stack.empty()) {
        SceneObject* x = stack.back();
        stack.pop_back();
        all.push_back(x);
        for (auto* c : x->children_) stack.push_back(c);
    }
    for (auto* x : all) {
        // Marks the object so that a destroy request made from one of the hooks is ignored.
        x->destroyQueued_ = true;
        for (auto& c : x->components_) {
            routines_.stopOwner(c.get());
            cancelInvokes(*c, nullptr);
            c->destroyQueued_ = true;
            if (c->awoken_) {
                Component& comp = *c;
                guarded(comp, "onDestroy", [&] { comp.onDestroy(); });
            }
        }
    }
    detach(o);
    for (auto* x : all) {
        x->children_.clear();
        x->parent_ = nullptr;
    }
    for (auto* x : all) freeObject(*x);
}

void World::unloadScene() {
    // destroyNow() removes each root from roots_, so the loop needs its own copy; handles let it
    // pass over roots that a hook's work has already removed.
    std::vector<Handle<SceneObject>> roots(roots_.begin(), roots_.end());
    for (auto& h : roots)
        if (SceneObject* o = h.get()) destroyNow(*o);
    pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(), [](auto& h) { return !h; }),
                        pendingStart_.end());
}

// --- frame phases ---

void World::runStarts() {
    while (!pendingStart_.empty()) {
        auto batch = std::move(pendingStart_);
        pendingStart_.clear();
        for (auto& h : batch) {
            Component* c = h.get();
            if (!c || c->started_ || !c->listed_) continue;
            c->started_ = true;
            guarded(*c, "start", [&] { c->start(); });
        }
    }
}

void World::runList(int list, void (Component::*hook)(), const char* name) {
    auto& l = lists_[list];
    // Indexing survives a list that grows during a hook. Components added meanwhile are reached in
    // this pass but skipped unless already started.
    for (std::size_t i = 0; i < l.size(); ++i) {
        Component* c = l[i];
        if (!c || !c->started_) continue;
        guarded(*c, name, [&] { (c->*hook)(); });
    }
}

void World::runFixedUpdate() { runList(kListFixed, &Component::fixedUpdate, "fixedUpdate"); }
void World::runUpdate() { runList(kListUpdate, &Component::update, "update"); }
void World::runLateUpdate() {
    runList(kListLate, &Component::lateUpdate, "lateUpdate");
    compactLists();
}

// Closes the gaps while keeping the order: A, empty, B, empty, C becomes A, B, C with indices 0,
// 1, 2. It must not run while runList() is walking a list.
void World::compactLists() {
    for (int l = 0; l < 3; ++l) {
        if (holes_[l] == 0) continue;
        auto& list = lists_[l];
        std::size_t w = 0;
        for (std::size_t r = 0; r < list.size(); ++r) {
            if (!list[r]) continue;
            list[r]->listIndex_[l] = int(w);
            list[w++] = list[r];
        }
        list.resize(w);
        holes_[l] = 0;
    }
}

void World::runTimers() {
    const double now = Time::timeExact();
    // Calls added by the operations run below lie beyond n and wait for the next run, even with no
    // delay.
    const std::size_t n = invokes_.size();
    for (std::size_t i = 0; i < n && i < invokes_.size(); ++i) {
        if (invokes_[i].cancelled || now + 1e-7 < invokes_[i].at) continue;
        Component* c = invokes_[i].target.get();
        if (!c) {
            invokes_[i].cancelled = true;
            continue;
        }
        // Copied because the operation may add calls, and the growing vector would move the entry
        // away.
        std::string op = invokes_[i].operation;
        if (invokes_[i].repeating && invokes_[i].rate > 0)
            invokes_[i].at += invokes_[i].rate;
        else
            invokes_[i].cancelled = true;
        c->call(op);
    }
    std::erase_if(invokes_, [](const Invoke& v) { return v.cancelled; });

    // Moves the entries still waiting to the front; the due ones are taken out before any request
    // is made.
    auto due = std::partition(delayedDestroys_.begin(), delayedDestroys_.end(),
                              [now](const DelayedDestroy& d) { return now + 1e-7 < d.at; });
    std::vector<DelayedDestroy> fire(due, delayedDestroys_.end());
    delayedDestroys_.erase(due, delayedDestroys_.end());
    for (auto& d : fire)
        if (SceneObject* o = d.object.get()) requestDestroy(*o, 0);
}

void World::addInvoke(Component& c, std::string operation, float delay, float rate, bool repeating) {
    // A negative delay counts as 0, which makes the call due at the next runTimers().
    invokes_.push_back({Handle<Component>(&c), std::move(operation), Time::timeExact() + std::max(0.f, delay), rate,
                        repeating});
}

// A null operation cancels all calls of the component. Entries are only marked, since runTimers()
// may be going through them by index, and it erases them at its end.
void World::cancelInvokes(const Component& c, const std::string* operation) {
    for (auto& v : invokes_)
        if (v.target.raw() == &c && (!operation || v.operation == *operation)) v.cancelled = true;
}

// A single call is marked cancelled before it runs, so this answers false from within its own
// operation, but true for a repeating one.
bool World::hasInvoke(const Component& c, const std::string& operation) const {
    for (auto& v : invokes_)
        if (!v.cancelled && v.target.raw() == &c && v.operation == operation) return true;
    return false;
}

}  // namespace engine
