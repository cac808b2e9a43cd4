#pragma once

#include "engine/scene/Component.hpp"

namespace game {

// The menu has no cloud save; the scene may still carry this component.
class CloudManager : public engine::Component {};

}  // namespace game
