#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Handle.hpp"
#include "engine/scene/TypeRegistry.hpp"
#include "game/menu/panels/ToggleEvent.hpp"

namespace game {

class UiToggle;

// Tabs: one selected member shown in the selected colour, the others in the unselected one. With a
// preference key the selected index is kept as a plain integer and restored at the next start.
class UiToggleGroup : public engine::Component {
  public:
    void start() override;

    void SelectToggle(UiToggle* tog);
    // An index that matches no member leaves all unselected; it is announced and kept all the same.
    void SelectToggle(int id);
    bool hasSavedChoice() const;

    static void reflect(engine::TypeBuilder<UiToggleGroup>& t);

    std::string savePrefKey;
    std::vector<engine::Handle<UiToggle>> toggles;
    engine::Color Selected{0, 1, 0, 1};
    engine::Color Disselected{1, 1, 1, 1};
    ToggleEvent OnToggleEvent;
};

}  // namespace game
