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

    // Why the last load was refused ("" after a load that worked).
    static const std::string& lastError();
    // What the player sees when a scene cannot be loaded: scene text for the failed scene's name and the
    // loader's message. Without it (tools, tests) a refused load keeps the previous scene.
    using FailureScreen = std::function<std::string(const std::string& scene, const std::string& error)>;
    static void setFailureScreen(FailureScreen screen);
    // Shows the failure screen for the last refused load; false when there is none or it cannot be shown.
    static bool showFailure(const std::string& scene);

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
