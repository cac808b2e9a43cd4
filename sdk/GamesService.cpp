/*
 * Keeps the games client in a ServiceSlot; install() destroys the previous client, so fetch it
 * through instance() again after a swap.
 */
#include "sdk/GamesService.hpp"

#include <utility>

#include "sdk/DesktopGamesService.hpp"
#include "sdk/ServiceSlot.hpp"

namespace sdk {

using GamesServiceSlot = ServiceSlot<GamesService, DesktopGamesService>;

GamesService& GamesService::instance() {
    return GamesServiceSlot::get();
}

void GamesService::install(std::unique_ptr<GamesService> service) {
    GamesServiceSlot::put(std::move(service));
}

}  // namespace sdk
