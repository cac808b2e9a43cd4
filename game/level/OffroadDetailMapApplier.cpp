/*
 * Three operations, callable by name through reflection, each walk the same material list and
 * write to its detail texture slots. Empty handles in the list are skipped, so one unset entry
 * does not stop the rest.
 */
#include "game/level/OffroadDetailMapApplier.hpp"

#include "engine/core/Random.hpp"

namespace game {

void OffroadDetailMapApplier::reflect(engine::TypeBuilder<OffroadDetailMapApplier>& t) {
    t.field("materials", &OffroadDetailMapApplier::materials)
        .field("DiffuseMap", &OffroadDetailMapApplier::DiffuseMap)
        .field("NormalMap", &OffroadDetailMapApplier::NormalMap)
        .op("ApplyDetailMaps", &OffroadDetailMapApplier::ApplyDetailMaps)
        .op("DeleteDetailMaps", &OffroadDetailMapApplier::DeleteDetailMaps)
        .op("RandomizeDetailMaps", &OffroadDetailMapApplier::RandomizeDetailMaps);
}

void OffroadDetailMapApplier::ApplyDetailMaps() {
    for (auto& m : materials) {
        if (!m) continue;
        m->setTexture("_DetailAlbedoMap", DiffuseMap);
        m->setTexture("_DetailNormalMap", NormalMap);
    }
}

void OffroadDetailMapApplier::DeleteDetailMaps() {
    for (auto& m : materials) {
        if (!m) continue;
        m->setTexture("_DetailAlbedoMap", "");
        m->setTexture("_DetailNormalMap", "");
    }
}

void OffroadDetailMapApplier::RandomizeDetailMaps() {
    for (auto& m : materials) {
        if (!m) continue;
        // Drawn inside the loop, so each material gets its own shift. The offset goes to the
        // albedo slot alone; the normal map's offset is not touched here.
        const float x = engine::Random::value();
        const float y = engine::Random::value();
        m->setTextureOffset("_DetailAlbedoMap", {x, y});
    }
}

}  // namespace game
