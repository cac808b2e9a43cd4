/*
 * Keeps two paths apart: start and updateUI only display a state, while sign-in results and the
 * sign-out button go through setUIGoogleSignedIn, which displays the state and also saves it.
 * Sign-in results arrive through the service's events, which are connected only while the
 * component is enabled.
 */
#include "game/services/QVGPGManager.hpp"

#include "game/save/SaveManager.hpp"
#include "sdk/GamesService.hpp"

namespace game {

// The two updateUI overloads are registered through lambdas under separate names, because a bare
// member pointer to an overloaded name would be ambiguous.
void QVGPGManager::reflect(engine::TypeBuilder<QVGPGManager>& t) {
    t.field("googleSignOutButton", &QVGPGManager::googleSignOutButton)
        .field("googleSignInButton", &QVGPGManager::googleSignInButton)
        .op("updateUI", engine::ArgKind::None, [](QVGPGManager& m, const engine::Value&) { m.updateUI(); })
        .op("updateUIWith", engine::ArgKind::Bool,
            [](QVGPGManager& m, const engine::Value& v) { m.updateUI(std::get<bool>(v.data)); })
        .op("SignInPressed", &QVGPGManager::SignInPressed)
        .op("SignOutPressed", &QVGPGManager::SignOutPressed);
}

void QVGPGManager::start() {
    showSignedIn(sdk::GamesService::instance().isSignedIn());
}

void QVGPGManager::onEnable() {
    sdk::GamesService::signInSucceeded.subscribe(this, &QVGPGManager::authenticationSucceededEvent);
    sdk::GamesService::signInFailed.subscribe(this, &QVGPGManager::authenticationFailedEvent);
}

// Mirrors onEnable. Without it a disabled component would still receive results, and enabling it
// again could subscribe it twice.
void QVGPGManager::onDisable() {
    sdk::GamesService::signInSucceeded.unsubscribe(this, &QVGPGManager::authenticationSucceededEvent);
    sdk::GamesService::signInFailed.unsubscribe(this, &QVGPGManager::authenticationFailedEvent);
}

void QVGPGManager::updateUI() {
    showSignedIn(sdk::GamesService::instance().isSignedIn());
}

void QVGPGManager::updateUI(bool isSignedIn) {
    showSignedIn(isSignedIn);
}

void QVGPGManager::SignInPressed() {
    sdk::GamesService::instance().signIn();
}

void QVGPGManager::SignOutPressed() {
    sdk::GamesService::instance().signOut();
    // Shown and saved at once, as no sign-out event is subscribed to here.
    setUIGoogleSignedIn(false);
}

void QVGPGManager::showSignedIn(bool isSignedIn) {
    if (googleSignInButton) googleSignInButton->setActive(!isSignedIn);
    if (googleSignOutButton) googleSignOutButton->setActive(isSignedIn);
}

void QVGPGManager::setUIGoogleSignedIn(bool isSignedIn) {
    showSignedIn(isSignedIn);
    SaveManager::SaveWillAuthGoogle(isSignedIn);
}

void QVGPGManager::authenticationSucceededEvent(std::string) {
    setUIGoogleSignedIn(true);
}

void QVGPGManager::authenticationFailedEvent(std::string) {
    setUIGoogleSignedIn(false);
}

}  // namespace game
