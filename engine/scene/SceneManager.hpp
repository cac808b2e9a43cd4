#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/FieldCodec.hpp"

namespace engine {

class SceneObject;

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

    // Reading a scene ahead, while the current one has time to spare: the file is read and its objects
    // are built (no hooks run) in small steps by advancePreload(), and a later load of that name adopts
    // them instead of reading the file again. The objects are the same as a plain load would build; a
    // file that is refused gives the same error when the scene is loaded. A preload is dropped when
    // another scene is loaded or preloaded instead.
    static void preloadScene(const std::string& name);
    // Does the next steps of the preload (read, build, then the warm-up jobs one by one) until about
    // `budgetSeconds` are spent, at least one step; true while more remain. The frame loop calls it once
    // a frame, after the frame is shown.
    static bool advancePreload(double budgetSeconds = 0.004);
    // The name of the scene being preloaded; "" when none.
    static const std::string& preloadedSceneName();
    // Work a preloaded scene may need before its first frame (glyphs, textures, shaders), done in later
    // steps of the preload, one job a step. `warmer` is called once the objects are built, with the
    // scene's roots and settings, and appends its jobs; jobs not run when the scene loads are dropped.
    using PreloadWarmer = std::function<void(const std::vector<SceneObject*>& roots, const Json& settings,
                                             std::vector<std::function<void()>>& jobs)>;
    static void addPreloadWarmer(PreloadWarmer warmer);

  private:
    static bool replaceScene(const Json& doc, const std::string& name, const std::string& label);
    static bool adoptScene(const std::vector<SceneObject*>& roots, Json settings, const std::string& name);
    static void dropPreload();
};

}  // namespace engine
