#pragma once

#include <vector>

#include "engine/scene/Component.hpp"
#include "engine/scene/Handle.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/scene/TypeRegistry.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"

namespace game {

// The track list: one toggle entry per level (with a ToggleEventTrigger carrying the level's data),
// locks and stars from Globals::levelStars, the selection of the last open level, the stats box and the
// scroll to the selection. Publishes the levels' values in Globals::levelToggleTriggers.
class LevelManager : public engine::Component {
  public:
    void start() override;

    void InitTrackLocks();
    void SelectTrack(int index);
    void UpdateLevelStats(int index);
    void BuyTrackYesPressed() {}

    static void reflect(engine::TypeBuilder<LevelManager>& t);

    engine::Handle<engine::SceneObject> statsMain;
    engine::Handle<engine::Text> statsMainStars3Text;
    engine::Handle<engine::Text> statsMainStars2Text;
    engine::Handle<engine::Text> statsMainStars1Text;
    engine::Handle<engine::Text> statsMainYourBestText;
    engine::Handle<engine::RectTransform> levelScrollContent;
    std::vector<engine::Handle<engine::SceneObject>> levelList;
    std::vector<engine::Handle<engine::Toggle>> levelToggles;
    engine::Handle<engine::Button> nextButton;

  private:
    int entryCount() const;
    void setToggle(int index, bool on);
    void moveStatsTo(int index, bool keepWorld);
};

}  // namespace game
