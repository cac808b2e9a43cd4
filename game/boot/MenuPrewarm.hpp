#pragma once

#include <functional>

namespace engine {
class RenderSystem;
}

namespace game {

// Readies the menu's first frame while the start-up screen shows, on the menu read ahead (see
// SceneManager::preloadScene): the texts that frame shows are laid out, so their glyphs are made, and
// its meshes, the truck the garage shows and the sky are drawn once unseen, so their meshes, textures
// and shaders are made. Only what that frame makes is made, so nothing is spent that the menu would
// not spend.
class MenuPrewarm {
  public:
    // Adds the warm-ups to every scene read ahead; `renderer` gives the render system to draw with, or
    // null (headless: the texts only).
    static void install(std::function<engine::RenderSystem*()> renderer);
};

}  // namespace game
