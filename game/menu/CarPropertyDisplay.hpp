#pragma once

#include <array>

#include "engine/scene/Component.hpp"
#include "engine/scene/Handle.hpp"
#include "engine/scene/TypeRegistry.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiImage.hpp"

namespace game {

// The selected truck's power and speed bars (10 segments each, lit white, unlit grey) and its coin
// multiplier text ("2X").
class CarPropertyDisplay : public engine::Component {
  public:
    static constexpr int kSegments = 10;

    void start() override;

    void Display(int p, int s, int c);
    void DisplayPower(int p);
    void DisplaySpeed(int s);

    static void reflect(engine::TypeBuilder<CarPropertyDisplay>& t);

    engine::Handle<engine::Text> coinIncome;
    std::array<engine::Handle<engine::UiImage>, kSegments> power;
    std::array<engine::Handle<engine::UiImage>, kSegments> speed;

  private:
    static void light(std::array<engine::Handle<engine::UiImage>, kSegments>& bar, int lit);
};

}  // namespace game
