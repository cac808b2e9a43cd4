/*
 * Previewing a truck and owning it are kept apart here. Selecting puts a truck's model, price,
 * stats and coin multiplier in place at once, bought or not, but the choice is written to the
 * store only when the truck is owned. An unowned preview therefore lives in Globals::selectedCar
 * until it is bought or restore() replaces it with the stored choice. start() settles the
 * selection before the model, the toggle and the multiplier are derived from it.
 */
#include "game/menu/GarageManager.hpp"

#include <algorithm>
#include <string>

#include "engine/core/Log.hpp"
#include "game/boot/Globals.hpp"
#include "game/core/AudioManager.hpp"
#include "game/menu/MenuManager.hpp"
#include "game/save/SaveConstants.hpp"
#include "game/save/SaveHelper.hpp"
#include "game/save/SaveManager.hpp"

namespace game {

namespace {
// The first truck is everyone's (start-up marks it owned; a scene started on its own has not run that).
bool owned(int index) {
    // Index 0 answers before the array is read; other indexes are range-checked first, so a
    // negative or too large one simply counts as not owned.
    return index == 0 || (index > 0 && index < Globals::carSlotCount && Globals::availableCars[index]);
}
}  // namespace

// Gives null for an index outside the list as well as for an empty handle, so callers test the
// pointer instead of the range.
CarProperty* GarageManager::car(int index) const {
    if (index < 0 || index >= int(carProperties.size())) return nullptr;
    return carProperties[index].get();
}

// Registers this garage for the static RestoreSavedSelection(), which has no instance of its own
// to work on.
void GarageManager::awake() {
    live_ = engine::Handle<GarageManager>(this);
}

// An index without a truck leaves the previous multiplier in force; the log line then shows that
// old value.
void GarageManager::setMultiplier(int index) {
    if (CarProperty* c = car(index)) Globals::coinMultiplier = c->coinIncome;
    engine::Log::info("Globals.coinMultiplier is =========" + std::to_string(Globals::coinMultiplier));
}

// The stored selection names a truck template and indexes the truck lists: one that is out of range or
// not owned (a damaged or edited store) falls back to the first truck.
void GarageManager::loadSelection() {
    SaveManager::LoadSelectedCar();
    // A selection needs both an ownership slot and a template, so the shorter count decides: with
    // 5 slots and 3 templates, index 3 is refused.
    const int slots = std::min<int>(Globals::carSlotCount, int(carProperties.size()));
    if (Globals::selectedCar < 0 || Globals::selectedCar >= slots || !owned(Globals::selectedCar)) {
        engine::Log::warning("GarageManager: the saved truck " + std::to_string(Globals::selectedCar) +
                             " is not an owned truck, truck 0 is selected");
        Globals::selectedCar = 0;
    }
}

// Reads the stored number directly instead of through LoadSelectedCar(), and applies the same test
// as loadSelection(). The two must stay in step, or the model prepared early is not the one
// start() shows. The result is null when the truck or its model is missing.
engine::SceneObject* GarageManager::modelShownAtStart() const {
    const int slots = std::min<int>(Globals::carSlotCount, int(carProperties.size()));
    int index = SaveHelper::LoadInt(SaveConstants::selectedCar, 0);
    if (index < 0 || index >= slots || !owned(index)) index = 0;
    const CarProperty* c = car(index);
    return c ? c->model.get() : nullptr;
}

void GarageManager::start() {
    if (engine::SceneObject* canvas = engine::SceneObject::find("Canvas")) {
        menuManager = engine::Handle<MenuManager>(canvas->getComponent<MenuManager>());
        carPropertyDisplay = engine::Handle<CarPropertyDisplay>(canvas->getComponent<CarPropertyDisplay>());
    }
    if (!menuManager || !carPropertyDisplay)
        engine::Log::warning("GarageManager: \"Canvas\" lacks the MenuManager or the CarPropertyDisplay");
    loadSelection();
    if (CarProperty* c = car(Globals::selectedCar))
        if (c->model) c->model->setActive(true);
    if (Globals::selectedCar < int(carButtonListToogle.size()) && carButtonListToogle[Globals::selectedCar])
        carButtonListToogle[Globals::selectedCar]->setIsOn(true);
    InitCarLocks();
    setMultiplier(Globals::selectedCar);
}

void GarageManager::onDisable() {
    restore();
}

// Does nothing for an owned truck. Otherwise the previewed model has to be hidden before
// loadSelection() overwrites the index that finds it.
void GarageManager::restore() {
    if (owned(Globals::selectedCar)) return;
    if (CarProperty* c = car(Globals::selectedCar))
        if (c->model) c->model->setActive(false);
    loadSelection();
    if (CarProperty* c = car(Globals::selectedCar))
        if (c->model) c->model->setActive(true);
    // The toggle is set without notifying because model and multiplier are put right here
    // directly.
    if (Globals::selectedCar < int(carButtonListToogle.size()) && carButtonListToogle[Globals::selectedCar])
        carButtonListToogle[Globals::selectedCar]->setIsOnWithoutNotify(true);
    setMultiplier(Globals::selectedCar);
}

void GarageManager::RestoreSavedSelection() {
    if (live_) {
        live_->restore();
        return;
    }
    // No garage in this scene: only the selection itself can be mended.
    if (!owned(Globals::selectedCar)) {
        SaveManager::LoadSelectedCar();
        // The reloaded index may itself be unowned, so it is tested again before truck 0 is taken.
        if (!owned(Globals::selectedCar)) Globals::selectedCar = 0;
    }
}

// Only removes lock marks from owned trucks; it never puts one back, so the marks have to start
// out visible.
void GarageManager::InitCarLocks() {
    for (int i = 0; i < int(carButtonList.size()) && i < Globals::carSlotCount; ++i)
        if (owned(i) && carButtonList[i] && carButtonList[i]->lockImage)
            carButtonList[i]->lockImage->setActive(false);
}

void GarageManager::SelectCar(int index) {
    CarProperty* next = car(index);
    // car() has already refused negative indexes; the slot check keeps a template without an
    // ownership slot from being selected.
    if (!next || index >= Globals::carSlotCount) {
        engine::Log::warning("GarageManager: no truck " + std::to_string(index));
        return;
    }
    // The old model is hidden before the index changes and before the new one is shown. Choosing
    // the same truck again therefore ends with its model visible.
    if (CarProperty* previous = car(Globals::selectedCar))
        if (previous->model) previous->model->setActive(false);
    Globals::selectedCar = index;
    setMultiplier(index);
    if (next->model) next->model->setActive(true);
    if (priceText) priceText->setText(std::to_string(next->price));
    if (carPropertyDisplay) carPropertyDisplay->Display(next->power, next->maxSpeed, next->coinIncome);
    UpdateBuyLockGUI();
}

// Steps back through indexes 0 to 2 and wraps round: from 0 the index becomes -1 and then 2.
void GarageManager::SelectCarL() {
    selectIndex -= 1;
    if (selectIndex < 0) selectIndex = 2;
    SelectCar(selectIndex);
}

void GarageManager::SelectCarR() {
    selectIndex += 1;
    if (selectIndex > 2) selectIndex = 0;
    SelectCar(selectIndex);
}

// Besides setting the controls, this stores the selection when the truck is owned. Calling it for
// a preview leaves the stored choice untouched.
void GarageManager::UpdateBuyLockGUI() {
    const bool have = owned(Globals::selectedCar);
    if (nextButton) nextButton->setInteractable(have);
    if (carLockedPanel) carLockedPanel->setActive(!have);
    if (have) SaveManager::SaveSelectedCar();
}

void GarageManager::BuyCarPressed() {
    CarProperty* c = car(Globals::selectedCar);
    // Buying a truck that is owned already would charge for it again.
    if (!c || owned(Globals::selectedCar)) return;
    // A balance equal to the price is enough: at a price of 500, 499 coins open the panel and 500
    // buy the truck.
    if (Globals::totalCoins < c->price) {
        if (menuManager) menuManager->OpenYouDontHaveEnoughCoinsPanel();
        return;
    }
    // Ownership is set first because SaveCars() follows and UpdateBuyLockGUI() tests it to unlock
    // the next button and store the selection.
    Globals::availableCars[Globals::selectedCar] = true;
    SaveManager::SaveCars();
    SaveManager::AddCoins(-c->price);
    UpdateBuyLockGUI();
    if (Globals::selectedCar < int(carButtonList.size()) && carButtonList[Globals::selectedCar] &&
        carButtonList[Globals::selectedCar]->lockImage)
        carButtonList[Globals::selectedCar]->lockImage->setActive(false);
    if (menuManager) menuManager->UpdateTotalCoinsText();
    SingletonComponent<AudioManager>::Instance()->PlayBuy();
}

// RestoreSavedSelection is bound through a lambda so that it acts on the component it is called
// on, not on the one held in live_.
void GarageManager::reflect(engine::TypeBuilder<GarageManager>& t) {
    t.field("carProperties", &GarageManager::carProperties)
        .field("carButtonList", &GarageManager::carButtonList)
        .field("carButtonListToogle", &GarageManager::carButtonListToogle)
        .field("nextButton", &GarageManager::nextButton)
        .field("carLockedPanel", &GarageManager::carLockedPanel)
        .field("priceText", &GarageManager::priceText)
        .field("selectIndex", &GarageManager::selectIndex)
        .op("SelectCar", &GarageManager::SelectCar)
        .op("SelectCarL", &GarageManager::SelectCarL)
        .op("SelectCarR", &GarageManager::SelectCarR)
        .op("BuyCarPressed", &GarageManager::BuyCarPressed)
        .op("UpdateBuyLockGUI", &GarageManager::UpdateBuyLockGUI)
        .op("InitCarLocks", &GarageManager::InitCarLocks)
        .op("RestoreSavedSelection", engine::ArgKind::None,
            [](GarageManager& g, const engine::Value&) { g.restore(); });
}

}  // namespace game
