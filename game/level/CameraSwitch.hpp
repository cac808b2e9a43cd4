#pragma once

#include <vector>

#include "engine/scene/Component.hpp"
#include "engine/scene/Handle.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/scene/TypeRegistry.hpp"

namespace game {

// Turns one of a list of cameras on and the others off; element 0 is always the scene's "Main Camera".
class CameraSwitch : public engine::Component {
  public:
    void start() override;

    void NextCamera();
    void SelectCamera(int index);

    static void reflect(engine::TypeBuilder<CameraSwitch>& t);

    engine::Handle<engine::SceneObject> mainCamera;
    std::vector<engine::Handle<engine::SceneObject>> cameras;
    int currentCamera = 0;
};

}  // namespace game
