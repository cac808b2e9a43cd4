/*
 * Enters this folder's component classes in the engine's type table, each under its own class
 * name.
 */
#include "game/services/ServiceTypes.hpp"

#include "engine/scene/TypeRegistry.hpp"
#include "game/services/AdOrganizer.hpp"
#include "game/services/MoreGames.hpp"
#include "game/services/PanelMask.hpp"
#include "game/services/QVGPGManager.hpp"
#include "game/services/QuitGameNormal.hpp"
#include "game/services/RateMoreGame.hpp"
#include "game/services/ScrollViewController.hpp"
#include "game/services/TamriSdk.hpp"
#include "game/services/UISdkInterstitial.hpp"
#include "game/services/UISdkMoreGame.hpp"
#include "game/services/VideoTimer.hpp"

namespace game {
// Static-only classes such as PopupAdManager, QVAdmobManager and QVVideoManager are absent, since
// they are not components and cannot be constructed. A new component class needs its header
// included above and its own add line here.
void registerServiceTypes() {
    auto& types = engine::TypeRegistry::instance();
    types.add<TamriSdk>("TamriSdk");
    types.add<MoreGames>("MoreGames");
    types.add<QuitGameNormal>("QuitGameNormal");
    types.add<AdOrganizer>("AdOrganizer");
    types.add<VideoTimer>("VideoTimer");
    types.add<QVGPGManager>("QVGPGManager");
    types.add<UISdkInterstitial>("UISdkInterstitial");
    types.add<ScrollViewController>("ScrollViewController");
    types.add<UISdkMoreGame>("UISdkMoreGame");
    types.add<RateMoreGame>("RateMoreGame");
    types.add<PanelMask>("PanelMask");
}
}  // namespace game
