#pragma once

#include "sdk/VideoAds.hpp"

namespace sdk {

// The desktop has no video-ads service: initialising does nothing and no zone is ever ready.
class DesktopVideoAds : public VideoAds {
  public:
    void initialize(const std::string&, bool) override {}
    bool isReady(const std::optional<std::string>&) const override { return false; }
    void show(const std::optional<std::string>&, ShowOptions) override {}
    bool isShowing() const override { return false; }
    bool isSupported() const override { return false; }
    bool isInitialized() const override { return false; }
};

}  // namespace sdk
