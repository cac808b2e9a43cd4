#pragma once

#include <string>
#include <vector>

#include "engine/render/MaterialAsset.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/TypeRegistry.hpp"

namespace game {

// Sets, clears or shifts the detail textures of a list of materials (textures by recipe name, such as
// "detail/dirt").
class OffroadDetailMapApplier : public engine::Component {
  public:
    void ApplyDetailMaps();
    void DeleteDetailMaps();
    void RandomizeDetailMaps();

    static void reflect(engine::TypeBuilder<OffroadDetailMapApplier>& t);

    std::vector<engine::MaterialHandle> materials;
    std::string DiffuseMap;
    std::string NormalMap;
};

}  // namespace game
