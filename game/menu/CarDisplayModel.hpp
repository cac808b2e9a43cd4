#pragma once

#include <optional>
#include <string>

#include "engine/scene/Component.hpp"
#include "engine/scene/FieldCodec.hpp"
#include "engine/scene/TypeRegistry.hpp"

namespace game {

// Builds, under its own object, a still copy of a truck template that keeps only what is drawn (the
// meshes and their placement): no body, wheels, controls, sound or pickups, so a garage model never drives,
// sounds or collects. The copy follows the template, so the garage always shows the truck that is driven.
class CarDisplayModel : public engine::Component {
  public:
    void awake() override;

    // The truck template's object as the copy is built from it: placement and meshes only. Nothing,
    // with the reason logged, for an unknown template.
    static std::optional<engine::Json> displayObject(const std::string& prefab);

    static void reflect(engine::TypeBuilder<CarDisplayModel>& t);

    std::string prefab;  // a truck template, "cars/car0"
};

}  // namespace game
