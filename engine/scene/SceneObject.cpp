/*
 * Implements a scene tree node: lookups by name, tag or path, activation, reparenting, sibling
 * order and ownership of components. Creation, destruction, activation changes and reparenting go
 * through World::current(), while queries such as root() and path() follow the parent and child
 * pointers. Those pointers own nothing; components are owned through components_. The upward walks
 * end at a null parent, so the tree must stay free of cycles, which setParent() checks before it
 * hands the move to the world.
 */
#include "engine/scene/SceneObject.hpp"

#include <algorithm>
#include <cmath>

#include "engine/scene/RectTransform.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"

namespace engine {

namespace {
// Empty segments are dropped, so "/A//B/" yields "A" and "B", and "/" yields nothing. The parts
// are views into the caller's text and are valid no longer than it is.
std::vector<std::string_view> splitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        if (slash == std::string_view::npos) slash = path.size();
        if (slash > start) parts.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return parts;
}
}  // namespace

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {}

SceneObject::~SceneObject() {
    // Components go first, the transform (component 0) last, so that no component outlives it.
    while (components_.size() > 1) components_.pop_back();
    components_.clear();
}

SceneObject* SceneObject::create(std::string name, SceneObject* parent) {
    return World::current().createObject(std::move(name), parent, false);
}

void SceneObject::destroy(SceneObject* object, float delay) {
    if (object) World::current().requestDestroy(*object, delay);
}

void SceneObject::destroy(Component* component) {
    if (component) World::current().requestDestroy(*component);
}

void SceneObject::keepAcrossLoads(SceneObject* object) {
    if (object) World::current().keepAcrossLoads(*object);
}

SceneObject* SceneObject::find(std::string_view nameOrPath) {
    if (nameOrPath.find('/') != std::string_view::npos) {
        auto parts = splitPath(nameOrPath);
        if (parts.empty()) return nullptr;
        SceneObject* found = nullptr;
        World::current().forEachActive([&](SceneObject& o) {
            if (o.parent() || o.name() != parts[0]) return true;
            SceneObject* x = &o;
            for (std::size_t i = 1; x && i < parts.size(); ++i) {
                SceneObject* next = nullptr;
                for (auto* c : x->children_)
                    if (c->name_ == parts[i] && c->activeSelf_) {
                        // The first active match is taken without going back: if two active
                        // children are named B and just the second holds C, "A/B/C" fails under
                        // this root. The outer walk then goes on to the next root named A.
                        next = c;
                        break;
                    }
                x = next;
            }
            found = x;
            return found == nullptr;
        });
        return found;
    }
    SceneObject* found = nullptr;
    World::current().forEachActive([&](SceneObject& o) {
        if (o.name() == nameOrPath) found = &o;
        return found == nullptr;
    });
    return found;
}

std::vector<SceneObject*> SceneObject::findWithTag(std::string_view tag) {
    std::vector<SceneObject*> out;
    World::current().forEachActive([&](SceneObject& o) {
        if (o.tag() == tag) out.push_back(&o);
        return true;
    });
    return out;
}

SceneObject* SceneObject::findWithTagFirst(std::string_view tag) {
    SceneObject* found = nullptr;
    World::current().forEachActive([&](SceneObject& o) {
        if (o.tag() == tag) found = &o;
        return found == nullptr;
    });
    return found;
}

bool SceneObject::activeInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void SceneObject::setActive(bool active) {
    if (active == activeSelf_) return;
    // Read before the flag flips, because activeInHierarchy() includes it. Under an inactive
    // parent the result is false before and after, and the world can tell that from this value.
    bool was = activeInHierarchy();
    activeSelf_ = active;
    World::current().onActiveChanged(*this, was);
}

bool SceneObject::persistent() const { return persistent_; }

bool SceneObject::isStatic() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (o->staticSelf_) return true;
    return false;
}

RectTransform* SceneObject::rectTransform() const { return dynamic_cast<RectTransform*>(transform_); }

SceneObject* SceneObject::child(int index) const {
    return (index >= 0 && index < int(children_.size())) ? children_[index] : nullptr;
}

void SceneObject::setParent(SceneObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // A cycle would make root(), path() and the other upward loops run forever, so the object
    // itself and its descendants are refused as parents.
    if (parent && (parent == this || parent->isChildOf(this))) {
        Log::error("Cannot make '" + name_ + "' a child of its own descendant");
        return;
    }
    Transform& t = transform();
    // The world values derive from the parent chain, so they are taken before reparent() changes
    // it.
    Vector3 pos = t.position();
    Quaternion rot = t.rotation();
    Vector3 scale = t.lossyScale();
    World::current().reparent(*this, parent);
    // The local values are unchanged, yet the cached world values of this subtree still belong to
    // the old parent.
    t.invalidate();
    if (worldPositionStays) {
        t.setPosition(pos);
        t.setRotation(rot);
        if (parent) {
            Vector3 ps = parent->transform().lossyScale();
            // Undoes the new parent's scale per axis: world scale 2 under a parent scale of 4
            // gives local 0.5. A parent axis within 1e-8 of zero cannot be divided out, so the
            // world value becomes the local one.
            auto safe = [](float s, float p) { return std::abs(p) > 1e-8f ? s / p : s; };
            t.setLocalScale({safe(scale.x, ps.x), safe(scale.y, ps.y), safe(scale.z, ps.z)});
        } else {
            t.setLocalScale(scale);
        }
    }
    // Runs in both modes, after the placement is settled, so an override sees the new parent and
    // the final values.
    t.onParentChanged();
}

int SceneObject::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_
                               : (persistent_ ? World::current().persistentRoots() : World::current().sceneRoots());
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : int(it - list.begin());
}

void SceneObject::setSiblingIndex(int index) {
    if (!parent_) return;  // root order is the scene's own
    auto& list = parent_->children_;
    // Removed first, so index counts places among the other children: moving A in [A, B, C] to 2
    // leaves [B, C], and inserting at 2 gives [B, C, A].
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    index = std::clamp(index, 0, int(list.size()));
    list.insert(list.begin() + index, this);
}

void SceneObject::setAsLastSibling() {
    if (parent_) setSiblingIndex(int(parent_->children_.size()));
}

void SceneObject::setAsFirstSibling() { setSiblingIndex(0); }

SceneObject* SceneObject::root() {
    SceneObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

bool SceneObject::isChildOf(const SceneObject* ancestor) const {
    for (const SceneObject* o = parent_; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

SceneObject* SceneObject::findChild(std::string_view nameOrPath) const {
    const SceneObject* x = this;
    for (auto part : splitPath(nameOrPath)) {
        const SceneObject* next = nullptr;
        for (auto* c : x->children_)
            if (c->name_ == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        x = next;
    }
    return x == this ? nullptr : const_cast<SceneObject*>(x);
}

std::string SceneObject::path() const {
    std::string p = name_;
    for (const SceneObject* o = parent_; o; o = o->parent_) p = o->name_ + "/" + p;
    return p;
}

Component* SceneObject::attach(std::unique_ptr<Component> component, unsigned hookFlags) {
    Component* c = component.get();
    c->object_ = this;
    c->hooks_ = hookFlags;
    c->type_ = nullptr;
    components_.push_back(std::move(component));
    // By now the component knows its object and is in the list, so code run from bindType() or
    // onAttached() can reach the object and find the component there.
    c->bindType();
    World::current().onAttached(*c);
    return c;
}

}  // namespace engine
