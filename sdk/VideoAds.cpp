#include "sdk/VideoAds.hpp"

#include <utility>

#include "sdk/DesktopVideoAds.hpp"

namespace sdk {

namespace {
std::unique_ptr<VideoAds>& current() {
    static std::unique_ptr<VideoAds> service = std::make_unique<DesktopVideoAds>();
    return service;
}
}  // namespace

VideoAds& VideoAds::instance() {
    return *current();
}

void VideoAds::install(std::unique_ptr<VideoAds> service) {
    current() = service ? std::move(service) : std::make_unique<DesktopVideoAds>();
}

}  // namespace sdk
