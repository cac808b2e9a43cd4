#pragma once

#include "engine/scene/Component.hpp"
#include "engine/scene/Handle.hpp"
#include "engine/scene/SceneEvent.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/scene/TypeRegistry.hpp"
#include "game/boot/Globals.hpp"

namespace game {

// A toggle's on and off events, and the data of the level the toggle stands for in the track list (the
// garage's truck buttons use only the lock image).
class ToggleEventTrigger : public engine::Component {
  public:
    void awake() override;

    // The level's values as a plain record that outlives the menu scene.
    Globals::LevelRecord record() const;

    static void reflect(engine::TypeBuilder<ToggleEventTrigger>& t);

    int trackNo = 0;
    int spawnPoint = 0;
    float timeTo1Stars = 0.0f;  // seconds
    float timeTo2Stars = 0.0f;
    float timeTo3Stars = 0.0f;
    engine::Handle<engine::SceneObject> lockImage;
    bool checkOnAwake = true;
    engine::SceneEvent<> onTrueValue;
    engine::SceneEvent<> onFalseValue;
};

}  // namespace game
