#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.hpp"
#include "engine/scene/Handle.hpp"
#include "engine/scene/TypeRegistry.hpp"

namespace game {

// The in-house promotion content: the promoted apps (title, store package id, description) read from a
// contents text of three-line blocks, their icon and banner textures, and the three promotion panels
// (more-games list, quit, pop-up ad). Opens promoted apps' store pages and remembers, in the plain
// preferences "url_0".."url_2", which of the first three were opened. One per run, kept across loads.
class MoreGames : public engine::Component {
  public:
    struct Contents {
        std::vector<std::string> titles, urls, descriptions;
    };
    // Blocks of three lines (title, package id, description). Carriage returns and surrounding spaces
    // are stripped; a block whose id is not a package id is dropped whole, so the lists stay aligned;
    // a last block of fewer than three lines logs "contents has error." and is dropped.
    static Contents SetContents(const std::string& text);

    void awake() override;
    void start() override;

    // The registered instance while it lives, else the first active one; null when there is none.
    static MoreGames* Instance();

    void HideAllObjs();
    // Opens the store page of promoted app idx and records it (idx 0..2).
    void ClickUrl(int idx);
    void ClickSpecialUrl(int idx);
    static void SaveClickUrlIdx(int idx);
    static bool AllClickUrl();
    void ShowLocalAd();
    // The store's details page of this app (Android only).
    static void RateCurApp();
    void RateApp() { RateCurApp(); }

    // Textures and texts of promoted app idx; an index past the end logs once and gives "".
    std::string GetBannerIconTexture(int idx) const;
    std::string GetNormalIconTexture(int idx) const;
    std::string GetBannerTexture(int idx) const;
    std::string GetBannerTitle(int idx) const;
    std::string GetMoreGameTitle(int idx) const;
    std::string GetMoreGameDes(int idx) const;
    // Whether app idx has a title (the promotion screens skip the apps they cannot show).
    bool HasGame(int idx) const { return idx >= 0 && idx < int(moregame_titles.size()); }

    void OpenMoreGames();
    void OpenMoreGamesFromQuit();
    void OpenQuitGame();
    void CloseMoreGames() {}
    void CloseQuitGame();
    void ClosePopAd();
    void CloseApp();
    void DownloadForFree();
    void DownGame();

    std::vector<std::string> icon_sprite;  // texture recipe names, app order
    std::vector<std::string> big_sprite;
    std::string gameInfo;  // the contents text, a path under assets/
    engine::Handle<engine::SceneObject> moreGameObj;
    engine::Handle<engine::SceneObject> quitGameObj;
    engine::Handle<engine::SceneObject> popAdObj;

    inline static int count = 0;

    static void reflect(engine::TypeBuilder<MoreGames>& t);

  private:
    bool openApp(const char* operation, int idx);
    std::string entry(const std::vector<std::string>& list, int idx, const char* operation) const;

    std::vector<std::string> moregame_titles;
    std::vector<std::string> moregame_des;
    std::vector<std::string> moregame_url;
    bool duplicate_ = false;
    mutable std::vector<std::string> warned_;
    inline static engine::Handle<MoreGames> _instance;
};

}  // namespace game
