#pragma once

#include "engine/math/Color.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Handle.hpp"
#include "engine/scene/TypeRegistry.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiImage.hpp"

namespace game {

class UiToggleGroup;

// A member of a UiToggleGroup on an object with a button: a click selects it; the group colours its
// graphic and text and shows its pointer image while it is the selected one.
class UiToggle : public engine::Component {
  public:
    void awake() override;

    void Select();
    void SetParams(bool _enable, engine::Color _color);

    static void reflect(engine::TypeBuilder<UiToggle>& t);

    engine::Handle<UiToggleGroup> toggleGroup;
    engine::Handle<engine::UiImage> Graphic;
    engine::Handle<engine::Text> Text;
    engine::Handle<engine::UiImage> Pointer;
    // Set in the scene, the toggle selects itself at creation, unless its group has a saved choice.
    bool isEnabled = false;
    bool autoAssign = true;
};

}  // namespace game
