/*
 * Fills a list of promoted apps once, at start, and turns clicks on its entries into calls on
 * MoreGames. Filling goes by an entry's position in allIconObj, while a click goes by the number
 * at the end of the clicked object's name, so the two must agree for an entry to open the app it
 * shows. Without MoreGames each action logs a warning and does nothing else.
 */
#include "game/services/UISdkMoreGame.hpp"

#include <cctype>

#include "engine/core/Log.hpp"
#include "engine/ui/RawImage.hpp"
#include "engine/ui/Text.hpp"
#include "game/services/MoreGames.hpp"

namespace game {

void UISdkMoreGame::reflect(engine::TypeBuilder<UISdkMoreGame>& t) {
    t.field("allIconObj", &UISdkMoreGame::allIconObj)
        .op("ClickIconURL", &UISdkMoreGame::ClickIconURL)
        .op("ClickBannerURL", &UISdkMoreGame::ClickBannerURL)
        .op("OnBtnCloseClick", &UISdkMoreGame::OnBtnCloseClick)
        .op("UpdateBanner", &UISdkMoreGame::UpdateBanner)
        .op("CheckDot", &UISdkMoreGame::CheckDot);
}

void UISdkMoreGame::start() {
    invokeRepeating("UpdateBanner", 2.0f, 2.0f);
    invokeRepeating("CheckDot", 0.0f, 0.5f);
    MoreGames* games = MoreGames::Instance();
    if (!games) {
        engine::Log::warning("UISdkMoreGame: there is no MoreGames, the list keeps its scene contents");
        return;
    }
    const int count = MoreGames::count;
    for (std::size_t k = 0; k < allIconObj.size(); ++k) {
        engine::SceneObject* entry = allIconObj[k].get();
        // An empty slot is passed over without moving the others up: entry k still shows app k.
        if (!entry) continue;
        if (int(k) >= count) {
            entry->setActive(false);
            continue;
        }
        auto* icon =
            entry->findChild("Icon") ? entry->findChild("Icon")->getComponent<engine::RawImage>() : nullptr;
        auto* title =
            entry->findChild("Title") ? entry->findChild("Title")->getComponent<engine::Text>() : nullptr;
        auto* des = entry->findChild("Des") ? entry->findChild("Des")->getComponent<engine::Text>() : nullptr;
        // The first entry that lacks one of the three parts ends the whole fill, so the entries
        // after it are neither filled nor hidden.
        if (!icon || !title || !des) {
            engine::Log::error(
                "UISdkMoreGame: the entry '" + entry->path() +
                "' lacks an \"Icon\", \"Title\" or \"Des\" child; the list is filled up to it");
            return;
        }
        icon->setTexture(games->GetNormalIconTexture(int(k)));
        title->setText(games->GetMoreGameTitle(int(k)));
        des->setText(games->GetMoreGameDes(int(k)));
    }
}

// Reads the digits after the prefix: "Game12" with prefix 4 gives 12, while "Game", "Game1a" and a
// null entry give -1.
int UISdkMoreGame::indexInName(const engine::SceneObject* entry, std::size_t prefix, const char* operation) {
    const std::string name = entry ? entry->name() : std::string();
    // The length is compared first because the subtraction is unsigned and would wrap for a
    // shorter name. At most six digits are accepted, so the value stays at or below 999999 and
    // std::stoi cannot overflow.
    bool digits = name.size() > prefix && name.size() - prefix <= 6;
    for (std::size_t i = prefix; digits && i < name.size(); ++i)
        digits = std::isdigit((unsigned char)name[i]) != 0;
    if (!digits) {
        engine::Log::error(std::string("UISdkMoreGame.") + operation + ": '" + name +
                           "' does not end in an app index after its first " + std::to_string(prefix) +
                           " characters");
        return -1;
    }
    return std::stoi(name.substr(prefix));
}

void UISdkMoreGame::ClickIconURL(engine::SceneObject* entry) {
    int idx = indexInName(entry, 4, "ClickIconURL");
    if (idx < 0) return;
    if (MoreGames* games = MoreGames::Instance())
        games->ClickUrl(idx);
    else
        engine::Log::warning("UISdkMoreGame.ClickIconURL: there is no MoreGames");
}

// Differs from ClickIconURL in its longer prefix of six characters and in opening the app through
// ClickSpecialUrl.
void UISdkMoreGame::ClickBannerURL(engine::SceneObject* entry) {
    int idx = indexInName(entry, 6, "ClickBannerURL");
    if (idx < 0) return;
    if (MoreGames* games = MoreGames::Instance())
        games->ClickSpecialUrl(idx);
    else
        engine::Log::warning("UISdkMoreGame.ClickBannerURL: there is no MoreGames");
}

void UISdkMoreGame::OnBtnCloseClick() {
    if (MoreGames* games = MoreGames::Instance())
        games->CloseMoreGames();
    else
        engine::Log::warning("UISdkMoreGame.OnBtnCloseClick: there is no MoreGames");
}

}  // namespace game
