#include "sdk/MobileAds.hpp"

#include <utility>

#include "sdk/DesktopMobileAds.hpp"

namespace sdk {

namespace {
std::unique_ptr<MobileAds>& current() {
    static std::unique_ptr<MobileAds> plugin = std::make_unique<DesktopMobileAds>();
    return plugin;
}
}  // namespace

MobileAds& MobileAds::instance() {
    return *current();
}

void MobileAds::install(std::unique_ptr<MobileAds> plugin) {
    current() = plugin ? std::move(plugin) : std::make_unique<DesktopMobileAds>();
}

}  // namespace sdk
