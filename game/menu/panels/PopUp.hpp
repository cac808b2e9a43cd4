#pragma once

#include <string>
#include <vector>

#include "engine/core/Routine.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Handle.hpp"
#include "engine/scene/TypeRegistry.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiImage.hpp"
#include "game/menu/panels/pButt.hpp"

namespace game {

// The app's one message box: a message, an avatar, a row of buttons cloned from templates, faded in
// and out. It lives across scene loads on a root object of its own; a later one removes itself.
class PopUp : public engine::Component {
  public:
    // The pop-up (cached); logs an error and gives null when there is none.
    static PopUp* Inst();
    static engine::Button* YES();
    static engine::Button* NO();
    static engine::Button* OK();
    static engine::Button* DEFAULT();

    void awake() override;

    void NewCoice(const std::string& _message, int _avatarIndex, const std::vector<pButt>& _buttons);
    void Clear();
    void Open();
    void Close();

    const std::vector<engine::Handle<engine::Button>>& buttons() const { return allButtons; }
    engine::CanvasGroup* group() const { return cGroup.get(); }

    static void reflect(engine::TypeBuilder<PopUp>& t);

    float fadeSpeed = 5;  // per second
    std::vector<engine::Handle<engine::UiImage>> avatars;
    engine::Handle<engine::Text> messageText;
    engine::Handle<engine::Button> yesButtonEtalon;
    engine::Handle<engine::Button> noButtonEtalon;
    engine::Handle<engine::Button> okButtonEtalon;
    engine::Handle<engine::Button> defaultButtonEtalon;
    engine::Handle<engine::Button> closeButton;

  private:
    // Kept across loads or destroyed, the root must hold nothing but the pop-up.
    void ensureOwnRoot();
    void layOutButtons();
    engine::Routine fade(bool show);

    engine::Handle<engine::CanvasGroup> cGroup;
    std::vector<engine::Handle<engine::Button>> allButtons;
    static engine::Handle<PopUp> m_instance;
};

}  // namespace game
