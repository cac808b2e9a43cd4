#include "sdk/GamesService.hpp"

#include <utility>

#include "sdk/DesktopGamesService.hpp"

namespace sdk {

namespace {

std::unique_ptr<GamesService>& current() {
    static std::unique_ptr<GamesService> service = std::make_unique<DesktopGamesService>();
    return service;
}

}  // namespace

GamesService& GamesService::instance() {
    return *current();
}

void GamesService::install(std::unique_ptr<GamesService> service) {
    current() = service ? std::move(service) : std::make_unique<DesktopGamesService>();
}

}  // namespace sdk
