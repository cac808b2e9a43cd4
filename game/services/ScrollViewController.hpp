#pragma once

#include "engine/scene/Component.hpp"
#include "engine/scene/Handle.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/TypeRegistry.hpp"
#include "engine/ui/UiImage.hpp"

namespace game {

// A simpler carousel over the same three-page strip: smooth slides on a 10-second cycle of scaled time,
// black and white dots. It shows no app information but writes the page index that UISdkInterstitial
// uses for its page information and store link.
class ScrollViewController : public engine::Component {
  public:
    void start() override;
    void update() override;

    engine::Handle<engine::Transform> content;
    float distance = 0.0f;
    float time = 0.0f;  // scaled seconds in the current cycle
    engine::Handle<engine::UiImage> dot1, dot2, dot3;

    static void reflect(engine::TypeBuilder<ScrollViewController>& t);

  private:
    void setDots(int current);
    float bounceFri = 0.0f;  // the smoothing's velocity, kept between frames
};

}  // namespace game
