#include "game/core/FPSDisplay.hpp"

#include "engine/core/Time.hpp"
#include "game/core/FrameRateText.hpp"

namespace game {

void FPSDisplay::start() {
    timeleft = updateInterval;
}

void FPSDisplay::update() {
    const float dt = engine::Time::deltaTime();
    timeleft -= dt;
    // The scaled frame time over the time scale is the real frame time.
    accum += engine::Time::timeScale() / dt;
    ++frames;
    if (timeleft <= 0.0f) {
        if (fpsText) fpsText->setText(frameRateText(accum / static_cast<float>(frames)));
        accum = 0.0f;
        frames = 0;
        timeleft = updateInterval;
    }
}

void FPSDisplay::reflect(engine::TypeBuilder<FPSDisplay>& t) {
    t.field("updateInterval", &FPSDisplay::updateInterval).field("fpsText", &FPSDisplay::fpsText);
}

}  // namespace game
