#pragma once

#include <vector>

#include "engine/scene/Component.hpp"
#include "engine/scene/Handle.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/scene/TypeRegistry.hpp"

namespace game {

// Chooses the track scene's level object: activates Levels[preference "LevelID"] and moves it to the
// scene root. Does nothing in scenes whose name contains "Garage" or "Menu" (case-sensitive).
class LevelLoader : public engine::Component {
  public:
    void start() override;

    static void reflect(engine::TypeBuilder<LevelLoader>& t);

    // The scene's level objects, set in the scene.
    std::vector<engine::Handle<engine::SceneObject>> Levels;
};

}  // namespace game
