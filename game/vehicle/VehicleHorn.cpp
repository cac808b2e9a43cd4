/*
 * Plays the horn and the air brake through one shared source, so the clip set last is the one
 * heard.
 */
#include "game/vehicle/VehicleHorn.hpp"

namespace game {

void VehicleHorn::reflect(engine::TypeBuilder<VehicleHorn>& t) {
    t.field("hornSource", &VehicleHorn::hornSource)
        .field("horn", &VehicleHorn::horn)
        .field("airBrake", &VehicleHorn::airBrake)
        .op("HornOn", &VehicleHorn::HornOn)
        .op("HornOff", &VehicleHorn::HornOff);
}

void VehicleHorn::HornOn() {
    if (!hornSource || hornSource->isPlaying()) return;
    hornSource->setClip(horn);
    hornSource->play();
}

// Unlike HornOn(), this does not ask isPlaying(): the brake must replace a horn that still sounds.
void VehicleHorn::HornOff() {
    if (!hornSource) return;
    hornSource->setClip(airBrake);
    hornSource->play();
}

}  // namespace game
