/*
 * Colours two bars of images by a count and writes the multiplier text; unset image or text
 * handles are skipped.
 */
#include "game/menu/CarPropertyDisplay.hpp"

#include <string>

#include "engine/math/Color.hpp"

namespace game {

void CarPropertyDisplay::start() {
    // Sets both bars to 4 as a starting look, so values shown before start runs are overwritten.
    DisplayPower(4);
    DisplaySpeed(4);
}

// With lit 4, images 0 to 3 turn white and 4 to 9 grey. Zero or less greys the whole bar, and 10
// or more lights it all.
void CarPropertyDisplay::light(std::array<engine::Handle<engine::UiImage>, kSegments>& bar, int lit) {
    const engine::Color on(1.0f, 1.0f, 1.0f, 1.0f);
    const engine::Color off(0.57f, 0.57f, 0.57f, 1.0f);
    for (int i = 0; i < kSegments; ++i)
        if (bar[i]) bar[i]->setColor(i < lit ? on : off);
}

void CarPropertyDisplay::DisplayPower(int p) {
    light(power, p);
}

void CarPropertyDisplay::DisplaySpeed(int s) {
    light(speed, s);
}

void CarPropertyDisplay::Display(int p, int s, int c) {
    DisplayPower(p);
    DisplaySpeed(s);
    if (coinIncome) coinIncome->setText(std::to_string(c) + "X");
}

void CarPropertyDisplay::reflect(engine::TypeBuilder<CarPropertyDisplay>& t) {
    t.field("coinIncome", &CarPropertyDisplay::coinIncome)
        .field("power", &CarPropertyDisplay::power)
        .field("speed", &CarPropertyDisplay::speed)
        .op("DisplayPower", &CarPropertyDisplay::DisplayPower)
        .op("DisplaySpeed", &CarPropertyDisplay::DisplaySpeed);
}

}  // namespace game
