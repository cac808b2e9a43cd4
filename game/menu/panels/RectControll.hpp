#pragma once

#include "engine/scene/Component.hpp"
#include "engine/scene/Handle.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/scene/TypeRegistry.hpp"

namespace game {

// Moves its interface element along one axis at a time (anchored position, canvas units), for controls
// bound in the scene.
class RectControll : public engine::Component {
  public:
    void awake() override;

    void SetX(float x);
    void SetY(float y);

    static void reflect(engine::TypeBuilder<RectControll>& t);

  private:
    engine::RectTransform* element();

    engine::Handle<engine::RectTransform> rect;
};

}  // namespace game
