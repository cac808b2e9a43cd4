#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.hpp"
#include "engine/scene/Handle.hpp"
#include "engine/scene/SceneObject.hpp"

namespace engine {

class Component;

// Owns every scene object of the run and carries out the lifecycle: creation at first activation,
// enable and disable, start, the per-frame call lists, deferred destroys, routines and calls by name.
class World {
public:
    static World& current();
    // Destroys everything at once (no hooks) and starts empty: for tests and tools.
    static void reset();

    SceneObject* createObject(std::string name, SceneObject* parent, bool rect = false);
    // Objects built by a scene load are created as loading: no hooks run until adopt().
    SceneObject* createLoadingObject(std::string name, bool rect);
    // Puts loaded roots into the scene (or under `parent`) and runs their creation.
    void adopt(const std::vector<SceneObject*>& roots, SceneObject* parent = nullptr);
    // Frees every listed object of a failed load (not their children) without running any hook.
    void discard(const std::vector<SceneObject*>& objects);

    const std::vector<SceneObject*>& sceneRoots() const { return roots_; }
    const std::vector<SceneObject*>& persistentRoots() const { return persistentRoots_; }
    std::size_t objectCount() const { return objects_.size(); }
    SceneObject* findById(std::uint64_t id) const;

    template <class T>
    T* findFirstOfType() const {
        T* found = nullptr;
        forEachActive([&](SceneObject& o) {
            if (!found) found = o.getComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> findAllOfType() const {
        std::vector<T*> out;
        forEachActive([&](SceneObject& o) {
            for (auto* t : o.getComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    // Visits objects active in the hierarchy, scene roots first, depth first; stop by returning false.
    template <class F>
    void forEachActive(F&& visit) const {
        for (auto* list : {&roots_, &persistentRoots_})
            for (auto* r : *list)
                if (!walkActive(r, visit)) return;
    }

    // Frame phases.
    void runStarts();
    void runFixedUpdate();
    void runUpdate();
    void runLateUpdate();
    void runTimers();  // calls by name and delayed destroys that are due
    void processDestroys();
    // Destroys every object of the scene (not the kept ones) now, running their hooks.
    void unloadScene();

    RoutineScheduler& routines() { return routines_; }

    // Lifecycle entry points used by SceneObject and Component.
    void onAttached(Component& c);
    void onActiveChanged(SceneObject& o, bool wasActive);
    void onEnabledChanged(Component& c);
    void requestDestroy(SceneObject& o, float delay);
    void requestDestroy(Component& c);
    void keepAcrossLoads(SceneObject& o);
    void reparent(SceneObject& o, SceneObject* parent);

    // Calls by name.
    void addInvoke(Component& c, std::string operation, float delay, float rate, bool repeating);
    void cancelInvokes(const Component& c, const std::string* operation);
    bool hasInvoke(const Component& c, const std::string& operation) const;

    // Runs a hook, logging what it throws instead of ending the frame.
    template <class F>
    static void guarded(const Component& c, const char* hook, F&& f);

private:
    World() = default;
    ~World();

    template <class F>
    static bool walkActive(SceneObject* o, F& visit) {
        if (!o->activeSelf()) return true;
        if (!visit(*o)) return false;
        for (std::size_t i = 0; i < o->children().size(); ++i)
            if (!walkActive(o->children()[i], visit)) return false;
        return true;
    }

    void activateTree(SceneObject& o);
    void deactivateTree(SceneObject& o);
    void awakeComponent(Component& c);
    void enableComponent(Component& c);
    void disableComponent(Component& c);
    void destroyNow(SceneObject& o);
    void destroyComponentNow(Component& c);
    void freeObject(SceneObject& o);
    void detach(SceneObject& o);
    void runList(int list, void (Component::*hook)(), const char* name);
    void compactLists();

    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<SceneObject*> roots_;
    std::vector<SceneObject*> persistentRoots_;
    std::vector<Component*> lists_[3];
    int holes_[3] = {0, 0, 0};
    std::vector<Handle<Component>> pendingStart_;
    std::vector<Handle<SceneObject>> destroyQueue_;
    std::vector<Handle<Component>> componentDestroyQueue_;
    struct DelayedDestroy {
        Handle<SceneObject> object;
        double at;
    };
    std::vector<DelayedDestroy> delayedDestroys_;
    struct Invoke {
        Handle<Component> target;
        std::string operation;
        double at;
        float rate;
        bool repeating;
        bool cancelled = false;
    };
    std::vector<Invoke> invokes_;
    RoutineScheduler routines_;
};

}  // namespace engine

#include "engine/core/Log.hpp"

namespace engine {
template <class F>
void World::guarded(const Component& c, const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::error(c.typeName() + "." + hook + " on '" + c.object().path() + "': " + e.what());
    }
}
}  // namespace engine
