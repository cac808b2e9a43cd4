/*
 * Recomputes the canvas's match setting at awake and on every update, so a resized window is
 * followed without any event.
 */
#include "game/menu/MenuCanvasFit.hpp"

#include "engine/core/Log.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/UiSystem.hpp"

namespace game {

void MenuCanvasFit::awake() {
    if (!getComponent<engine::Canvas>())
        engine::Log::warning("MenuCanvasFit on '" + object().path() + "' has no canvas beside it");
    fit();
}

void MenuCanvasFit::update() {
    fit();
}

void MenuCanvasFit::fit() {
    engine::Canvas* canvas = getComponent<engine::Canvas>();
    if (!canvas) return;
    const auto& ui = engine::UiSystem::instance();
    // A screen without a size would otherwise lead to a division by zero.
    if (ui.screenWidth() <= 0 || ui.screenHeight() <= 0) return;
    const engine::Vector2 reference = canvas->referenceResolution();
    const float screenAspect = float(ui.screenWidth()) / float(ui.screenHeight());
    // With a 16:9 reference, a 4:3 window is narrower and gets 0, a 21:9 window gets 1.
    const float match = screenAspect < reference.x / reference.y ? 0.0f : 1.0f;
    if (canvas->matchWidthOrHeight() != match) canvas->setMatchWidthOrHeight(match);
}

void MenuCanvasFit::reflect(engine::TypeBuilder<MenuCanvasFit>&) {}

}  // namespace game
