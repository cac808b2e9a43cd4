#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/Handle.hpp"
#include "engine/scene/Object.hpp"

namespace engine {

class Component;
class Transform;
class RectTransform;
class World;

template <class T>
unsigned hookFlagsOf();

// A node of a scene: name, tag, own active flag, parent and ordered children, a transform (component 0,
// a rectangle transform for interface objects) and further components.
class SceneObject : public Object {
public:
    // A new, active object at the root of the active scene (or under `parent`), with a plain transform.
    static SceneObject* create(std::string name = "New Object", SceneObject* parent = nullptr);
    // Deferred to the end of the frame (after `delay` seconds of scaled time when given).
    static void destroy(SceneObject* object, float delay = 0.f);
    static void destroy(Component* component);
    // Moves the object's root into the set that scene loads do not destroy.
    static void keepAcrossLoads(SceneObject* object);
    // First object active in the hierarchy with this name, or "A/B/C" as a path from a root.
    static SceneObject* find(std::string_view nameOrPath);
    static std::vector<SceneObject*> findWithTag(std::string_view tag);
    static SceneObject* findWithTagFirst(std::string_view tag);

    ~SceneObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void setActive(bool active);
    bool persistent() const;
    bool destroyRequested() const { return destroyQueued_; }

    // Content's promise that this object and its subtree never move, turn, scale or change activation
    // once the scene has loaded (the scene key "static"); the renderer may merge what it draws.
    bool staticSelf() const { return staticSelf_; }
    // True when this object or an ancestor is marked static.
    bool isStatic() const;

    Transform& transform() const { return *transform_; }
    RectTransform* rectTransform() const;

    // Hierarchy.
    SceneObject* parent() const { return parent_; }
    const std::vector<SceneObject*>& children() const { return children_; }
    int childCount() const { return int(children_.size()); }
    SceneObject* child(int index) const;
    // Keeps the world placement (default) or the local values.
    void setParent(SceneObject* parent, bool worldPositionStays = true);
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsLastSibling();
    void setAsFirstSibling();
    SceneObject* root();
    bool isChildOf(const SceneObject* ancestor) const;
    // A direct child by name ("A/B" walks down), inactive ones included.
    SceneObject* findChild(std::string_view nameOrPath) const;
    // Path from the root, names joined by '/'.
    std::string path() const;

    // Components.
    template <class T>
    T* addComponent() {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>();
        T* raw = owned.get();
        attach(std::move(owned), hookFlagsOf<T>());
        return raw;
    }
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (auto* c : children_)
            if (auto* t = c->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* getComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_)
            if (o->activeInHierarchy())
                if (auto* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Adds a component made elsewhere (scene loading, the type table); runs its creation when due.
    Component* attach(std::unique_ptr<Component> component, unsigned hookFlags);

private:
    friend class World;
    friend class Transform;
    friend class Component;
    friend class SceneLoader;
    explicit SceneObject(std::string name);

    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto* c : children_) c->collectInChildren<T>(out, includeInactive);
    }

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool awoken_ = false;  // creation ran (first activation in the hierarchy)
    bool loading_ = false;  // built by a scene load that has not finished yet
    bool destroyQueued_ = false;
    bool persistent_ = false;
    bool staticSelf_ = false;
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Transform* transform_ = nullptr;
    int worldIndex_ = -1;
};

}  // namespace engine

#include "engine/scene/Component.hpp"

namespace engine {
template <class T>
unsigned hookFlagsOf() {
    unsigned flags = 0;
    if constexpr (!std::is_same_v<decltype(&T::update), decltype(&Component::update)>) flags |= kHookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), decltype(&Component::fixedUpdate)>)
        flags |= kHookFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::lateUpdate), decltype(&Component::lateUpdate)>)
        flags |= kHookLateUpdate;
    return flags;
}
}  // namespace engine

#include "engine/scene/Transform.hpp"
