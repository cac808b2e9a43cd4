/*
 * Drives a panel through its open and closed states. The stored flag changes at once in Open and
 * Close, while clips play afterwards in a routine, so a closing panel already counts as closed
 * although its object is still active. Either call stops the routines before starting its own,
 * except that a panel with hideOnClose is just made invisible and keeps its object active.
 * PanelManager is told of each opening and is asked to close or reopen the other panels.
 */
#include "game/menu/panels/UiPanel.hpp"

#include <algorithm>

#include "engine/scene/SceneObject.hpp"
#include "game/menu/panels/PanelManager.hpp"

namespace game {

void UiPanel::reflect(engine::TypeBuilder<UiPanel>& t) {
    t.field("canvasGroup", &UiPanel::canvasGroup)
        .field("hideOnClose", &UiPanel::hideOnClose)
        .field("openAdditive", &UiPanel::openAdditive)
        .field("openOthersOnClose", &UiPanel::openOthersOnClose)
        .field("openOnAwake", &UiPanel::openOnAwake)
        .field("autoFindAnimators", &UiPanel::autoFindAnimators)
        .field("uiAnimators", &UiPanel::uiAnimators)
        .field("OnOpenEvent", &UiPanel::OnOpenEvent)
        .field("OnCloseEvent", &UiPanel::OnCloseEvent)
        .op("Open", &UiPanel::Open)
        .op("Close", &UiPanel::Close)
        .op("CloseImmediate", &UiPanel::CloseImmediate)
        .op("SetVisiable", &UiPanel::SetVisiable);
}

void UiPanel::awake() {
    if (PanelManager* manager = PanelManager::Inst()) manager->Register(this);
    setIsOpen(object().activeSelf());
    // The group is found or added before SetVisiable needs it.
    if (!canvasGroup) {
        auto* group = object().getComponent<engine::CanvasGroup>();
        if (!group) group = object().addComponent<engine::CanvasGroup>();
        canvasGroup = group;
    }
    SetVisiable(isOpen());
    if (autoFindAnimators) findAnimators();
    if (openOnAwake)
        Open(false);
    else
        CloseImmediate();
}

void UiPanel::findAnimators() {
    const auto animators = object().getComponentsInChildren<UiPanelAnimator>(true);
    // Nested panels are collected too, so that animators they already list can be left to them.
    const auto panels = object().getComponentsInChildren<UiPanel>(true);
    auto listed = [](const std::vector<engine::Handle<UiPanelAnimator>>& list, UiPanelAnimator* a) {
        return std::find(list.begin(), list.end(), a) != list.end();
    };
    for (UiPanelAnimator* animator : animators) {
        // Entries set in the scene stay and are not added twice.
        if (listed(uiAnimators, animator)) continue;
        bool taken = false;
        for (UiPanel* panel : panels)
            taken |= panel != this && listed(panel->uiAnimators, animator);
        // An animator inside a nested panel belongs to that panel, even before the nested panel's
        // own creation has collected it.
        for (engine::SceneObject* o = &animator->object(); o && o != &object() && !taken; o = o->parent())
            taken = o->getComponent<UiPanel>() != nullptr;
        // With panel A holding nested panel B, and an animator on a child of B, the walk up from
        // the child meets B before A, so A leaves the animator out. An animator on A's own object
        // ends the walk at once and is taken unless another panel lists it.
        if (!taken) uiAnimators.emplace_back(animator);
    }
}

void UiPanel::Open(bool _forceAdditive) {
    // A panel never created yet would close itself at its creation halfway through this call.
    if (!awoken() && !object().activeSelf()) object().setActive(true);
    // A repeated Open raises no event and does not restart the clips.
    if (isOpen()) return;
    setIsOpen(true);
    object().setActive(true);
    SetVisiable(true);
    PanelManager* manager = PanelManager::Inst();
    if (openOthersOnClose && manager) {
        // The open panels are noted before CloseAllExcept closes them; Close hands this list back
        // to the manager.
        rememberedClosedPanels.clear();
        for (UiPanel* p : manager->openedPanels())
            if (p != this) rememberedClosedPanels.emplace_back(p);
        manager->CloseAllExcept({this});
    }
    if (_forceAdditive) openAdditive = true;
    if (manager) manager->OnPanelOpened(this);
    // Also cancels a closeRoutine still under way, which would otherwise deactivate the reopened
    // panel when its clips end.
    stopAllRoutines();
    startRoutine(openRoutine());
    OnOpenEvent.invoke(this);
}

void UiPanel::Close(float waitForSec) {
    if (!isOpen()) return;
    // Cleared before the manager and the listeners are called, so a Close that comes back to this
    // panel from them returns at the first line.
    setIsOpen(false);
    if (openOthersOnClose) {
        if (PanelManager* manager = PanelManager::Inst()) manager->OpenPanels(rememberedClosedPanels);
    }
    OnCloseEvent.invoke(this);
    if (hideOnClose) {
        SetVisiable(false);
        return;
    }
    stopAllRoutines();
    startRoutine(closeRoutine(waitForSec));
}

// Skips the clips, the close event and the reopening of remembered panels.
void UiPanel::CloseImmediate() {
    setIsOpen(false);
    object().setActive(false);
    stopAllRoutines();
}

void UiPanel::OtherPanelOpened(UiPanel* _panel) {
    // A null panel counts as a non-additive one, so it closes this panel unless this one is
    // additive.
    if (_panel == this || openAdditive || (_panel && _panel->openAdditive)) return;
    Close(0.0f);
}

void UiPanel::SetVisiable(bool value) {
    // Serves calls made before awake has filled the handle.
    if (!canvasGroup) canvasGroup = object().getComponent<engine::CanvasGroup>();
    if (!canvasGroup) return;
    canvasGroup->setAlpha(value ? 1.0f : 0.0f);
    canvasGroup->setInteractable(value);
    canvasGroup->setBlocksRaycasts(value);
}

bool UiPanel::isAnyAnimatorPlaying() const {
    for (const auto& a : uiAnimators)
        if (a && a->isPlaying()) return true;
    return false;
}

engine::Routine UiPanel::openRoutine() {
    // The loop walks a copy, so it stays valid should a call change uiAnimators.
    auto animators = uiAnimators;
    for (auto& a : animators)
        if (a) a->PlayOpen();
    while (isAnyAnimatorPlaying())
        co_await engine::NextFrame{};
}

engine::Routine UiPanel::closeRoutine(float waitForSec) {
    if (waitForSec > 0) co_await engine::WaitForSeconds(waitForSec);
    auto animators = uiAnimators;
    for (auto& a : animators)
        if (a) a->PlayClose();
    // With no clip playing this does not wait, and the object is deactivated at once.
    while (isAnyAnimatorPlaying())
        co_await engine::NextFrame{};
    if (autoDissable) object().setActive(false);
}

}  // namespace game
