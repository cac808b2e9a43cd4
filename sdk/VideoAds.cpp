/*
 * Keeps the video-ads service in a ServiceSlot; a reference from instance() is valid until the
 * next install() replaces the service.
 */
#include "sdk/VideoAds.hpp"

#include <utility>

#include "sdk/DesktopVideoAds.hpp"
#include "sdk/ServiceSlot.hpp"

namespace sdk {

using VideoAdsSlot = ServiceSlot<VideoAds, DesktopVideoAds>;

VideoAds& VideoAds::instance() {
    return VideoAdsSlot::get();
}

void VideoAds::install(std::unique_ptr<VideoAds> service) {
    VideoAdsSlot::put(std::move(service));
}

}  // namespace sdk
