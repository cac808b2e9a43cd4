#pragma once

namespace game {

// Every account setting of the ad, video and games services and the store's addresses, in one place.
// The ad-network ids have the network's own form: publisher prefix, then "~" and the application number
// (an application id) or "/" and the unit number (an ad-unit id).
struct ServiceSettings {
    // The app store. A package id or developer name is appended to these, percent-encoded.
    static constexpr const char* kStoreDetailsUrl = "https://store.example.com/store/apps/details?id=";
    static constexpr const char* kStoreDeveloperUrl = "https://store.example.com/store/apps/developer?id=";
    // The studio's developer name on the store, words joined by "+".
    static constexpr const char* kDeveloperName = "Gravel+Lane+Games";

    // The ad and video facades' network.
    static constexpr const char* kAdAppId = "ca-app-pub-0000000000000000~0000000001";
    static constexpr const char* kAdBannerId = "ca-app-pub-0000000000000000/0000000001";
    static constexpr const char* kAdInterstitialId = "ca-app-pub-0000000000000000/0000000002";
    static constexpr const char* kAdRewardedVideoId = "ca-app-pub-0000000000000000/0000000003";

    // The SDK bridge's own units (apart from the facades').
    static constexpr const char* kSdkInterstitialId = "ca-app-pub-0000000000000000/0000000011";
    static constexpr const char* kSdkBannerId = "ca-app-pub-0000000000000000/0000000012";
    static constexpr const char* kSdkRewardedVideoId = "ca-app-pub-0000000000000000/0000000013";
    static constexpr const char* kVideoAdsGameId = "1000001";

    // The games service.
    static constexpr const char* kLeaderboardId = "offroad_lifetime_coins";
    static constexpr const char* kAchievementCoins5000 = "achievement_coins_5000";
    static constexpr const char* kAchievementCoins10000 = "achievement_coins_10000";
    static constexpr const char* kAchievementCoins25000 = "achievement_coins_25000";
    static constexpr const char* kAchievementLevel5 = "achievement_level_5";
    static constexpr const char* kAchievementLevel10 = "achievement_level_10";
    static constexpr const char* kAchievementLevel20 = "achievement_level_20";
    static constexpr const char* kAchievementThreeStars = "achievement_three_stars";
};

}  // namespace game
