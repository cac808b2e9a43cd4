/*
 * Holds plain data for one truck, and reflection exposes the fields under their own names for the
 * scene to fill.
 */
#include "game/menu/CarProperty.hpp"

namespace game {

void CarProperty::reflect(engine::TypeBuilder<CarProperty>& t) {
    t.field("model", &CarProperty::model)
        .field("power", &CarProperty::power)
        .field("maxSpeed", &CarProperty::maxSpeed)
        .field("price", &CarProperty::price)
        .field("coinIncome", &CarProperty::coinIncome);
}

}  // namespace game
