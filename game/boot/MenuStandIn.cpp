#include "game/boot/MenuStandIn.hpp"

#include <string>

#include "game/boot/Globals.hpp"
#include "game/core/AudioManager.hpp"

namespace game {

void MenuStandIn::start() {
    AudioManager* audio = SingletonComponent<AudioManager>::Instance();
    // Started again only when it stopped, so that the music from start-up runs on without a jump.
    if (!audio->menuMusicSource || !audio->menuMusicSource->isPlaying()) audio->PlayMenuMusic();
    audio->UpperMenuMusic();
    if (totalCoins) totalCoins->setText(std::to_string(Globals::totalCoins));
}

void MenuStandIn::reflect(engine::TypeBuilder<MenuStandIn>& t) {
    t.field("totalCoins", &MenuStandIn::totalCoins);
}

}  // namespace game
