/*
 * Checks how the sign-in and sign-out buttons follow the games service, and when the choice to
 * sign in at the next start-up is saved. Each test first saves a starting choice, then loads the
 * buttons, and drives the manager through the static sign-in events or its press methods. The
 * buttons' own active flags and the saved choice are read separately, because showing a state must
 * not always save it.
 */
#include <gtest/gtest.h>

#include "game/save/SaveManager.hpp"
#include "game/services/QVGPGManager.hpp"
#include "sdk/GamesService.hpp"
#include "tests/game/boot/ScriptedGamesService.hpp"
#include "tests/game/services/ServicesFixture.hpp"

namespace game::testing {
namespace {

class SignInState : public ServicesTest {
  protected:
    void SetUp() override {
        ServicesTest::SetUp();
        games = &ScriptedGamesService::install();
    }
    void loadButtons() {
        // The button paths start at the root object, so "Gpg/In" is the child named In. The step
        // afterwards lets the manager start before a test looks at the buttons.
        load(
            objects(R"({"name": "Gpg", "components": [{"type": "QVGPGManager", "googleSignInButton": "Gpg/In",
            "googleSignOutButton": "Gpg/Out"}], "children": [{"name": "In"}, {"name": "Out"}]})"));
        gpg = find("Gpg");
        runner.step();
    }
    bool inShown() { return gpg->findChild("In")->activeSelf(); }
    bool outShown() { return gpg->findChild("Out")->activeSelf(); }
    ScriptedGamesService* games = nullptr;
    engine::SceneObject* gpg = nullptr;
};

TEST_F(SignInState, StartShowsTheStateButSavesNothingWhileTheSignInIsPending) {
    SaveManager::SaveWillAuthGoogle(true);
    loadButtons();
    EXPECT_TRUE(inShown());
    EXPECT_FALSE(outShown());
    EXPECT_TRUE(SaveManager::LoadWillAuthGoogle()) << "the next start-up still signs in";

    sdk::GamesService::signInSucceeded.raise("player-1");  // the start-up sign-in, late
    EXPECT_FALSE(inShown());
    EXPECT_TRUE(outShown());
    EXPECT_TRUE(SaveManager::LoadWillAuthGoogle());
    // The choice was true from the beginning, so the success above could not show a write; only
    // this change to false proves that results are saved.
    sdk::GamesService::signInFailed.raise("network");
    EXPECT_TRUE(inShown());
    EXPECT_FALSE(SaveManager::LoadWillAuthGoogle()) << "success then failure: false saved";
}

TEST_F(SignInState, ResultsWhileDisabledChangeNothingAndThePlayersChoicesAreSaved) {
    SaveManager::SaveWillAuthGoogle(false);
    loadButtons();
    gpg->getComponent<QVGPGManager>()->setEnabled(false);
    // Raised while the component is disabled: neither the buttons nor the saved false may change.
    sdk::GamesService::signInSucceeded.raise("player-1");
    EXPECT_TRUE(inShown());
    EXPECT_FALSE(SaveManager::LoadWillAuthGoogle());

    auto* m = gpg->getComponent<QVGPGManager>();
    m->setEnabled(true);
    m->SignInPressed();
    EXPECT_EQ(games->signInRequests, 1);
    sdk::GamesService::signInSucceeded.raise("player-1");
    EXPECT_TRUE(SaveManager::LoadWillAuthGoogle());
    m->SignOutPressed();
    EXPECT_EQ(games->signOutRequests, 1);
    // No event is raised after the sign-out press, so the press itself must switch the buttons and
    // save false.
    EXPECT_TRUE(inShown());
    EXPECT_FALSE(SaveManager::LoadWillAuthGoogle());

    m->updateUI(true);
    EXPECT_TRUE(outShown());
    EXPECT_FALSE(SaveManager::LoadWillAuthGoogle()) << "showing a state is not a choice";
    // Without an argument updateUI asks the service for the state. The sign-out button was
    // showing, so the switch back is visible.
    games->signedIn = false;
    m->updateUI();
    EXPECT_TRUE(inShown());
}

}  // namespace
}  // namespace game::testing
