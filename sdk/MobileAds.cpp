/*
 * Keeps the ads plugin in a ServiceSlot that owns it; install() destroys the previous plugin and
 * ends references to it.
 */
#include "sdk/MobileAds.hpp"

#include <utility>

#include "sdk/DesktopMobileAds.hpp"
#include "sdk/ServiceSlot.hpp"

namespace sdk {

using MobileAdsSlot = ServiceSlot<MobileAds, DesktopMobileAds>;

MobileAds& MobileAds::instance() {
    return MobileAdsSlot::get();
}

void MobileAds::install(std::unique_ptr<MobileAds> plugin) {
    MobileAdsSlot::put(std::move(plugin));
}

}  // namespace sdk
