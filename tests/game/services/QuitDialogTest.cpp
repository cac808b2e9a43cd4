/*
 * Follows the back key to the quit dialog and from the dialog's buttons to their effects.
 * RateMoreGame hears the key and goes through the TamriSdk bridge to QuitGameNormal, which shows
 * the dialog; without a bridge the chain ends in a warning. The last test is about PanelMask,
 * which keeps a mask shown while one of three panels is switched on. Key presses and flag changes
 * take effect only when the runner steps.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/KeyCode.hpp"
#include "engine/scene/World.hpp"
#include "game/services/QuitGameNormal.hpp"
#include "game/services/RateMoreGame.hpp"
#include "game/services/ServiceSettings.hpp"
#include "tests/game/services/ScriptedSdk.hpp"
#include "tests/game/services/ServicesFixture.hpp"

namespace game::testing {
namespace {

// A bare object without surrounding brackets, so that tests can join it to others with commas. The
// dialog starts inactive, and its path begins at the root's name.
const char* kQuit =
    R"({"name": "Quit", "components": [{"type": "QuitGameNormal", "quitgameObj": "Quit/Dialog"}],
    "children": [{"name": "Dialog", "active": false}]})";

class QuitDialog : public ServicesTest {
  protected:
    engine::SceneObject* dialog() {
        // The Quit object is kept across scene loads. back() takes the root that was kept last, so
        // no object kept after Quit may be added to these scenes.
        return engine::World::current().persistentRoots().back()->findChild("Dialog");
    }
};

TEST_F(QuitDialog, TheBackKeyOpensTheDialogOncePerPressAndItsButtonsReachTheBridge) {
    OpenedUrls urls;
    load(objects(std::string(R"({"name": "Sdk", "components": [{"type": "TamriSdk"}]},)") + kQuit + "," +
                 R"({"name": "Back", "components": [{"type": "RateMoreGame"}]})"));
    runner.step();
    QuitGameNormal* quit = QuitGameNormal::Instance();
    ASSERT_NE(quit, nullptr);
    ASSERT_FALSE(dialog()->activeSelf());

    // The key stays down for 60 frames in all. The dialog is closed halfway through, so a handler
    // that reacted to the key being down, rather than going down, would open it again.
    runner.holdKey(engine::KeyCode::Escape);
    runner.step(30);
    EXPECT_TRUE(dialog()->activeSelf());
    quit->UnShowUI();
    runner.step(30);
    EXPECT_FALSE(dialog()->activeSelf()) << "holding the key does not repeat";
    // The key has to come up first, since only a change from up to down counts as a new press.
    runner.releaseKey(engine::KeyCode::Escape);
    runner.pressKey(engine::KeyCode::Escape);
    runner.step();
    EXPECT_TRUE(dialog()->activeSelf());
    runner.pressKey(engine::KeyCode::Escape);
    runner.step();
    EXPECT_TRUE(dialog()->activeSelf()) << "a press while shown leaves it shown";

    quit->MoreGame();
    EXPECT_EQ(urls.last(),
              std::string(ServiceSettings::kStoreDeveloperUrl) + ServiceSettings::kDeveloperName);
    quit->RateApp();  // not Android: nothing to open
    EXPECT_EQ(urls.commands.size(), 1u);
    quit->QuitGame();
    // Quitting is only recorded as a request here, so the test can go on and read it.
    EXPECT_TRUE(engine::Application::quitRequested());
}

TEST_F(QuitDialog, ASecondDialogIsRemovedAndTheFirstKeepsItsState) {
    load(objects(kQuit), "first");
    runner.step();
    QuitGameNormal* first = QuitGameNormal::Instance();
    // The dialog is opened before the second load. The newcomer's own dialog starts inactive, so
    // finding it shown afterwards means the first one was neither replaced nor reset.
    first->ShowUI();
    load(objects(kQuit), "second");
    runner.step();
    EXPECT_EQ(QuitGameNormal::Instance(), first);
    EXPECT_EQ(engine::World::current().findAllOfType<QuitGameNormal>().size(), 1u);
    EXPECT_TRUE(dialog()->activeSelf());
}

TEST_F(QuitDialog, WithoutABridgeEveryCallerLogsOnceAndGoesOn) {
    load(objects(std::string(kQuit) + "," + R"({"name": "Back", "components": [{"type": "RateMoreGame"}]})"));
    runner.step();
    runner.pressKey(engine::KeyCode::Escape);
    runner.step();
    auto* back = find("Back")->getComponent<RateMoreGame>();
    back->RateUs();
    back->OpenMoreGame();
    QuitGameNormal::Instance()->MoreGame();
    // The key press accounts for the OnQuit message, and the three direct calls for the others.
    for (const char* op : {"RateMoreGame.OnQuit", "RateMoreGame.RateUs", "RateMoreGame.OpenMoreGame",
                           "QuitGameNormal.MoreGame"})
        EXPECT_TRUE(logged(engine::Log::Level::Warning, std::string(op) + ": there is no TamriSdk")) << op;
    // QuitGameNormal is present in this scene, but the key reaches it only through the bridge.
    EXPECT_FALSE(dialog()->activeSelf());
}

TEST_F(QuitDialog, TheMaskFollowsThePanelsOwnActiveFlags) {
    load(objects(R"({"name": "Promo", "components": [{"type": "PanelMask", "popad": "Promo/Pop",
        "moreGame": "Promo/More", "quitGame": "Promo/Hidden/Quit", "mask": "Promo/Mask"}],
      "children": [{"name": "Mask"}, {"name": "Pop", "active": false}, {"name": "More", "active": false},
                   {"name": "Hidden", "active": false, "children": [{"name": "Quit", "active": false}]}]})"));
    engine::SceneObject* promo = find("Promo");
    runner.step();
    EXPECT_FALSE(promo->findChild("Mask")->activeSelf());
    // Hidden stays inactive, so Quit is not visible in the scene even now. A mask that looked at
    // the state inherited from the parents would stay off.
    promo->findChild("Hidden/Quit")->setActive(true);
    runner.step();
    EXPECT_TRUE(promo->findChild("Mask")->activeSelf()) << "its own flag counts, not its parent's";
    promo->findChild("Hidden/Quit")->setActive(false);
    // One panel goes off and another comes on between two steps, so the mask has to look at all of
    // them and not just at the one that changed.
    promo->findChild("More")->setActive(true);
    runner.step();
    EXPECT_TRUE(promo->findChild("Mask")->activeSelf());
    promo->findChild("More")->setActive(false);
    runner.step();
    EXPECT_FALSE(promo->findChild("Mask")->activeSelf());
}

}  // namespace
}  // namespace game::testing
