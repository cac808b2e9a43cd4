#include "sdk/AndroidBridge.hpp"

#include <utility>

#include "sdk/DesktopAndroidBridge.hpp"

namespace sdk {

namespace {
std::unique_ptr<AndroidBridge>& current() {
    static std::unique_ptr<AndroidBridge> bridge = std::make_unique<DesktopAndroidBridge>();
    return bridge;
}
}  // namespace

void AndroidRef::reset() {
    if (bridge_) std::exchange(bridge_, nullptr)->release(std::exchange(id_, 0));
}

AndroidBridge& AndroidBridge::instance() {
    return *current();
}

void AndroidBridge::install(std::unique_ptr<AndroidBridge> bridge) {
    current() = bridge ? std::move(bridge) : std::make_unique<DesktopAndroidBridge>();
}

}  // namespace sdk
