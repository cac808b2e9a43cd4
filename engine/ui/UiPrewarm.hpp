#pragma once

#include <functional>
#include <vector>

namespace engine {

class SceneObject;

// Interface work a scene read ahead (see SceneManager::preloadScene) needs for its first frame, done
// while the screen before it shows: laying out its texts makes the glyph atlases of their sizes, which
// is the bulk of a menu's first frame on a slow machine.
class UiPrewarm {
  public:
    // Objects that the scene's own creation hooks will hide before its first frame (a closed panel,
    // say): the data alone does not tell.
    using HiddenAtStart = std::function<bool(const SceneObject&)>;

    // Fits the scene's root canvases to the screen as the first frame will, and adds one job per text
    // that frame draws (its object and the ones above it active and not hidden at start, the component
    // enabled, not faded out) that lays it out at its size there. Only those: every glyph atlas made
    // stays for the run. A text destroyed before its job runs is skipped.
    static void addTextJobs(const std::vector<SceneObject*>& roots, int screenWidth, int screenHeight,
                            const HiddenAtStart& hiddenAtStart, std::vector<std::function<void()>>& jobs);
};

}  // namespace engine
