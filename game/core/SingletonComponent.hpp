#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <typeinfo>

#include "engine/scene/Component.hpp"
#include "engine/scene/Handle.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/scene/TypeRegistry.hpp"
#include "engine/scene/World.hpp"

namespace game {

// Base of the scene-wide managers: Instance() finds the first active T in the loaded scenes or, when
// there is none, creates an object named after T carrying a new one. T derives from SingletonComponent<T>.
template <class T>
class SingletonComponent : public engine::Component {
  public:
    // The cached instance while it lives, else the first active one, else a new one. Never null.
    static T* Instance() {
        if (!_instance) _instance = engine::Handle<T>(engine::World::current().findFirstOfType<T>());
        if (!_instance) {
            // Named before the component is added, so that its creation already sees the final name.
            engine::SceneObject* holder = engine::SceneObject::create(className());
            _instance = engine::Handle<T>(holder->template addComponent<T>());
        }
        return _instance.get();
    }

    // True while no instance is cached or the cached one's object has been destroyed.
    static bool IsDestroyed() { return !_instance; }

  private:
    static std::string className() {
        const engine::TypeInfo* info = engine::TypeRegistry::instance().find(typeid(T));
        std::string name = info ? info->name : demangled();
        const auto scope = name.rfind("::");
        return scope == std::string::npos ? name : name.substr(scope + 2);
    }

    static std::string demangled() {
        int status = 0;
        char* text = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
        std::string name = (status == 0 && text) ? text : typeid(T).name();
        std::free(text);
        return name;
    }

    inline static engine::Handle<T> _instance;
};

}  // namespace game
