#pragma once

#include "engine/scene/Component.hpp"
#include "engine/scene/Handle.hpp"
#include "engine/scene/TypeRegistry.hpp"

namespace game {

// The quit dialog: rate the app, the studio's store page, or quit. One per run, kept across scene loads;
// a later one removes its object at creation. Instance() neither searches nor creates: null until the
// first one was created.
class QuitGameNormal : public engine::Component {
  public:
    void awake() override;
    void start() override;

    static QuitGameNormal* Instance() { return _instance.get(); }

    void ShowUI();
    void UnShowUI();
    void RateApp();
    void MoreGame();
    void QuitGame();

    engine::Handle<engine::SceneObject> quitgameObj;

    static void reflect(engine::TypeBuilder<QuitGameNormal>& t);

  private:
    bool duplicate_ = false;
    inline static engine::Handle<QuitGameNormal> _instance;
};

}  // namespace game
