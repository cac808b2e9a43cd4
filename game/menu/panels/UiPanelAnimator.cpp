/*
 * Plays a panel's open and close clips by name. Init finds or adds the clip animation and
 * registers both clips on it; until then the play methods do nothing. The opened flag records the
 * last direction asked for, not whether a clip has finished.
 */
#include "game/menu/panels/UiPanelAnimator.hpp"

#include "engine/scene/SceneObject.hpp"

namespace game {

void UiPanelAnimator::reflect(engine::TypeBuilder<UiPanelAnimator>& t) {
    t.field("onOpenClip", &UiPanelAnimator::onOpenClip)
        .field("onCloseClip", &UiPanelAnimator::onCloseClip)
        .op("PlayOpen", &UiPanelAnimator::PlayOpen)
        .op("PlayClose", &UiPanelAnimator::PlayClose)
        .op("PlayToggle", &UiPanelAnimator::PlayToggle);
}

void UiPanelAnimator::Init() {
    auto* animation = object().getComponent<engine::ClipAnimation>();
    if (!animation) animation = object().addComponent<engine::ClipAnimation>();
    uiAnimation = animation;
    animation->setPlayAutomatically(false);
    // Names come before registration, since both addClip and play go by name.
    if (!onOpenClip.empty() && onOpenClip.name.empty()) onOpenClip.name = "open";
    if (!onCloseClip.empty() && onCloseClip.name.empty()) onCloseClip.name = "close";
    // A clip already registered under the name is kept, so a second Init adds no duplicate.
    for (const engine::AnimationClip* clip : {&onOpenClip, &onCloseClip})
        if (!clip->empty() && !animation->getClip(clip->name)) animation->addClip(*clip, clip->name);
}

void UiPanelAnimator::PlayOpen() {
    if (!inited()) return;
    isOpened_ = true;
    // The flag above changes even without a clip, so PlayToggle still alternates.
    if (!onOpenClip.empty()) uiAnimation->play(onOpenClip.name);
}

void UiPanelAnimator::PlayClose() {
    if (!inited()) return;
    isOpened_ = false;
    if (!onCloseClip.empty()) uiAnimation->play(onCloseClip.name);
}

void UiPanelAnimator::PlayToggle() {
    if (isOpened_)
        PlayClose();
    else
        PlayOpen();
}

}  // namespace game
