/*
 * Walks scene trees that have not been adopted yet, gathers handles to the texts that would show,
 * and queues one layout job for each. The walk and the canvas fitting happen at once; the layouts
 * wait until the caller runs the jobs.
 */
#include "engine/ui/UiPrewarm.hpp"

#include "engine/scene/Handle.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiDrawContext.hpp"

namespace engine {

namespace {
// The texts the interface's walk would reach: as UiSystem draws, but on objects not adopted yet. Root
// canvases are fitted on the way, as the first frame fits them.
void findTexts(SceneObject& o, float alpha, int width, int height, const UiPrewarm::HiddenAtStart& hidden,
               std::vector<Handle<Text>>& out) {
    if (!o.activeSelf() || (hidden && hidden(o))) return;
    for (auto* canvas : o.getComponents<Canvas>())
        if (canvas->enabled()) canvas->fitToScreen(width, height);
    // Groups multiply on the way down: an inherited 0.5 and a group of 0.4 give 0.2. A group that
    // ignores its parents puts its own 0.4 in place of the product.
    for (auto* g : o.getComponents<CanvasGroup>()) {
        if (!g->enabled()) continue;
        alpha = g->ignoreParentGroups() ? g->alpha() : alpha * g->alpha();
    }
    if (alpha <= 0.0f) return;
    for (auto* t : o.getComponents<Text>())
        if (t->enabled() && !t->text().empty() && t->color().a > 0.0f) out.emplace_back(t);
    for (auto* c : o.children())
        findTexts(*c, alpha, width, height, hidden, out);
}
}  // namespace

void UiPrewarm::addTextJobs(const std::vector<SceneObject*>& roots, int screenWidth, int screenHeight,
                            const HiddenAtStart& hiddenAtStart, std::vector<std::function<void()>>& jobs) {
    if (screenWidth <= 0 || screenHeight <= 0) return;
    std::vector<Handle<Text>> texts;
    for (SceneObject* root : roots)
        findTexts(*root, 1.0f, screenWidth, screenHeight, hiddenAtStart, texts);
    for (const Handle<Text>& text : texts) {
        // Handle and sizes are captured by value, because the local list is gone when the job
        // runs.
        jobs.push_back([text, screenWidth, screenHeight] {
            if (Text* t = text.get()) t->layout(UiDrawContext{screenWidth, screenHeight, 1.0f, std::nullopt});
        });
    }
}

}  // namespace engine
