#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.hpp"
#include "engine/scene/Handle.hpp"
#include "engine/scene/TypeRegistry.hpp"
#include "engine/scene/Value.hpp"

namespace game {

class UiPanel;

// The scene's panels: the registered list, the stack of panels opened through the manager, and the
// back step that Escape and the menu's back button run (close the top panel, or at the root open
// "ExitPanel"). One per scene.
class PanelManager : public engine::Component {
  public:
    // The scene's manager (cached); logs an error and gives null when the scene has none.
    static PanelManager* Inst();

    void update() override;
    void lateUpdate() override;

    void OpenPanel(UiPanel* _panel, bool _forceAdditive = false, bool closeOldBeforeOpen = false,
                   UiPanel* oldPanel = nullptr);
    void JustOpenPanel(UiPanel* _panel) { OpenPanel(_panel, false, false, nullptr); }
    void OpenPanels(const std::vector<engine::Handle<UiPanel>>& listOfPanels);
    // Closes the panel and takes its topmost entry off the stack (none when it is not stacked).
    void ClosePanel(UiPanel* _panel);
    void ClosePanels(const std::vector<engine::Handle<UiPanel>>& listOfPanels);
    void OpenPanelFromComponent(engine::Component* _fromComponent, bool _forceAdditive = false);
    void ClosePanel(engine::Component* _fromComponent);
    void CloseAll();
    void CloseAllExcept(const std::vector<UiPanel*>& except);
    void OnPanelOpened(UiPanel* _panel);
    std::vector<UiPanel*> openedPanels() const;
    UiPanel* GetByName(const std::string& _name) const;
    void FindAllPanels();
    void ExitOrCloseLastOpenedPanel();
    // Saves the effects volume, music mute and the other settings (for bindings such as a settings
    // panel's close event; also done by every back step that closes a panel and when the game quits).
    void SaveSettings();

    // Appends the panel to the registered list unless it is there already.
    void Register(UiPanel* panel);
    bool pushFlag() const { return pushPanelToStack; }

    static void reflect(engine::TypeBuilder<PanelManager>& t);

    // The top is the back.
    std::vector<engine::Handle<UiPanel>> panelStack;
    std::vector<engine::Handle<UiPanel>> panels;
    engine::Handle<UiPanel> lastOpenedPanel;
    engine::Handle<UiPanel> currentPanel;

  private:
    static UiPanel* panelArgument(const engine::Value& v);

    bool pushPanelToStack = true;
    bool savedAtQuit_ = false;
    static engine::Handle<PanelManager> m_instance;
};

}  // namespace game
