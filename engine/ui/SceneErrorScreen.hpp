#pragma once

#include <string>

#include "engine/scene/Component.hpp"
#include "engine/scene/TypeRegistry.hpp"

namespace engine {

// The screen shown in place of a scene that could not be loaded: what failed (the file and the loader's
// message), a way on to the menu where there is one, and a way out.
class SceneErrorScreen : public Component {
  public:
    // The whole error scene as scene text; made here, so it cannot itself fail to load. `menuScene` empty:
    // no menu button (the menu is what failed).
    static std::string sceneText(const std::string& failedScene, const std::string& message,
                                 const std::string& menuScene);

    std::string menuScene;

    void OpenMenu();
    void Quit();

    static void reflect(TypeBuilder<SceneErrorScreen>& t) {
        t.field("menuScene", &SceneErrorScreen::menuScene)
            .op("OpenMenu", &SceneErrorScreen::OpenMenu)
            .op("Quit", &SceneErrorScreen::Quit);
    }
};

}  // namespace engine
