/*
 * Plays through the garage by clicks and compares three views of the same state: what the panel
 * shows, what Globals holds and what the store has saved. A test that needs certain owned trucks
 * or a certain selection writes them to the store first and opens the menu afterwards, because the
 * menu takes its state from there when it opens. A truck that is merely looked at changes Globals
 * but not the saved choice, and several tests turn on that difference.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/input/KeyCode.hpp"
#include "engine/ui/Toggle.hpp"
#include "game/menu/CarProperty.hpp"
#include "game/save/SaveConstants.hpp"
#include "game/save/SaveHelper.hpp"
#include "game/save/SaveManager.hpp"
#include "tests/game/menu/MenuFixture.hpp"

using game::Globals;

namespace {

class Garage : public game::testing::MenuFixture {
  protected:
    void openGarage() {
        openMenu();
        click("MainMenu/Play");
        // A fatal check leaves this helper alone; the test that called it runs on.
        ASSERT_TRUE(isOpen("GaragePanel"));
    }
    game::CarProperty& truck(int i) const { return *garage().carProperties[i]; }
    bool lockShown(int i) const {
        return object("GaragePanel/Trucks/Truck" + std::to_string(i) + "/Lock")->activeSelf();
    }
    bool modelShown(int i) const { return truck(i).model->activeSelf(); }
    bool nextOn() const { return object("GaragePanel/Next")->getComponent<engine::Button>()->interactable(); }
    bool lockedPanel() const { return object("GaragePanel/CarLocked")->activeSelf(); }
    // The default of -1 tells an empty store apart from a saved truck 0.
    int savedCar() const { return game::SaveHelper::LoadInt(game::SaveConstants::selectedCar, -1); }
    // Counts the sources that sound at this moment, so it has to be read soon after the click.
    // Empty slots in the list are passed over.
    int buys() const {
        int n = 0;
        for (auto& s : audio().buySourceList)
            n += s && s->isPlaying();
        return n;
    }
};

TEST_F(Garage, OpensOnTheSavedTruckWithItsStatsAndLocks) {
    Globals::availableCars = {true, false, true, false, false};
    game::SaveManager::SaveCars();
    game::SaveHelper::SaveInt(game::SaveConstants::selectedCar, 2);
    openMenu();
    EXPECT_TRUE(modelShown(2)) << "the menu already shows the selected truck";
    for (int i : {0, 1, 3, 4})
        EXPECT_FALSE(modelShown(i));
    EXPECT_EQ(Globals::coinMultiplier, truck(2).coinIncome);
    click("MainMenu/Play");
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(lockShown(i), i == 1 || i == 3 || i == 4) << i;
    EXPECT_TRUE(object("GaragePanel/Trucks/Truck2")->getComponent<engine::Toggle>()->isOn());
    // The price is filled in even for an owned truck, while the panel that holds it stays hidden.
    EXPECT_EQ(text("GaragePanel/CarLocked/Price"), std::to_string(truck(2).price));
    EXPECT_EQ(text("GaragePanel/CarProperties/Bars/Income/Value"), std::to_string(truck(2).coinIncome) + "X");
    EXPECT_FALSE(lockedPanel());
    EXPECT_TRUE(nextOn());
}

TEST_F(Garage, ArrowsStepThroughTheFirstThreeTrucksFromTheStartPosition) {
    game::SaveHelper::SaveInt(game::SaveConstants::selectedCar, 0);
    Globals::availableCars = {true, true, false, false, false};
    game::SaveManager::SaveCars();
    game::SaveHelper::SaveInt(game::SaveConstants::selectedCar, 1);
    openGarage();
    ASSERT_EQ(Globals::selectedCar, 1);
    // The arrows count from position 0 and not from the selected truck 1, so the first Right lands
    // on 1 again. The third Right wraps from 2 to 0 and the first Left from 0 to 2; trucks 3 and 4
    // are never reached.
    const char* steps[] = {"Right", "Right", "Right", "Left", "Left", "Left", "Left"};
    const int selected[] = {1, 2, 0, 2, 1, 0, 2};
    for (int k = 0; k < 7; ++k) {
        click(std::string("GaragePanel/") + steps[k], 0.1f);
        EXPECT_EQ(Globals::selectedCar, selected[k]) << "step " << k;
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(modelShown(i), i == selected[k]) << "step " << k << " model " << i;
    }
}

TEST_F(Garage, BuyingTakesTheExactPriceAndTooFewCoinsOnlyOpenTheNotice) {
    openGarage();
    click("GaragePanel/Trucks/Truck1");
    const int price = truck(1).price;
    ASSERT_GT(price, 0);
    EXPECT_TRUE(lockedPanel());
    EXPECT_FALSE(nextOn());
    EXPECT_EQ(Globals::coinMultiplier, truck(1).coinIncome) << "a truck only looked at sets the multiplier";
    EXPECT_EQ(savedCar(), 0) << "the store keeps the last owned truck";

    // One coin short is the tightest case that must still be refused, and the single coin added
    // later makes the balance exactly the price.
    game::SaveManager::AddCoins(price - 1);
    click("GaragePanel/CarLocked/Buy");
    EXPECT_TRUE(isOpen("NotEnoughCoinsPanel"));
    EXPECT_FALSE(Globals::availableCars[1]);
    EXPECT_EQ(Globals::totalCoins, price - 1);
    EXPECT_EQ(buys(), 0);
    click("NotEnoughCoinsPanel/Box/Ok");
    EXPECT_FALSE(isOpen("NotEnoughCoinsPanel"));
    EXPECT_TRUE(isOpen("GaragePanel"));

    game::SaveManager::AddCoins(1);
    // A short wait, so that the purchase sound is still playing when it is counted.
    click("GaragePanel/CarLocked/Buy", 0.05f);
    EXPECT_EQ(buys(), 1);
    EXPECT_TRUE(Globals::availableCars[1]);
    EXPECT_EQ(Globals::totalCoins, 0);
    EXPECT_EQ(game::SaveHelper::LoadInt(game::SaveConstants::totalCoins, -1), 0);
    EXPECT_EQ(text("TopBar/Coins"), "0");
    EXPECT_FALSE(lockShown(1));
    EXPECT_FALSE(lockedPanel());
    EXPECT_TRUE(nextOn());
    EXPECT_EQ(savedCar(), 1);
    // Loading overwrites the flags in memory with the stored ones, so the next check reads what
    // the purchase saved.
    game::SaveManager::LoadCars();
    EXPECT_TRUE(Globals::availableCars[1]) << "the owned flags are saved";

    // An owned truck is not sold again.
    game::SaveManager::AddCoins(50000);
    // Called directly because the panel with the buy button is hidden for an owned truck.
    garage().BuyCarPressed();
    EXPECT_EQ(Globals::totalCoins, 50000);
}

TEST_F(Garage, LeavingWithATruckOnlyLookedAtPutsBackTheSavedOne) {
    Globals::availableCars = {true, false, true, false, false};
    game::SaveManager::SaveCars();
    game::SaveHelper::SaveInt(game::SaveConstants::selectedCar, 2);
    openGarage();
    const int income = truck(2).coinIncome;
    click("GaragePanel/Trucks/Truck4");
    // Makes sure the look at the locked truck really changed the selection; otherwise the return
    // to 2 would prove nothing.
    ASSERT_EQ(Globals::selectedCar, 4);
    press(engine::KeyCode::Escape);
    EXPECT_TRUE(isOpen("MainMenu"));
    EXPECT_EQ(Globals::selectedCar, 2);
    EXPECT_EQ(Globals::coinMultiplier, income);
    EXPECT_TRUE(modelShown(2));
    EXPECT_FALSE(modelShown(4));

    // Play straight after a look at a locked truck (a binding that skips the garage's close).
    click("MainMenu/Play");
    click("GaragePanel/Trucks/Truck3");
    ASSERT_EQ(Globals::selectedCar, 3);
    menu().PlayPressed();
    EXPECT_EQ(Globals::selectedCar, 2);
    EXPECT_EQ(Globals::coinMultiplier, income);
}

TEST_F(Garage, ASavedTruckThatIsUnknownOrNotOwnedFallsBackToTheFirst) {
    // 7 lies past the five trucks, -2 lies below the first, and 3 is a valid index whose owned
    // flag is false.
    for (int saved : {7, -2, 3}) {
        SCOPED_TRACE("saved truck " + std::to_string(saved));
        // The log is emptied for each value, so a warning from the round before cannot satisfy the
        // check at the end.
        engine::Log::clear();
        Globals::availableCars = {true, true, false, false, false};
        game::SaveManager::SaveCars();
        game::SaveHelper::SaveInt(game::SaveConstants::selectedCar, saved);
        openMenu();
        EXPECT_EQ(Globals::selectedCar, 0);
        EXPECT_TRUE(modelShown(0));
        EXPECT_EQ(Globals::coinMultiplier, truck(0).coinIncome);
        // The store refuses an index out of range itself; the garage refuses a truck not owned.
        EXPECT_TRUE(
            logged(engine::Log::Level::Warning, saved == 3 ? "truck 0 is selected" : "selected truck"));
    }
}

}  // namespace
