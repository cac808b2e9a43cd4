#pragma once

#include "engine/scene/Component.hpp"
#include "engine/scene/Handle.hpp"
#include "engine/scene/TypeRegistry.hpp"

namespace game {

// Shows the screen mask while any of the three promotion panels is open (by its own active flag).
class PanelMask : public engine::Component {
  public:
    void update() override;

    engine::Handle<engine::SceneObject> popad;
    engine::Handle<engine::SceneObject> moreGame;
    engine::Handle<engine::SceneObject> quitGame;
    engine::Handle<engine::SceneObject> mask;

    static void reflect(engine::TypeBuilder<PanelMask>& t);
};

}  // namespace game
