/*
 * Keeps the ad network in a ServiceSlot; install() destroys the previous one, so references from
 * instance() must not outlive it.
 */
#include "sdk/AdNetwork.hpp"

#include <utility>

#include "sdk/DesktopAdNetwork.hpp"
#include "sdk/ServiceSlot.hpp"

namespace sdk {

using AdNetworkSlot = ServiceSlot<AdNetwork, DesktopAdNetwork>;

AdNetwork& AdNetwork::instance() {
    return AdNetworkSlot::get();
}

void AdNetwork::install(std::unique_ptr<AdNetwork> network) {
    AdNetworkSlot::put(std::move(network));
}

}  // namespace sdk
