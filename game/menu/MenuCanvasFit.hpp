#pragma once

#include "engine/scene/Component.hpp"
#include "engine/scene/TypeRegistry.hpp"

namespace game {

// Keeps the whole reference layout on screen whatever the window's shape: the canvas beside it matches
// the screen's width when the window is narrower than the reference resolution, else its height. Wider
// or taller windows then only add room at the edges; nothing is cut off or pushed over something else.
class MenuCanvasFit : public engine::Component {
  public:
    void awake() override;
    void update() override;

    static void reflect(engine::TypeBuilder<MenuCanvasFit>& t);

  private:
    void fit();
};

}  // namespace game
