#pragma once

#include "engine/scene/Component.hpp"
#include "engine/scene/Handle.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/scene/TypeRegistry.hpp"

namespace game {

// Shows the 3D garage while the garage screen is enabled and hides it while it is not.
class GarageEnableDisable : public engine::Component {
  public:
    void onEnable() override;
    void onDisable() override;

    static void reflect(engine::TypeBuilder<GarageEnableDisable>& t);

    engine::Handle<engine::SceneObject> garage3D;
};

}  // namespace game
