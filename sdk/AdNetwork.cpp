#include "sdk/AdNetwork.hpp"

#include <utility>

#include "sdk/DesktopAdNetwork.hpp"

namespace sdk {

namespace {
std::unique_ptr<AdNetwork>& current() {
    static std::unique_ptr<AdNetwork> network = std::make_unique<DesktopAdNetwork>();
    return network;
}
}  // namespace

AdNetwork& AdNetwork::instance() {
    return *current();
}

void AdNetwork::install(std::unique_ptr<AdNetwork> network) {
    current() = network ? std::move(network) : std::make_unique<DesktopAdNetwork>();
}

}  // namespace sdk
