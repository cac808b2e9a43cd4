/*
 * Loads the promoted apps from a text asset, answers index-based queries about them and opens
 * their store pages. The first copy to wake registers itself, publishes the app count and survives
 * scene loads; later copies stop there. Store clicks go through openApp, which refuses a bad
 * index, and only a successful call is recorded in preferences. Those records decide whether the
 * pop-up panel is still shown. Text and texture queries share one bounds-checked lookup that
 * returns an empty string for a bad index.
 */
#include "game/services/MoreGames.hpp"

#include <algorithm>

#include "engine/core/Application.hpp"
#include "engine/core/Assets.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Preferences.hpp"
#include "engine/scene/World.hpp"
#include "game/services/FirstOfRun.hpp"
#include "game/services/ServiceSettings.hpp"
#include "game/services/StoreLink.hpp"
#include "game/services/TamriSdk.hpp"
#include "sdk/AndroidBridge.hpp"

namespace game {

namespace {

// A line of nothing but blanks comes back empty, which is how SetContents recognises trailing
// blank lines.
std::string trimmed(const std::string& line) {
    const char* space = " \t\r";
    auto first = line.find_first_not_of(space);
    if (first == std::string::npos) return {};
    auto last = line.find_last_not_of(space);
    return line.substr(first, last - first + 1);
}

}  // namespace

void MoreGames::reflect(engine::TypeBuilder<MoreGames>& t) {
    t.field("icon_sprite", &MoreGames::icon_sprite)
        .field("big_sprite", &MoreGames::big_sprite)
        .field("gameInfo", &MoreGames::gameInfo)
        .field("moreGameObj", &MoreGames::moreGameObj)
        .field("quitGameObj", &MoreGames::quitGameObj)
        .field("popAdObj", &MoreGames::popAdObj)
        .op("ClickUrl", &MoreGames::ClickUrl)
        .op("ClickSpecialUrl", &MoreGames::ClickSpecialUrl)
        .op("ShowLocalAd", &MoreGames::ShowLocalAd)
        .op("HideAllObjs", &MoreGames::HideAllObjs)
        .op("OpenMoreGames", &MoreGames::OpenMoreGames)
        .op("OpenMoreGamesFromQuit", &MoreGames::OpenMoreGamesFromQuit)
        .op("OpenQuitGame", &MoreGames::OpenQuitGame)
        .op("CloseMoreGames", &MoreGames::CloseMoreGames)
        .op("CloseQuitGame", &MoreGames::CloseQuitGame)
        .op("ClosePopAd", &MoreGames::ClosePopAd)
        .op("CloseApp", &MoreGames::CloseApp)
        .op("RateApp", &MoreGames::RateApp)
        .op("DownloadForFree", &MoreGames::DownloadForFree)
        .op("DownGame", &MoreGames::DownGame);
}

MoreGames::Contents MoreGames::SetContents(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (true) {
        auto lf = text.find('\n', from);
        // The last line needs no line feed: the remainder is pushed first and the loop ends
        // afterwards. An empty text therefore yields one empty line, which is removed below and
        // leaves empty lists.
        lines.push_back(trimmed(text.substr(from, lf == std::string::npos ? std::string::npos : lf - from)));
        if (lf == std::string::npos) break;
        from = lf + 1;
    }
    // Empty lines after the last block (a final line feed, trailing blank lines) end the text.
    while (!lines.empty() && lines.back().empty())
        lines.pop_back();

    Contents out;
    // Blocks are found by position alone, so a blank line between two blocks counts as a line and
    // shifts everything after it. With seven lines, blocks start at 0 and 3; at 6 the test 6 + 2
    // >= 7 logs the error and ends the loop with the earlier blocks kept.
    for (std::size_t i = 0; i < lines.size(); i += 3) {
        if (i + 2 >= lines.size()) {
            engine::Log::error("contents has error.");
            break;
        }
        const std::string& id = lines[i + 1];
        // Tested before anything is pushed, so the three lists keep equal lengths and one index is
        // valid for all of them.
        if (!StoreLink::isPackageId(id)) {
            engine::Log::warning("MoreGames: promoted app \"" + lines[i] + "\" dropped: '" + id +
                                 "' is not a package id");
            continue;
        }
        out.titles.push_back(lines[i]);
        out.urls.push_back(id);
        out.descriptions.push_back(lines[i + 2]);
    }
    return out;
}

void MoreGames::awake() {
    std::string error;
    // If the text is unset or unreadable the lists stay empty: HasGame is then false for every
    // index and the published count is 0.
    if (gameInfo.empty()) {
        engine::Log::error("MoreGames on '" + object().path() + "': no contents text is set");
    } else if (auto text = engine::Assets::readText(engine::Assets::path(gameInfo), &error)) {
        Contents c = SetContents(*text);
        moregame_titles = std::move(c.titles);
        moregame_url = std::move(c.urls);
        moregame_des = std::move(c.descriptions);
    } else {
        engine::Log::error("MoreGames: cannot read the contents text '" + gameInfo + "': " + error);
    }
    // A later copy (its scene loaded again) leaves the registered one and its count alone.
    duplicate_ = !keepFirstOfRun(_instance, *this);
    if (duplicate_) return;
    // Counts the accepted apps, not the blocks in the text, since dropped blocks never reach the
    // list.
    count = int(moregame_titles.size());
    engine::SceneObject::keepAcrossLoads(&object());
}

void MoreGames::start() {
    // Without this test a later copy would take over _instance and hide the panels.
    if (duplicate_) return;
    _instance = engine::Handle<MoreGames>(this);
    HideAllObjs();
}

MoreGames* MoreGames::Instance() {
    // A search that finds nothing leaves the handle empty, so the next call searches again instead
    // of remembering the failure.
    if (!_instance)
        _instance = engine::Handle<MoreGames>(engine::World::current().findFirstOfType<MoreGames>());
    return _instance.get();
}

void MoreGames::HideAllObjs() {
    if (moreGameObj) moreGameObj->setActive(false);
    if (quitGameObj) quitGameObj->setActive(false);
    if (popAdObj) popAdObj->setActive(false);
}

bool MoreGames::openApp(const char* operation, int idx) {
    if (idx < 0 || idx >= int(moregame_url.size())) {
        // Called just for its warning; the returned text is unused. The false result then keeps
        // the caller from recording a click for a page that was not opened.
        entry(moregame_url, idx, operation);  // logs
        return false;
    }
    StoreLink::open(ServiceSettings::kStoreDetailsUrl, moregame_url[idx]);
    return true;
}

void MoreGames::ClickUrl(int idx) {
    if (openApp("ClickUrl", idx)) SaveClickUrlIdx(idx);
}

// Does the same as ClickUrl; the operation name differs so that each gets its own warning for a
// bad index.
void MoreGames::ClickSpecialUrl(int idx) {
    if (openApp("ClickSpecialUrl", idx)) SaveClickUrlIdx(idx);
}

void MoreGames::SaveClickUrlIdx(int idx) {
    // AllClickUrl looks at indexes 0..2 alone, so clicks on later apps are not stored.
    if (idx < 0 || idx > 2) return;
    // Stores 1 for index 0 up to 3 for index 2. AllClickUrl reads an absent entry as 0, so a value
    // of at least 1 means opened.
    engine::Preferences::setInt("url_" + std::to_string(idx), idx + 1);
}

bool MoreGames::AllClickUrl() {
    for (int i = 0; i < 3; ++i)
        if (engine::Preferences::getInt("url_" + std::to_string(i), 0) < 1) return false;
    return true;
}

void MoreGames::ShowLocalAd() {
    // Once the first three apps have all been opened, the pop-up is not shown and the other panels
    // stay as they are.
    if (AllClickUrl()) return;
    if (popAdObj) popAdObj->setActive(true);
    if (moreGameObj) moreGameObj->setActive(false);
    if (quitGameObj) quitGameObj->setActive(false);
}

void MoreGames::RateCurApp() {
    sdk::AndroidBridge& bridge = sdk::AndroidBridge::instance();
    if (!bridge.isAndroid()) return;
    // Declared outside the block so the name outlives the Android references, which are released
    // before the store page is opened.
    std::string package;
    {
        // Released in reverse order (context, activity, player class) also when a call throws.
        sdk::AndroidRef player = bridge.findClass(sdk::AndroidBridge::kPlayerClass);
        sdk::AndroidRef activity = bridge.getStaticObject(player, "currentActivity");
        sdk::AndroidRef context = bridge.callObject(activity, "getApplicationContext");
        package = bridge.callString(context, "getPackageName");
    }
    StoreLink::open(ServiceSettings::kStoreDetailsUrl, package);
}

std::string MoreGames::entry(const std::vector<std::string>& list, int idx, const char* operation) const {
    if (idx >= 0 && idx < int(list.size())) return list[idx];
    // Warnings are limited per operation, not per index: after GetBannerTitle(9) has logged,
    // GetBannerTitle(12) stays silent, but GetMoreGameTitle(9) still logs. The list is mutable
    // because the const getters come through here.
    if (std::find(warned_.begin(), warned_.end(), operation) == warned_.end()) {
        warned_.push_back(operation);
        engine::Log::warning(std::string("MoreGames.") + operation + ": there is no promoted app " +
                             std::to_string(idx) + " (" + std::to_string(list.size()) + " known)");
    }
    return {};
}

std::string MoreGames::GetBannerIconTexture(int idx) const {
    return entry(icon_sprite, idx, "GetBannerIconTexture");
}
// Reads the same icon list as GetBannerIconTexture; only the name used in the warning differs.
std::string MoreGames::GetNormalIconTexture(int idx) const {
    return entry(icon_sprite, idx, "GetNormalIconTexture");
}
std::string MoreGames::GetBannerTexture(int idx) const {
    return entry(big_sprite, idx, "GetBannerTexture");
}
std::string MoreGames::GetBannerTitle(int idx) const {
    return entry(moregame_titles, idx, "GetBannerTitle");
}
std::string MoreGames::GetMoreGameTitle(int idx) const {
    return entry(moregame_titles, idx, "GetMoreGameTitle");
}
std::string MoreGames::GetMoreGameDes(int idx) const {
    return entry(moregame_des, idx, "GetMoreGameDes");
}

// The three openers hand over the same SDK function and differ only in the label passed with it.
// None of them activates a local panel.
void MoreGames::OpenMoreGames() {
    TamriSdk::callOrWarn("MoreGames.OpenMoreGames", &TamriSdk::OpenMoreGame);
}
void MoreGames::OpenMoreGamesFromQuit() {
    TamriSdk::callOrWarn("MoreGames.OpenMoreGamesFromQuit", &TamriSdk::OpenMoreGame);
}
void MoreGames::OpenQuitGame() {
    TamriSdk::callOrWarn("MoreGames.OpenQuitGame", &TamriSdk::OpenMoreGame);
}

void MoreGames::CloseQuitGame() {
    if (quitGameObj) quitGameObj->setActive(false);
}

void MoreGames::ClosePopAd() {
    if (popAdObj) popAdObj->setActive(false);
}

void MoreGames::CloseApp() {
    engine::Application::quit();
}

void MoreGames::DownloadForFree() {
    engine::Log::info("download for free!");
}

void MoreGames::DownGame() {
    engine::Log::info("download game!");
}

}  // namespace game
