#pragma once

#include <string>

#include "engine/scene/Event.hpp"
#include "sdk/AdRequest.hpp"

namespace sdk {

// What a watched rewarded video grants (the game ignores both).
struct Reward {
    std::string type;
    double amount = 0;
};

// The rewarded-video client of the mobile-ads plugin: load a request for an ad-unit id, ask whether a
// video is loaded, show it; rewarded comes when a shown video was watched.
class RewardBasedVideoAd {
  public:
    virtual ~RewardBasedVideoAd() = default;
    virtual void loadAd(const AdRequest& request, const std::string& adUnitId) = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;

    engine::Event<Reward> rewarded;
};

}  // namespace sdk
