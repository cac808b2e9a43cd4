#pragma once

namespace game {
// The track scenes' pickups, spawn points, finish lines, cameras and props.
void registerTrackPieceTypes();
}  // namespace game
