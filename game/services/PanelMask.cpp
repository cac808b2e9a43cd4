/*
 * Keeps the mask active while at least one of three panels is active. Polling on each update
 * catches panels switched elsewhere, and an unset panel counts as closed.
 */
#include "game/services/PanelMask.hpp"

namespace game {

void PanelMask::reflect(engine::TypeBuilder<PanelMask>& t) {
    t.field("popad", &PanelMask::popad)
        .field("moreGame", &PanelMask::moreGame)
        .field("quitGame", &PanelMask::quitGame)
        .field("mask", &PanelMask::mask);
}

void PanelMask::update() {
    const bool open = (popad && popad->activeSelf()) || (moreGame && moreGame->activeSelf()) ||
                      (quitGame && quitGame->activeSelf());
    if (mask) mask->setActive(open);
}

}  // namespace game
