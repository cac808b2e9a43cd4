/*
 * Ties one scene object's active state to this component's own enabling and disabling; an unset
 * handle is ignored.
 */
#include "game/menu/GarageEnableDisable.hpp"

namespace game {

void GarageEnableDisable::onEnable() {
    if (garage3D) garage3D->setActive(true);
}

void GarageEnableDisable::onDisable() {
    if (garage3D) garage3D->setActive(false);
}

void GarageEnableDisable::reflect(engine::TypeBuilder<GarageEnableDisable>& t) {
    t.field("garage3D", &GarageEnableDisable::garage3D);
}

}  // namespace game
