#pragma once

#include <string>

#include "engine/scene/Component.hpp"
#include "engine/scene/Handle.hpp"
#include "engine/scene/TypeRegistry.hpp"

namespace game {

// Keeps the games service's sign-in and sign-out buttons in step with the player's sign-in state and
// saves that state as the choice whether the next start-up signs in by itself. The choice is saved only
// on a sign-in result and on the player's own sign-in or sign-out, never from a state read while the
// start-up sign-in may still be pending.
class QVGPGManager : public engine::Component {
  public:
    void start() override;
    void onEnable() override;
    void onDisable() override;

    // Shows the state the games service reports now / the given state (without saving it).
    void updateUI();
    void updateUI(bool isSignedIn);
    // The two buttons: the player signs in (the result event shows and saves it) or signs out.
    void SignInPressed();
    void SignOutPressed();

    engine::Handle<engine::SceneObject> googleSignOutButton;
    engine::Handle<engine::SceneObject> googleSignInButton;

    static void reflect(engine::TypeBuilder<QVGPGManager>& t);

  private:
    void showSignedIn(bool isSignedIn);
    void setUIGoogleSignedIn(bool isSignedIn);
    void authenticationSucceededEvent(std::string playerId);
    void authenticationFailedEvent(std::string error);
};

}  // namespace game
