#pragma once

#include "engine/scene/Component.hpp"
#include "engine/scene/TypeRegistry.hpp"

namespace engine {

// The visibility group of a subtree: its opacity (0..1, multiplied into every graphic below, nested
// groups multiply), whether the controls below react (interactable), and whether the graphics below
// catch the pointer (blocksRaycasts; off lets the pointer through to what lies underneath).
class CanvasGroup : public Component {
public:
    float alpha() const { return alpha_; }
    void setAlpha(float alpha);
    bool interactable() const { return interactable_; }
    void setInteractable(bool value) { interactable_ = value; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void setBlocksRaycasts(bool value) { blocksRaycasts_ = value; }
    // The groups above this one are not applied below it.
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void setIgnoreParentGroups(bool value) { ignoreParentGroups_ = value; }

    static void reflect(TypeBuilder<CanvasGroup>& t);

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
