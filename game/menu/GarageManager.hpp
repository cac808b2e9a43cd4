#pragma once

#include <vector>

#include "engine/scene/Component.hpp"
#include "engine/scene/Handle.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/scene/TypeRegistry.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"
#include "game/menu/CarProperty.hpp"
#include "game/menu/CarPropertyDisplay.hpp"
#include "game/menu/ToggleEventTrigger.hpp"

namespace game {

class MenuManager;

// The garage: the selected truck's model, price and stats, stepping through the trucks, the lock marks
// on their buttons and buying with coins. Writes the selection and its coin multiplier into Globals.
class GarageManager : public engine::Component {
  public:
    void awake() override;
    void start() override;
    void onDisable() override;

    void SelectCar(int index);
    void SelectCarL();
    void SelectCarR();
    void BuyCarPressed();
    void UpdateBuyLockGUI();
    void InitCarLocks();

    // Puts back the saved selection and its multiplier when the selected truck is not owned (a truck
    // that was only looked at); the garage calls it when it closes, the menu before a track loads.
    static void RestoreSavedSelection();

    // The truck model start() will show, read without changing anything (for work done ahead of it):
    // the saved selection when it is an owned truck, else truck 0.
    engine::SceneObject* modelShownAtStart() const;

    static void reflect(engine::TypeBuilder<GarageManager>& t);

    std::vector<engine::Handle<CarProperty>> carProperties;
    std::vector<engine::Handle<ToggleEventTrigger>> carButtonList;
    std::vector<engine::Handle<engine::Toggle>> carButtonListToogle;
    engine::Handle<engine::Button> nextButton;
    engine::Handle<engine::SceneObject> carLockedPanel;
    engine::Handle<engine::Text> priceText;
    engine::Handle<MenuManager> menuManager;
    engine::Handle<CarPropertyDisplay> carPropertyDisplay;
    int selectIndex = 0;

  private:
    CarProperty* car(int index) const;
    void setMultiplier(int index);
    void loadSelection();
    void restore();

    inline static engine::Handle<GarageManager> live_;
};

}  // namespace game
