#pragma once

#include "engine/scene/Component.hpp"
#include "engine/scene/Handle.hpp"
#include "engine/scene/TypeRegistry.hpp"
#include "engine/ui/AnimationClip.hpp"
#include "engine/ui/ClipAnimation.hpp"

namespace game {

// Plays a panel's open and close clips on the clip animation of its object (added when missing).
// A clip without a name in the scene file is named "open" or "close".
class UiPanelAnimator : public engine::Component {
  public:
    void awake() override { Init(); }

    void Init();
    void PlayOpen();
    void PlayClose();
    void PlayToggle();

    bool isPlaying() const { return uiAnimation && uiAnimation->isPlaying(); }
    bool inited() const { return bool(uiAnimation); }
    bool isOpened() const { return isOpened_; }
    // Seconds; -1 when the clip is not set.
    float OpenTimeLenght() const { return onOpenClip.empty() ? -1.0f : onOpenClip.duration(); }
    float CloseTimeLenght() const { return onCloseClip.empty() ? -1.0f : onCloseClip.duration(); }
    engine::ClipAnimation* animation() const { return uiAnimation.get(); }

    static void reflect(engine::TypeBuilder<UiPanelAnimator>& t);

    engine::AnimationClip onOpenClip;
    engine::AnimationClip onCloseClip;

  private:
    engine::Handle<engine::ClipAnimation> uiAnimation;
    bool isOpened_ = false;
};

}  // namespace game
