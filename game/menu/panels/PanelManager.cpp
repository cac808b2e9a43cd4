/*
 * Opens and closes menu panels and remembers the order they were opened in, so that a back step
 * can retrace it. OpenPanel pushes onto panelStack, and ClosePanel takes the entry off again. The
 * separate panels list holds the registered panels and serves name lookup, closing in bulk and
 * telling panels that another has opened. Both lists hold handles, which can go empty when a panel
 * is destroyed, so they are tested or purged before a panel is used.
 */
#include "game/menu/panels/PanelManager.hpp"

#include <algorithm>

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/scene/World.hpp"
#include "game/menu/panels/UiPanel.hpp"
#include "game/save/SaveManager.hpp"
#include "game/services/PopupAdManager.hpp"

namespace game {

engine::Handle<PanelManager> PanelManager::m_instance;

UiPanel* PanelManager::panelArgument(const engine::Value& v) {
    if (const auto* ref = std::get_if<engine::ObjectRef>(&v.data)) {
        // A component that is no UiPanel itself falls through to the search on the referenced
        // object.
        if (ref->component)
            if (auto* p = dynamic_cast<UiPanel*>(ref->component.get())) return p;
        if (ref->object) return ref->object->getComponent<UiPanel>();
    }
    return nullptr;
}

void PanelManager::reflect(engine::TypeBuilder<PanelManager>& t) {
    t.field("panels", &PanelManager::panels)
        .field("lastOpenedPanel", &PanelManager::lastOpenedPanel)
        .field("currentPanel", &PanelManager::currentPanel)
        .op("ExitOrCloseLastOpenedPanel", &PanelManager::ExitOrCloseLastOpenedPanel)
        .op("CloseAll", &PanelManager::CloseAll)
        .op("FindAllPanels", &PanelManager::FindAllPanels)
        .op("SaveSettings", &PanelManager::SaveSettings);
    // Calls from the scene name the panel's object; an argument that names nothing is ignored.
    using engine::ArgKind;
    t.op("JustOpenPanel", ArgKind::Object,
         [](PanelManager& m, const engine::Value& v) { m.JustOpenPanel(panelArgument(v)); });
    t.op("OpenPanel", ArgKind::Object,
         [](PanelManager& m, const engine::Value& v) { m.JustOpenPanel(panelArgument(v)); });
    t.op("ClosePanel", ArgKind::Object, [](PanelManager& m, const engine::Value& v) {
        const auto* ref = std::get_if<engine::ObjectRef>(&v.data);
        if (!ref) return;
        // Passing a plain Component picks the ClosePanel overload that looks up the UiPanel on the
        // object, so a reference to another component beside the panel works too.
        if (ref->component)
            m.ClosePanel(ref->component.get());
        else if (ref->object)
            m.ClosePanel(&ref->object->transform());
    });
    t.op("OpenPanelFromComponent", ArgKind::Object, [](PanelManager& m, const engine::Value& v) {
        const auto* ref = std::get_if<engine::ObjectRef>(&v.data);
        if (!ref) return;
        if (ref->component)
            m.OpenPanelFromComponent(ref->component.get(), false);
        else if (ref->object)
            m.OpenPanelFromComponent(&ref->object->transform(), false);
    });
}

PanelManager* PanelManager::Inst() {
    // An emptied handle tests false, so once the old manager is gone the next call searches the
    // world again.
    if (m_instance) return m_instance.get();
    if (auto* found = engine::World::current().findFirstOfType<PanelManager>()) {
        m_instance = found;
        return found;
    }
    engine::Log::error("One active PanelManager is needed in the scene");
    return nullptr;
}

void PanelManager::update() {
    if (engine::Input::getKeyDown(engine::KeyCode::Escape)) ExitOrCloseLastOpenedPanel();
}

void PanelManager::lateUpdate() {
    // The exit button and the window's close button both end the loop after this frame.
    if (engine::Application::quitRequested() && !savedAtQuit_) {
        savedAtQuit_ = true;
        SaveSettings();
    }
}

void PanelManager::SaveSettings() {
    SaveManager::SaveSettings();
}

void PanelManager::Register(UiPanel* panel) {
    if (panel && std::find(panels.begin(), panels.end(), panel) == panels.end()) panels.emplace_back(panel);
}

void PanelManager::OpenPanel(UiPanel* _panel, bool _forceAdditive, bool closeOldBeforeOpen,
                             UiPanel* oldPanel) {
    if (!_panel || _panel->isOpen()) return;
    // Closing the old panel may destroy this one, so a handle is kept and tested again afterwards.
    engine::Handle<UiPanel> panel(_panel);
    if (closeOldBeforeOpen) ClosePanel(oldPanel);
    if (!panel) return;
    panel->object().setActive(true);
    panel->Open(_forceAdditive);
    // The flag holds for one opening: when it is off the panel opens without a new entry, and the
    // next line turns it on again. The early returns above leave it as it was.
    if (pushPanelToStack) panelStack.push_back(panel);
    pushPanelToStack = true;
}

void PanelManager::OpenPanels(const std::vector<engine::Handle<UiPanel>>& listOfPanels) {
    // A copy, because OpenPanel can grow panelStack, and a caller may pass that very list.
    const auto list = listOfPanels;
    for (const auto& p : list)
        OpenPanel(p.get(), false, false, nullptr);
}

void PanelManager::ClosePanel(UiPanel* _panel) {
    if (!_panel) return;
    engine::Handle<UiPanel> panel(_panel);
    panel->Close(0.0f);
    // Searches from the top, so only the latest entry goes: closing A in [A, B, A] leaves [A, B].
    // std::next(it).base() is the forward iterator to the same element as the reverse iterator it.
    for (auto it = panelStack.rbegin(); it != panelStack.rend(); ++it)
        if (*it == panel) {
            panelStack.erase(std::next(it).base());
            return;
        }
}

void PanelManager::ClosePanels(const std::vector<engine::Handle<UiPanel>>& listOfPanels) {
    const auto list = listOfPanels;
    for (const auto& p : list)
        ClosePanel(p.get());
}

void PanelManager::OpenPanelFromComponent(engine::Component* _fromComponent, bool _forceAdditive) {
    if (!_fromComponent) return;
    engine::SceneObject& o = _fromComponent->object();
    if (!o.activeSelf()) o.setActive(true);
    if (auto* panel = o.getComponent<UiPanel>())
        OpenPanel(panel, _forceAdditive, false, nullptr);
    else
        engine::Log::info("No UiPanel attached");
}

void PanelManager::ClosePanel(engine::Component* _fromComponent) {
    if (!_fromComponent) return;
    if (auto* panel = _fromComponent->object().getComponent<UiPanel>())
        ClosePanel(panel);
    else
        engine::Log::info("No UiPanel attached");
}

// The loops below read the list's length on every pass: a panel created inside them registers and
// is visited too.
void PanelManager::CloseAll() {
    for (std::size_t i = 0; i < panels.size(); ++i) {
        // A copy of the handle, since a panel registering during Close can reallocate the vector.
        // Close is called directly, so this loop itself takes nothing off panelStack.
        engine::Handle<UiPanel> p = panels[i];
        if (p) p->Close(0.0f);
    }
}

void PanelManager::CloseAllExcept(const std::vector<UiPanel*>& except) {
    for (std::size_t i = 0; i < panels.size(); ++i) {
        engine::Handle<UiPanel> p = panels[i];
        if (p && std::find(except.begin(), except.end(), p.get()) == except.end()) p->Close(0.0f);
    }
}

void PanelManager::OnPanelOpened(UiPanel* _panel) {
    engine::Handle<UiPanel> opened(_panel);
    for (std::size_t i = 0; i < panels.size(); ++i) {
        engine::Handle<UiPanel> p = panels[i];
        if (p) p->OtherPanelOpened(opened.get());
    }
}

std::vector<UiPanel*> PanelManager::openedPanels() const {
    std::vector<UiPanel*> out;
    for (const auto& p : panels)
        if (p && p->isOpen() && std::find(out.begin(), out.end(), p.get()) == out.end())
            out.push_back(p.get());
    return out;
}

UiPanel* PanelManager::GetByName(const std::string& _name) const {
    for (const auto& p : panels)
        if (p && p->object().name() == _name) return p.get();
    engine::Log::info("No panel found by name : " + _name);
    return nullptr;
}

void PanelManager::FindAllPanels() {
    for (UiPanel* p : engine::World::current().findAllOfType<UiPanel>())
        Register(p);
    std::erase_if(panels, [](const engine::Handle<UiPanel>& p) { return !p; });
    // For each panel, later ones with the same name are dropped and the first stays: names [A, B,
    // A] become [A, B]. Running j downwards keeps the indexes still to visit valid after an erase,
    // and stopping at 1 keeps the unsigned j from wrapping.
    for (std::size_t i = 0; i < panels.size(); ++i)
        for (std::size_t j = panels.size() - 1; j >= 1 && j < panels.size(); --j)
            if (j != i && panels[j]->object().name() == panels[i]->object().name())
                panels.erase(panels.begin() + std::ptrdiff_t(j));
}

// With [A, B] stacked, the step saves, closes B and goes back to A without stacking it again; with
// only [A], it closes A and goes to MainMenu. With nothing stacked it opens ExitPanel, which is
// stacked, so the next step closes it.
void PanelManager::ExitOrCloseLastOpenedPanel() {
    std::erase_if(panelStack, [](const engine::Handle<UiPanel>& p) { return !p; });
    UiPanel* target = nullptr;
    if (panelStack.empty()) {
        PopupAdManager::ShowPopupAd();
        target = GetByName("ExitPanel");
    } else {
        SaveManager::SaveSettings();
        ClosePanel(panelStack.back().get());
        std::erase_if(panelStack, [](const engine::Handle<UiPanel>& p) { return !p; });
        target = panelStack.empty() ? GetByName("MainMenu") : panelStack.back().get();
        // The panel this step goes back to is stacked already (or is the main menu, which never is).
        pushPanelToStack = false;
    }
    if (target) OpenPanel(target, false, false, nullptr);
    // OpenPanel returns early when the target is already open, and is not called when there is
    // none; the flag must be on again in both cases.
    pushPanelToStack = true;
}

}  // namespace game
