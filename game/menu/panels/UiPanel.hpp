#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Routine.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Handle.hpp"
#include "engine/scene/TypeRegistry.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "game/menu/panels/UiPanelAnimator.hpp"
#include "game/menu/panels/UiPanelEvent.hpp"

namespace game {

// One screen of the menu: opens and closes its object, shows and hides it through the visibility group
// on the same object, plays the clips of its animators, and tells the scene's PanelManager so that
// other panels close while it is open.
class UiPanel : public engine::Component {
  public:
    void awake() override;
    void onDisable() override { mIsOpen = false; }

    // Open only while the object is active itself and the stored state is set.
    bool isOpen() const { return object().activeSelf() && mIsOpen.value_or(false); }
    void setIsOpen(bool value) { mIsOpen = value; }

    void Open(bool _forceAdditive = false);
    // Seconds of scaled time before the close clips play and the object is deactivated.
    void Close(float waitForSec = 0.0f);
    void CloseImmediate();
    // Does nothing for this panel itself or when either panel is additive.
    void OtherPanelOpened(UiPanel* _panel);
    void SetVisiable(bool value);
    bool isAnyAnimatorPlaying() const;
    std::string localizedName() const { return object().name(); }

    static void reflect(engine::TypeBuilder<UiPanel>& t);

    engine::Handle<engine::CanvasGroup> canvasGroup;
    bool hideOnClose = false;
    bool openAdditive = false;
    bool openOthersOnClose = false;
    bool openOnAwake = false;
    bool autoFindAnimators = true;
    std::vector<engine::Handle<UiPanelAnimator>> uiAnimators;
    UiPanelEvent OnOpenEvent;
    UiPanelEvent OnCloseEvent;

  private:
    void findAnimators();
    engine::Routine openRoutine();
    engine::Routine closeRoutine(float waitForSec);

    std::optional<bool> mIsOpen;
    std::vector<engine::Handle<UiPanel>> rememberedClosedPanels;
    bool autoDissable = true;
};

}  // namespace game
