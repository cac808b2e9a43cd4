#pragma once

namespace game {
// Puts the component types of game/services (the SDK bridge, promotion content and screens, the quit
// dialog, ad pacing, the video cooldown and the games-service sign-in state) into the type table.
void registerServiceTypes();
}  // namespace game
