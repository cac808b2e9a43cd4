#pragma once

#include "engine/scene/Component.hpp"
#include "engine/scene/Handle.hpp"
#include "engine/scene/TypeRegistry.hpp"
#include "engine/ui/Text.hpp"

namespace game {

// Holds the menu scene's place until the main menu is built: at start it keeps the menu music playing,
// fades it up and shows the coin total.
class MenuStandIn : public engine::Component {
  public:
    void start() override;

    static void reflect(engine::TypeBuilder<MenuStandIn>& t);

    engine::Handle<engine::Text> totalCoins;
};

}  // namespace game
