#pragma once

#include <string>

#include "engine/scene/Component.hpp"
#include "engine/scene/TypeRegistry.hpp"

namespace engine {

class SceneObject;

// A notice over every scene, until the player dismisses it, that the saved progress could not be read
// and the game started afresh: a damaged save must not go unnoticed, nor stop the game.
class SaveDamageNotice : public Component {
  public:
    // Shows the notice with `detail` (where the damaged file went); null if it cannot be made.
    static SceneObject* show(const std::string& detail);
    // Shows it once per run when the preference store set a damaged file aside at its load.
    static void showIfSaveWasDamaged();

    void Dismiss();

    static void reflect(TypeBuilder<SaveDamageNotice>& t) { t.op("Dismiss", &SaveDamageNotice::Dismiss); }
};

}  // namespace engine
