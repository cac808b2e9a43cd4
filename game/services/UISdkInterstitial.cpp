/*
 * Runs a promotion panel of three pages that advances by itself and restarts when the panel is
 * shown again. onEnable() resets the clock and starts setUp(), which loads the page banners and
 * places the strip on page 0; from then on update() calls UpdateScroll() to move it. The shared
 * _index names the page whose icon, title and count are shown, and OpenBigURL() opens that same
 * page's app. App data comes from MoreGames; without it the strip still moves, but the pages keep
 * what they show.
 */
#include "game/services/UISdkInterstitial.hpp"

#include <algorithm>
#include <cstdio>

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "game/services/MoreGames.hpp"
#include "game/services/TamriSdk.hpp"

namespace game {

namespace {
const engine::Color kCurrent(0.5f, 0.5f, 0.5f, 1.0f);
const engine::Color kOther(1.0f, 1.0f, 1.0f, 1.0f);
}  // namespace

void UISdkInterstitial::reflect(engine::TypeBuilder<UISdkInterstitial>& t) {
    t.field("content", &UISdkInterstitial::content)
        .field("distance", &UISdkInterstitial::distance)
        .field("time", &UISdkInterstitial::time)
        .field("dot1", &UISdkInterstitial::dot1)
        .field("dot2", &UISdkInterstitial::dot2)
        .field("dot3", &UISdkInterstitial::dot3)
        .field("pop_image", &UISdkInterstitial::pop_image)
        .field("pop_icon", &UISdkInterstitial::pop_icon)
        .field("pop_name", &UISdkInterstitial::pop_name)
        .field("pop_pinglun", &UISdkInterstitial::pop_pinglun)
        .op("UpdateScroll", &UISdkInterstitial::UpdateScroll)
        .op("OpenBigURL", &UISdkInterstitial::OpenBigURL)
        .op("OpenCurBannerUrl", &UISdkInterstitial::OpenCurBannerUrl)
        .op("QuitGame_BtnNo", &UISdkInterstitial::QuitGame_BtnNo)
        .op("OnBtnCloseClick", &UISdkInterstitial::OnBtnCloseClick)
        .op("QuitGame_BtnYes", &UISdkInterstitial::QuitGame_BtnYes)
        .op("QuitGame_BtnMoreGame", &UISdkInterstitial::QuitGame_BtnMoreGame)
        .op("OnDownloadClick", &UISdkInterstitial::OnDownloadClick)
        .op("UpdateCurBanner", &UISdkInterstitial::UpdateCurBanner)
        .op("CheckDot", &UISdkInterstitial::CheckDot);
}

// 3042 gives "(3,042)" and 1005 gives "(1,005)": without the zero padding of %03d the second would
// read "(1,5)".
std::string UISdkInterstitial::reviewCount(int r) {
    char text[32];
    std::snprintf(text, sizeof text, "(%d,%03d)", r / 1000, r % 1000);
    return text;
}

void UISdkInterstitial::start() {
    _instance = engine::Handle<UISdkInterstitial>(this);
    invokeRepeating("UpdateCurBanner", 2.0f, 2.0f);
    invokeRepeating("CheckDot", 0.0f, 0.5f);
}

// Draws new counts at each showing, one for each page, and keeps them in pinglunNum so that a page
// shows the same number whenever the cycle returns to it.
void UISdkInterstitial::onEnable() {
    time = 0.0f;
    for (auto& text : pinglunNum)
        text = reviewCount(engine::Random::range(1000, 5000));
    startRoutine("setUp", setUp());
}

// _index is static and outlives this object, so it is set back here to keep a later showing from
// starting on the page left behind.
void UISdkInterstitial::onDisable() {
    _index = 0;
    time = 0.0f;
}

// Runs 0.1 s after the panel is enabled. Element i of pop_image takes the banner of app i; empty
// handles and indices without an app are skipped, so those images stay as they were.
engine::Routine UISdkInterstitial::setUp() {
    co_await engine::WaitForSeconds(0.1f);
    MoreGames* games = MoreGames::Instance();
    if (!games) {
        engine::Log::warning("UISdkInterstitial: there is no MoreGames, the pages stay as they are");
    } else {
        for (std::size_t i = 0; i < pop_image.size(); ++i)
            if (pop_image[i] && games->HasGame(int(i)))
                pop_image[i]->setTexture(games->GetBannerTexture(int(i)));
    }
    distance = 892.0f;
    _index = 0;
    if (content) content->setLocalPosition({892.0f, 0.0f, 0.0f});
    setDots(0);
}

void UISdkInterstitial::setDots(int current) {
    if (dot1) dot1->setColor(current == 0 ? kCurrent : kOther);
    if (dot2) dot2->setColor(current == 1 ? kCurrent : kOther);
    if (dot3) dot3->setColor(current == 2 ? kCurrent : kOther);
}

void UISdkInterstitial::update() {
    UpdateScroll();
}

// One cycle by the value of time: up to 3 page 0 rests at 892; after 3 the strip slides to 0;
// between 6 and 9 it slides on to -892; past 9 it jumps back to 892 without a slide and the clock
// restarts.
void UISdkInterstitial::UpdateScroll() {
    time += engine::Time::deltaTime();
    // At 3000 units per real second a slide of 892 units takes about 0.3 s. Real time lets a slide
    // that has begun finish even while scaled time stands still.
    const float step = engine::Time::unscaledDeltaTime() * bounceFri;
    // The distance test ends this step once the strip reaches 0, so it does not set page 1 again
    // after the strip has gone on to negative positions.
    if (time > 3.0f && distance > 0.0f) {
        distance = std::max(0.0f, distance - step);
        setDots(1);
        _index = 1;
    }
    if (time > 6.0f && time < 9.0f) {
        distance = std::max(-892.0f, distance - step);
        setDots(2);
        _index = 2;
    }
    if (time > 9.0f) {
        distance = 892.0f;
        setDots(0);
        time = 0.0f;
        _index = 0;
    }
    if (content) content->setLocalPosition({distance, 0.0f, 0.0f});

    MoreGames* games = MoreGames::Instance();
    if (!games || !games->HasGame(_index)) return;  // a page without an app keeps what it shows
    if (pop_icon) pop_icon->setTexture(games->GetBannerIconTexture(_index));
    if (pop_name) pop_name->setText(games->GetBannerTitle(_index));
    // The three pages set above keep _index within 0 to 2, which matches the three entries of
    // pinglunNum.
    if (pop_pinglun) pop_pinglun->setText(pinglunNum[std::size_t(_index)]);
}

// _index changes when a slide begins, so a click during the slide opens the page that is coming
// in.
void UISdkInterstitial::OpenBigURL() {
    if (MoreGames* games = MoreGames::Instance())
        games->ClickSpecialUrl(_index);
    else
        engine::Log::warning("UISdkInterstitial.OpenBigURL: there is no MoreGames");
}

void UISdkInterstitial::QuitGame_BtnNo() {
    object().setActive(false);
}

void UISdkInterstitial::QuitGame_BtnYes() {
    engine::Application::quit();
}

void UISdkInterstitial::QuitGame_BtnMoreGame() {
    TamriSdk::callOrWarn("UISdkInterstitial.QuitGame_BtnMoreGame", &TamriSdk::OpenMoreGame);
}

}  // namespace game
