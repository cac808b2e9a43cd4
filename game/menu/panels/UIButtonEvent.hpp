#pragma once

#include <vector>

#include "engine/scene/Component.hpp"
#include "engine/scene/Handle.hpp"
#include "engine/scene/TypeRegistry.hpp"

namespace game {

class UiPanel;

// Makes the button on its object open and then close lists of panels through the scene's PanelManager.
class UIButtonEvent : public engine::Component {
  public:
    void awake() override;
    static void reflect(engine::TypeBuilder<UIButtonEvent>& t);

    std::vector<engine::Handle<UiPanel>> panelsToOpen;
    std::vector<engine::Handle<UiPanel>> panelsToClose;
};

}  // namespace game
