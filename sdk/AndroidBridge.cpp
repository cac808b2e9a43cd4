/*
 * Keeps the bridge in a ServiceSlot and releases Android references through the bridge that made
 * them, which must therefore outlive them.
 */
#include "sdk/AndroidBridge.hpp"

#include <utility>

#include "sdk/DesktopAndroidBridge.hpp"
#include "sdk/ServiceSlot.hpp"

namespace sdk {

using AndroidBridgeSlot = ServiceSlot<AndroidBridge, DesktopAndroidBridge>;

void AndroidRef::reset() {
    // Both members are cleared before release() runs, so a second reset() does nothing.
    if (bridge_) std::exchange(bridge_, nullptr)->release(std::exchange(id_, 0));
}

AndroidBridge& AndroidBridge::instance() {
    return AndroidBridgeSlot::get();
}

void AndroidBridge::install(std::unique_ptr<AndroidBridge> bridge) {
    AndroidBridgeSlot::put(std::move(bridge));
}

}  // namespace sdk
