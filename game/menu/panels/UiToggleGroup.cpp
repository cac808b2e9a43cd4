/*
 * Keeps one member of a group selected. The overload taking a toggle turns it into an index; the
 * one taking an index recolours the members, raises the event and stores the choice.
 */
#include "game/menu/panels/UiToggleGroup.hpp"

#include <algorithm>

#include "engine/core/Preferences.hpp"
#include "engine/scene/SceneObject.hpp"
#include "game/menu/panels/UiToggle.hpp"

namespace game {

void UiToggleGroup::reflect(engine::TypeBuilder<UiToggleGroup>& t) {
    t.field("savePrefKey", &UiToggleGroup::savePrefKey)
        .field("toggles", &UiToggleGroup::toggles)
        .field("Selected", &UiToggleGroup::Selected)
        .field("Disselected", &UiToggleGroup::Disselected);
    // SelectToggle is overloaded, so the cast picks the version taking an index.
    t.op("SelectToggle", static_cast<void (UiToggleGroup::*)(int)>(&UiToggleGroup::SelectToggle));
}

bool UiToggleGroup::hasSavedChoice() const {
    // An empty key turns saving off.
    return !savePrefKey.empty() && engine::Preferences::hasKey(savePrefKey);
}

void UiToggleGroup::start() {
    if (hasSavedChoice()) SelectToggle(engine::Preferences::getInt(savePrefKey));
}

void UiToggleGroup::SelectToggle(UiToggle* tog) {
    auto it = std::find(toggles.begin(), toggles.end(), tog);
    // With toggles A, B, C, selecting B gives 1; a toggle not in the list gives -1, which
    // unselects all.
    SelectToggle(it == toggles.end() ? -1 : int(it - toggles.begin()));
}

void UiToggleGroup::SelectToggle(int id) {
    const auto members = toggles;
    for (std::size_t i = 0; i < members.size(); ++i)
        if (members[i]) members[i]->SetParams(int(i) == id, int(i) == id ? Selected : Disselected);
    // Listeners run after the members are updated but before the new index is stored.
    OnToggleEvent.invoke(id);
    if (!savePrefKey.empty()) engine::Preferences::setInt(savePrefKey, id);
}

}  // namespace game
