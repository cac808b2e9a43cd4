#pragma once

#include "engine/core/Routine.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Handle.hpp"

namespace game {

// The run's ad clock: seconds of scaled time since the last pop-up interstitial, the flag that lets the
// next one through, and the request to cache a new interstitial shortly after each pop-up request. One
// per run, kept across scene loads; a second one (its scene loaded again) removes itself at creation so
// the clock is neither reset nor advanced twice.
class AdOrganizer : public engine::Component {
  public:
    void awake() override;
    void start() override;
    void fixedUpdate() override;

    inline static float adTimer = 0.0f;  // seconds
    inline static bool canShowAds = false;
    inline static bool shouldCacheAd = false;

  private:
    engine::Routine WaitAndCacheAds();

    float timeBetweenAds = 40.0f;  // seconds
    bool duplicate_ = false;
    inline static engine::Handle<AdOrganizer> live_;
};

}  // namespace game
