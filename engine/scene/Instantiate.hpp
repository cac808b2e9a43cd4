#pragma once

#include <string>

#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/scene/SceneLoader.hpp"
#include "engine/scene/SceneObject.hpp"

namespace engine {

// Loads a prefab by resource path ("cars/car0"); null with the reason logged when it cannot be read.
inline std::shared_ptr<const Prefab> loadPrefab(const std::string& path) { return SceneLoader::loadPrefab(path); }

// A new instance of a prefab, or a copy of an object (its fields, children and components; references
// inside the copied tree point into the copy). With a position and rotation they are world values.
inline SceneObject* instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation,
                                SceneObject* parent = nullptr) {
    return SceneLoader::instantiate(prefab, parent, &position, &rotation);
}
inline SceneObject* instantiate(const Prefab& prefab, SceneObject* parent = nullptr) {
    return SceneLoader::instantiate(prefab, parent, nullptr, nullptr);
}
inline SceneObject* instantiate(const SceneObject& original, Vector3 position, Quaternion rotation,
                                SceneObject* parent = nullptr) {
    return SceneLoader::instantiate(original, parent, &position, &rotation);
}
inline SceneObject* instantiate(const SceneObject& original, SceneObject* parent = nullptr) {
    return SceneLoader::instantiate(original, parent, nullptr, nullptr);
}

}  // namespace engine
