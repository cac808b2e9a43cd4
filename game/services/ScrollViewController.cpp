/*
 * Slides a three-page strip by moving its content between x = 892, 0 and -892, and publishes the
 * current page in UISdkInterstitial::_index. update advances one timer whose thresholds pick the
 * target, and the dots and the index change together.
 */
#include "game/services/ScrollViewController.hpp"

#include "engine/core/Time.hpp"
#include "engine/math/Mathf.hpp"
#include "game/services/UISdkInterstitial.hpp"

namespace game {

namespace {
// Given in 0..255 as the scene's colours are; the renderer shows components above 1 as 1.
const engine::Color kCurrent(0.0f, 0.0f, 0.0f, 255.0f);
const engine::Color kOther(255.0f, 255.0f, 255.0f, 255.0f);
// A speed limit so large that it does not hold smoothDamp back.
constexpr float kInfinity = 1e30f;
}  // namespace

void ScrollViewController::reflect(engine::TypeBuilder<ScrollViewController>& t) {
    t.field("content", &ScrollViewController::content)
        .field("distance", &ScrollViewController::distance)
        .field("time", &ScrollViewController::time)
        .field("dot1", &ScrollViewController::dot1)
        .field("dot2", &ScrollViewController::dot2)
        .field("dot3", &ScrollViewController::dot3);
}

void ScrollViewController::setDots(int current) {
    if (dot1) dot1->setColor(current == 0 ? kCurrent : kOther);
    if (dot2) dot2->setColor(current == 1 ? kCurrent : kOther);
    if (dot3) dot3->setColor(current == 2 ? kCurrent : kOther);
}

void ScrollViewController::start() {
    distance = 892.0f;
    UISdkInterstitial::_index = 0;
    if (content) content->setLocalPosition({892.0f, 0.0f, 0.0f});
    setDots(0);
}

void ScrollViewController::update() {
    const float dt = engine::Time::deltaTime();
    time += dt;
    // The distance test ends this step once the next slide has carried the strip below 0;
    // otherwise the two would pull against each other.
    if (time > 1.0f && distance >= 0.0f) {
        distance = engine::Mathf::smoothDamp(distance, 0.0f, bounceFri, 0.3f, kInfinity, dt);
        setDots(1);
        UISdkInterstitial::_index = 1;
    }
    // Runs after the step above, so in a frame where both apply page 2 wins.
    if (time > 5.0f && time < 10.0f) {
        distance = engine::Mathf::smoothDamp(distance, -892.0f, bounceFri, 0.3f, kInfinity, dt);
        setDots(2);
        UISdkInterstitial::_index = 2;
    }
    // The strip jumps back to the first page without a slide.
    if (time > 10.0f) {
        distance = 892.0f;
        setDots(0);
        time = 0.0f;
        UISdkInterstitial::_index = 0;
    }
    if (content) content->setLocalPosition({distance, 0.0f, 0.0f});
}

}  // namespace game
