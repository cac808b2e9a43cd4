#pragma once

#include "engine/audio/SoundClipField.hpp"
#include "engine/audio/SoundSource.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Handle.hpp"
#include "engine/scene/TypeRegistry.hpp"

namespace game {

// The truck's horn and air brake on one sound source; called by name from the scene.
class VehicleHorn : public engine::Component {
  public:
    // Sounds the horn unless the source is still playing (the horn or the air brake).
    void HornOn();
    // The air brake, cutting off a horn that still sounds.
    void HornOff();

    static void reflect(engine::TypeBuilder<VehicleHorn>& t);

    engine::Handle<engine::SoundSource> hornSource;
    engine::SoundClipHandle horn;
    engine::SoundClipHandle airBrake;
};

}  // namespace game
