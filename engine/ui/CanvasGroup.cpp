/*
 * Registers the group's settings with the ops that change them, and limits the opacity set through
 * code.
 */
#include "engine/ui/CanvasGroup.hpp"

#include <algorithm>

namespace engine {

void CanvasGroup::reflect(TypeBuilder<CanvasGroup>& t) {
    t.field("alpha", &CanvasGroup::alpha_)
        .field("interactable", &CanvasGroup::interactable_)
        .field("blocksRaycasts", &CanvasGroup::blocksRaycasts_)
        .field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups_)
        .op("SetAlpha", &CanvasGroup::setAlpha)
        .op("SetInteractable", &CanvasGroup::setInteractable)
        .op("SetBlocksRaycasts", &CanvasGroup::setBlocksRaycasts);
}

void CanvasGroup::setAlpha(float alpha) {
    // Values outside the range saturate: 1.5 becomes 1 and -0.2 becomes 0.
    alpha_ = std::clamp(alpha, 0.0f, 1.0f);
}

}  // namespace engine
