#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.hpp"
#include "engine/scene/Handle.hpp"
#include "engine/scene/Object.hpp"
#include "engine/scene/Value.hpp"

namespace engine {

class SceneObject;
class Transform;
class Collider;
struct TypeInfo;

// Which per-frame hooks a component type overrides; only those are put on the frame's call lists.
enum HookFlags : unsigned { kHookUpdate = 1, kHookFixedUpdate = 2, kHookLateUpdate = 4 };

// Base of every behaviour attached to a scene object. Hooks are called by the frame loop:
// awake (creation, at the object's first activation), onEnable, start (once, before the first update),
// update, fixedUpdate (every 0.02 s of scaled time), lateUpdate, onDisable, onDestroy, trigger and
// visibility events.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    SceneObject& object() const { return *object_; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled, created, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;
    bool started() const { return started_; }
    bool awoken() const { return awoken_; }

    // The registered type name (for scene files and calls by name), or the C++ type's name.
    std::string typeName() const;
    const TypeInfo* typeInfo() const { return type_; }

    template <class T>
    T* getComponent() const;

    // Hooks.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerExit(Collider& /*other*/) {}
    virtual void onBecameVisible() {}
    virtual void onBecameInvisible() {}

    // Stepwise routines owned by this component's object: they run to their first wait inside this
    // call, and end when the object is deactivated or destroyed, or when stopped.
    RoutineHandle startRoutine(Routine routine);
    RoutineHandle startRoutine(std::string name, Routine routine);
    void stopRoutine(const std::string& name);
    void stopRoutine(const RoutineHandle& routine);
    void stopAllRoutines();

    // Calls by name through the type table: now, once after `delay` seconds of scaled time, or
    // repeating every `rate` seconds after `delay`.
    bool call(std::string_view operation, const Value& argument = {});
    void invoke(std::string operation, float delay);
    void invokeRepeating(std::string operation, float delay, float rate);
    void cancelInvoke();
    void cancelInvoke(const std::string& operation);
    bool isInvoking(const std::string& operation) const;

private:
    friend class SceneObject;
    friend class World;
    friend class SceneLoader;
    void bindType();

    SceneObject* object_ = nullptr;
    const TypeInfo* type_ = nullptr;
    unsigned hooks_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool listed_ = false;       // on the frame's call lists (active and enabled)
    bool destroyQueued_ = false;
    int listIndex_[3] = {-1, -1, -1};
};

}  // namespace engine

#include "engine/scene/SceneObject.hpp"

namespace engine {
template <class T>
T* Component::getComponent() const {
    return object_->getComponent<T>();
}
}  // namespace engine
