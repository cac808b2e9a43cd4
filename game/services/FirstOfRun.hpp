#pragma once

#include "engine/scene/Handle.hpp"
#include "engine/scene/SceneObject.hpp"

namespace game {

// The services that live for the whole run are built by a scene that can be loaded again. The first
// `self` becomes `first`; a later copy destroys its own object and answers false, so the caller marks
// itself a duplicate and does nothing more.
template <class T>
bool keepFirstOfRun(engine::Handle<T>& first, T& self) {
    if (first && first.get() != &self) {
        engine::SceneObject::destroy(&self.object());
        return false;
    }
    first = engine::Handle<T>(&self);
    return true;
}

}  // namespace game
