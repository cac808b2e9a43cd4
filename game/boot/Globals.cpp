#include "game/boot/Globals.hpp"

namespace game {

void Globals::goToPromoGameLeft() {}

void Globals::goToPromoGameRight() {}

}  // namespace game
