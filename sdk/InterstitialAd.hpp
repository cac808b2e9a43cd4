#pragma once

#include "engine/scene/Event.hpp"
#include "sdk/AdRequest.hpp"

namespace sdk {

// A full-screen interstitial of the mobile-ads plugin, made for one ad-unit id: load a request, ask
// whether one is loaded, show it; adClosed comes when the player closes a shown one.
class InterstitialAd {
  public:
    virtual ~InterstitialAd() = default;
    virtual void loadAd(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;

    engine::Event<> adClosed;
};

}  // namespace sdk
