#include "game/GameTypes.hpp"

namespace game {
void registerGameTypes() {}
}  // namespace game
