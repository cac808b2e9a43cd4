#pragma once

#include "engine/core/Routine.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Handle.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/scene/TypeRegistry.hpp"
#include "engine/ui/Toggle.hpp"

namespace game {

// A switch: the knob glides to the on or off position whenever the toggle on the same object changes.
class ToggleSlider : public engine::Component {
  public:
    void awake() override;

    void OnValueChanged(bool value);

    static void reflect(engine::TypeBuilder<ToggleSlider>& t);

    // Anchored positions of the knob, canvas units.
    engine::Vector2 disabledPosition;
    engine::Vector2 enabledPosition;
    engine::Handle<engine::RectTransform> graphic;

  private:
    engine::Routine MoveTo();

    engine::Handle<engine::Toggle> toggle;
};

}  // namespace game
