/*
 * Leaves at most one listed camera object active by switching all of them off and then one on.
 * start puts the main camera it finds in slot 0, and NextCamera moves the index and goes through
 * SelectCamera.
 */
#include "game/level/CameraSwitch.hpp"

#include "engine/core/Log.hpp"

namespace game {

void CameraSwitch::reflect(engine::TypeBuilder<CameraSwitch>& t) {
    t.field("mainCamera", &CameraSwitch::mainCamera)
        .field("cameras", &CameraSwitch::cameras)
        .field("currentCamera", &CameraSwitch::currentCamera)
        .op("NextCamera", &CameraSwitch::NextCamera)
        .op("SelectCamera", &CameraSwitch::SelectCamera);
}

void CameraSwitch::start() {
    mainCamera = engine::Handle<engine::SceneObject>(engine::SceneObject::find("Main Camera"));
    if (cameras.empty()) cameras.emplace_back();
    cameras[0] = mainCamera;
}

void CameraSwitch::NextCamera() {
    // With three cameras the index runs 0, 1, 2, 0; an empty list gives 0, which SelectCamera then
    // rejects.
    if (currentCamera < static_cast<int>(cameras.size()) - 1)
        ++currentCamera;
    else
        currentCamera = 0;
    SelectCamera(currentCamera);
}

void CameraSwitch::SelectCamera(int index) {
    if (index < 0 || index >= static_cast<int>(cameras.size())) {
        engine::Log::error("CameraSwitch on '" + object().path() + "': no camera " + std::to_string(index));
        return;
    }
    // Off first and on afterwards, so a camera listed twice still ends up active.
    for (auto& c : cameras)
        if (c) c->setActive(false);
    if (cameras[static_cast<std::size_t>(index)]) cameras[static_cast<std::size_t>(index)]->setActive(true);
}

}  // namespace game
