#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/scene/FieldCodec.hpp"

namespace engine {

// Scenes by name: assets/scenes/<name>.json. A load takes effect at the end of the frame: the scene's
// objects are destroyed (kept ones survive) and the new scene's objects are created.
class SceneManager {
public:
    static void loadScene(const std::string& name);
    static const std::string& activeSceneName();
    static bool loadPending();

    // Loads now, outside the frame (start-up, tests, tools). False, with one error logged, when the
    // file is refused; the previous scene then stays.
    static bool loadSceneNow(const std::string& name);
    static bool loadSceneFromText(const std::string& json, const std::string& name);

    // The scene file's "settings" object (sky, fog, light and the like).
    static const Json& settings();

    // Called by the frame loop at the end of a frame.
    static void applyPendingLoad();
    // Called after each scene load with the new scene's name.
    static void addLoadedListener(std::function<void(const std::string&)> listener);
    static void reset();

private:
    static bool replaceScene(const Json& doc, const std::string& name, const std::string& label);
};

}  // namespace engine
