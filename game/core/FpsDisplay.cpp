/*
 * Sums one rate per frame and, when the interval runs out, shows the sum divided by the frame
 * count and starts over.
 */
#include "game/core/FpsDisplay.hpp"

#include "engine/core/Time.hpp"
#include "game/core/FrameRateText.hpp"

namespace game {

void FpsDisplay::start() {
    timeleft = updateInterval;
    label = engine::Handle<engine::Text>(getComponent<engine::Text>());
}

void FpsDisplay::update() {
    if (!label) return;
    const float dt = engine::Time::deltaTime();
    timeleft -= dt;
    // At time scale 0.5, a scaled frame time of 0.01 s adds 50, the real rate.
    accum += engine::Time::timeScale() / dt;
    frames += 1.0f;
    if (timeleft <= 0.0f) {
        label->setText("FrameRate = " + frameRateText(accum / frames));
        accum = 0.0f;
        frames = 0.0f;
        timeleft = updateInterval;
    }
}

void FpsDisplay::reflect(engine::TypeBuilder<FpsDisplay>& t) {
    t.field("updateInterval", &FpsDisplay::updateInterval);
}

}  // namespace game
