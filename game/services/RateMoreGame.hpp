#pragma once

#include "engine/scene/Component.hpp"
#include "engine/scene/TypeRegistry.hpp"

namespace game {

// The quit dialog's back-key watch: each escape press (the Android back button) asks the SDK bridge for
// the quit dialog. Its two buttons ask the bridge to rate the app and to open the studio's store page.
class RateMoreGame : public engine::Component {
  public:
    void update() override;

    void OnQuit();
    void RateUs();
    void OpenMoreGame();

    static void reflect(engine::TypeBuilder<RateMoreGame>& t);
};

}  // namespace game
