#pragma once

#include <string>

namespace game {

// A frame rate with two decimals and a '.' point in every locale ("60.00").
std::string frameRateText(float framesPerSecond);

}  // namespace game
