/*
 * Checks single panels, their animators and the manager around them on small scenes written as
 * JSON text. Each test loads its own scene, acts on it and mostly steps the runner a counted
 * number of frames, because fades, delays and key presses take effect over frames. Those counts
 * are set against the clip lengths at 60 frames a second, so a changed clip or rate can move a
 * check to the wrong side of a fade. Panel events become observable through marker objects that
 * they switch on.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.hpp"
#include "engine/input/KeyCode.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/ClipAnimation.hpp"
#include "game/menu/panels/UiPanelAnimator.hpp"
#include "game/services/AdOrganizer.hpp"
#include "game/services/PopupAdManager.hpp"
#include "tests/game/menu/panels/PanelFixture.hpp"

namespace panels_test {
namespace {

using engine::SceneObject;

// A marker object that a panel's events switch on, to see whether they were raised.
const char* kMarkers =
    R"({"name": "Opened", "active": false, "rect": {}}, {"name": "Closed", "active": false, "rect": {}})";
// Spliced into a panel's own fields. The targets are paths, so the markers have to be loaded under
// the same Canvas.
const char* kMarkerEvents = R"("OnOpenEvent": [{"target": "Canvas/Opened", "call": "SetActive", "arg": true}],
    "OnCloseEvent": [{"target": "Canvas/Closed", "call": "SetActive", "arg": true}])";

// Relies on find passing over inactive objects: a marker that exists but is still off gives null.
// Nothing switches a marker off again, so true means the event was raised at some time since
// loading.
bool markerOn(const char* name) {
    return SceneObject::find(std::string("Canvas/") + name) != nullptr;
}

TEST_F(PanelTest, CreationClosesAPanelQuietlyOrLeavesItOpenWithoutClosingOthers) {
    loadPanels(std::string(kMarkers) + "," + panel("Plain", kMarkerEvents) + "," +
               panel("Early", R"("openOnAwake": true, )" + std::string(kMarkerEvents)) + "," +
               panel("Late", R"("openOnAwake": true)") + "," + panel("Sleeper", "", false, false));
    // A panel without openOnAwake is switched off by its creation, but this does not count as a
    // close: the Closed marker stays off below.
    EXPECT_FALSE(panelNamed("Plain")->object().activeSelf());
    EXPECT_FALSE(panelNamed("Plain")->isOpen());
    // Both open-on-awake panels stay open: creation closes nobody, plays no clip, raises nothing.
    EXPECT_TRUE(panelNamed("Early")->isOpen());
    EXPECT_TRUE(panelNamed("Late")->isOpen());
    EXPECT_FALSE(panelNamed("Early")->uiAnimators[0]->animation()->isPlaying());
    EXPECT_FALSE(markerOn("Opened"));
    EXPECT_FALSE(markerOn("Closed"));
    // The scene has four panels. Sleeper is inactive in the file, so it is not created yet and
    // joins the list at its first opening, which makes four at the end.
    EXPECT_EQ(manager->panels.size(), 3u);

    // Later openings and closings do raise the events, and the first real opening closes the others.
    manager->JustOpenPanel(panelNamed("Plain"));
    EXPECT_TRUE(markerOn("Opened"));
    EXPECT_FALSE(panelNamed("Late")->isOpen());
    manager->ClosePanel(panelNamed("Plain"));
    EXPECT_TRUE(markerOn("Closed"));

    // A panel inactive in the file is created by its first opening, even when opened directly.
    game::UiPanel* sleeper = panelNamed("Sleeper");
    EXPECT_FALSE(sleeper->awoken());
    // Called on the panel itself, not through the manager, and the manager's list still grows by
    // one.
    sleeper->Open();
    EXPECT_TRUE(sleeper->isOpen());
    EXPECT_TRUE(sleeper->object().activeSelf());
    EXPECT_EQ(manager->panels.size(), 4u);
}

TEST_F(PanelTest, CloseClipsPlayBeforeTheObjectGoesAndReopeningStopsThem) {
    loadPanels(panel("Clipped") + "," + panel("Bare", "", false));
    game::UiPanel* clipped = panelNamed("Clipped");
    game::UiPanel* bare = panelNamed("Bare");

    // Without animators a close deactivates the object before Close returns.
    bare->Open();
    // With no clip to wait for and no delay, not even one frame is needed.
    bare->Close(0);
    EXPECT_FALSE(bare->object().activeSelf());

    clipped->Open();
    EXPECT_FLOAT_EQ(clipped->canvasGroup->alpha(), 0.0f);  // the open clip's first frame: faded out
    // Six frames are 0.1 s, inside the fade; the twelve after that bring it to 0.3 s, when the
    // clip is over.
    runner.step(6);
    EXPECT_GT(clipped->canvasGroup->alpha(), 0.3f);
    EXPECT_LT(clipped->canvasGroup->alpha(), 0.9f);
    runner.step(12);
    EXPECT_FLOAT_EQ(clipped->canvasGroup->alpha(), 1.0f);

    clipped->Close(0);
    // The open state changes at once, while the object stays active for the fade. Code that asks
    // whether a panel is open must not go by its object.
    EXPECT_FALSE(clipped->isOpen());
    runner.step(3);
    EXPECT_TRUE(clipped->object().activeSelf());  // still fading out
    EXPECT_LT(clipped->canvasGroup->alpha(), 1.0f);
    // Opening has to call off the pending deactivation as well as the clip; otherwise the object
    // would go dark during the next thirty frames.
    clipped->Open();  // turns round halfway
    runner.step(30);
    EXPECT_TRUE(clipped->isOpen());
    EXPECT_TRUE(clipped->object().activeSelf());
    EXPECT_FLOAT_EQ(clipped->canvasGroup->alpha(), 1.0f);

    // A delayed close waits in scaled time before its clips and the deactivation.
    engine::Time::setTimeScale(0.5f);
    // Half a second at half speed takes 60 frames. After 55 the wait is still running, so no clip
    // plays and the panel is fully opaque; the 60 frames after that cover the rest of the wait and
    // the close clip.
    clipped->Close(0.5f);
    runner.step(55);  // 0.46 s of scaled time
    EXPECT_FALSE(clipped->uiAnimators[0]->animation()->isPlaying());
    EXPECT_FLOAT_EQ(clipped->canvasGroup->alpha(), 1.0f);
    runner.step(60);
    EXPECT_FALSE(clipped->object().activeSelf());
}

TEST_F(PanelTest, HideOnCloseKeepsTheObjectButTakesItAwayFromThePlayer) {
    loadPanels(panel("Hud", R"("hideOnClose": true)"));
    game::UiPanel* hud = panelNamed("Hud");
    hud->Open();
    runner.step(20);
    hud->Close();
    runner.step(20);
    EXPECT_TRUE(hud->object().activeSelf());
    EXPECT_FALSE(hud->isOpen());
    // Since the object stays active, the canvas group has to do the hiding. Opacity alone would
    // not be enough: an invisible group that blocks raycasts would still catch clicks meant for
    // what is behind it.
    EXPECT_EQ(hud->canvasGroup->alpha(), 0.0f);
    EXPECT_FALSE(hud->canvasGroup->interactable());
    EXPECT_FALSE(hud->canvasGroup->blocksRaycasts());
    hud->Open();
    // No frame has passed since Open, so state and input come back at once and do not wait for the
    // fade in.
    EXPECT_TRUE(hud->isOpen());
    EXPECT_TRUE(hud->canvasGroup->interactable());
    EXPECT_TRUE(hud->canvasGroup->blocksRaycasts());

    // Switched off from outside, the panel counts as closed.
    hud->object().setActive(false);
    // Switching the object on again does not reopen the panel; that takes a call to Open.
    hud->object().setActive(true);
    EXPECT_FALSE(hud->isOpen());
}

TEST_F(PanelTest, LookupsByNameAndRebuildingTheList) {
    loadPanels(panel("Same") + "," + panel("Other") + R"(, {"name": "Nested", "rect": {}, "children": [)" +
               panel("Same") + "]}");
    ASSERT_EQ(manager->panels.size(), 3u);
    game::UiPanel* first = manager->panels[0].get();
    // Two panels carry this name, one of them below Nested. The lookup gives the one that comes
    // first in the list.
    EXPECT_EQ(manager->GetByName("Same"), first);
    EXPECT_EQ(manager->GetByName("Missing"), nullptr);
    EXPECT_TRUE(logged(engine::Log::Level::Info, "No panel found by name : Missing"));

    SceneObject::destroy(&panelNamed("Other")->object());
    // Lets the destruction take effect before the list is rebuilt.
    runner.step();
    manager->FindAllPanels();
    // Creation had listed all three panels. The rebuilt list has lost the destroyed one and also
    // the one below Nested, which leaves the panel directly under the canvas.
    ASSERT_EQ(manager->panels.size(), 1u);
    EXPECT_EQ(manager->panels[0].get(), first);

    // Nested has a panel in a child but none on itself, and the child's is not used in its place.
    manager->OpenPanelFromComponent(&find("Canvas/Nested")->transform());
    EXPECT_TRUE(logged(engine::Log::Level::Info, "No UiPanel attached"));
    manager->OpenPanelFromComponent(&first->object().transform());
    EXPECT_TRUE(first->isOpen());
}

TEST_F(PanelTest, EscapeIsTheBackKeyOnlyWhileTheManagerIsEnabledAndAsksForAnAdAtTheRoot) {
    loadPanels(menuPanels());
    // Ads are allowed from the start, so the counter depends on the back steps alone.
    game::AdOrganizer::canShowAds = true;
    manager->setEnabled(false);
    runner.pressKey(engine::KeyCode::Escape);
    runner.step(3);
    EXPECT_TRUE(manager->panelStack.empty());
    manager->setEnabled(true);
    // The press made while the manager was disabled is not made up for, so the key has to be
    // pressed again.
    runner.pressKey(engine::KeyCode::Escape);
    runner.step(3);
    ASSERT_EQ(manager->panelStack.size(), 1u);
    EXPECT_EQ(manager->panelStack[0]->object().name(), "ExitPanel");
    EXPECT_EQ(game::PopupAdManager::adCounter, 1);
    runner.pressKey(engine::KeyCode::Escape);  // closes the exit panel: no ad
    runner.step(3);
    EXPECT_TRUE(manager->panelStack.empty());
    EXPECT_EQ(game::PopupAdManager::adCounter, 1);
}

TEST_F(PanelTest, WithoutAManagerPanelsStillOpenAndButtonsDoNothing) {
    load(R"({"objects": [{"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}], "children": [)" +
         panel("A") + "," + panel("B") + R"(, {"name": "Button", "rect": {}, "components": [{"type": "Image"},
         {"type": "Button"}, {"type": "UIButtonEvent", "panelsToOpen": ["Canvas/A"]}]}]}]})");
    runner.step();
    EXPECT_TRUE(logged(engine::Log::Level::Error, "One active PanelManager is needed in the scene"));
    find("Canvas/Button")->getComponent<engine::Button>()->press();
    // find does not see inactive objects, so null shows that the panel is still closed after the
    // press.
    EXPECT_FALSE(find("Canvas/A"));
    // Reached through findChild, which also gives inactive children; a lookup by path would fail
    // here.
    auto* a = engine::SceneObject::find("Canvas")->findChild("A")->getComponent<game::UiPanel>();
    auto* b = engine::SceneObject::find("Canvas")->findChild("B")->getComponent<game::UiPanel>();
    a->Open();
    b->Open();  // nobody closes A without a manager
    EXPECT_TRUE(a->isOpen());
    EXPECT_TRUE(b->isOpen());
}

TEST_F(PanelTest, SettingsAreSavedWhenTheSettingsPanelClosesByItsButtonAndWhenTheGameQuits) {
    loadPanels(panel("Settings", R"("OnCloseEvent": [{"target": "Canvas", "component": "PanelManager",
                                                      "call": "SaveSettings"}])",
                     true, true,
                     R"({"name": "Close", "rect": {}, "components": [{"type": "Image"}, {"type": "Button"},
                        {"type": "UIButtonEvent", "panelsToClose": ["Canvas/Settings"]}]})"));
    manager->JustOpenPanel(panelNamed("Settings"));
    runner.step(20);
    // Drops whatever opening may have saved, so the next check sees the close alone.
    forgetSavedSettings();
    find("Canvas/Settings/Close")->getComponent<engine::Button>()->press();
    // Checked without a frame in between: the close event is raised inside the press, not after
    // the close clip.
    EXPECT_TRUE(settingsSaved());
    EXPECT_TRUE(manager->panelStack.empty());

    forgetSavedSettings();
    runner.step();
    // An ordinary frame saves nothing, which ties the save below to the quit.
    EXPECT_FALSE(settingsSaved());
    engine::Application::quit();
    runner.step();
    EXPECT_TRUE(settingsSaved());
}

TEST_F(PanelTest, AnimatorsPlayNamedClipsAndNestedPanelsKeepTheirOwn) {
    loadPanels(
        panel("Outer", "", true, true,
              panel("Inner") + R"(, {"name": "Deco", "rect": {}, "components": [{"type": "UiPanelAnimator",
                        "onOpenClip": {"curves": [{"property": "scale", "keys": [[0, 0], [0.5, 1]]}]}}]})"));
    game::UiPanel* outer = panelNamed("Outer");
    ASSERT_EQ(outer->uiAnimators.size(), 2u);  // its own and Deco's, not Inner's
    auto* deco = find("Canvas/Outer/Deco");
    EXPECT_EQ(deco, nullptr);  // closed with the panel; look below it with inactive objects
    game::UiPanelAnimator* decoAnim = outer->uiAnimators[1].get();
    EXPECT_EQ(&decoAnim->object(), outer->object().findChild("Deco"));
    // The length is the time of the curve's last key, 0.5 s; a clip that is not there gives -1.
    EXPECT_FLOAT_EQ(decoAnim->OpenTimeLenght(), 0.5f);
    EXPECT_FLOAT_EQ(decoAnim->CloseTimeLenght(), -1.0f);
    EXPECT_FALSE(decoAnim->inited());  // created with its object, at the first opening

    manager->JustOpenPanel(outer);
    ASSERT_TRUE(decoAnim->inited());
    EXPECT_TRUE(decoAnim->animation()->isPlaying("open"));  // an unnamed clip is named after its role
    EXPECT_FALSE(decoAnim->animation()->playAutomatically());
    EXPECT_TRUE(decoAnim->isOpened());
    // Forty frames are about 0.67 s, past the 0.5 s clip, so the toggle starts from a finished
    // opening.
    runner.step(40);
    decoAnim->PlayToggle();  // no close clip: nothing plays, but the state flips
    EXPECT_FALSE(decoAnim->isOpened());
    EXPECT_FALSE(decoAnim->isPlaying());
    // Seen from the inner side: Inner holds its own animator and has not taken Deco's.
    EXPECT_EQ(
        panelNamed("Outer")->object().findChild("Inner")->getComponent<game::UiPanel>()->uiAnimators.size(),
        1u);
}

}  // namespace
}  // namespace panels_test
