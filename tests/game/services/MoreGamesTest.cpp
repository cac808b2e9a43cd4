/*
 * Follows the promotion from its text to an opened store page. SetContents cuts the text into
 * titles, ids and descriptions, a MoreGames holder serves them by app index, and StoreLink turns
 * an id into an address for the system's opener. Parsing and address building are tested without a
 * scene, while the Promotion fixture loads a holder with three panels. An OpenedUrls object
 * gathers the commands that would be run, so it has to exist before the call it observes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/Preferences.hpp"
#include "engine/scene/World.hpp"
#include "game/services/MoreGames.hpp"
#include "game/services/ServiceSettings.hpp"
#include "game/services/StoreLink.hpp"
#include "tests/game/services/ScriptedSdk.hpp"
#include "tests/game/services/ServicesFixture.hpp"

namespace game::testing {
namespace {

using Lines = std::vector<std::string>;

TEST(PromotionContents, BlocksOfThreeLinesStayAlignedAndBadIdsDropTheirBlock) {
    struct Case {
        const char* name;
        std::string text;
        // The three lists share their indexes: entry k of each belongs to the same app, so a block
        // is kept or dropped as a whole.
        Lines titles, urls, descriptions;
        // True where the text ends in an incomplete block. A bad id drops its block without this
        // message.
        bool error;
    };
    // A blank third line is kept as an empty description. If blank lines were skipped, "B" would
    // become A's description and each later block would shift by one line. A final line feed, in
    // contrast, does not begin a new block.
    const Case cases[] = {
        {"one app, no final line feed", "A\ncom.a\nDa", {"A"}, {"com.a"}, {"Da"}, false},
        {"final line feed", "A\ncom.a\nDa\n", {"A"}, {"com.a"}, {"Da"}, false},
        {"two lines", "A\ncom.a", {}, {}, {}, true},
        {"carriage returns and spaces stripped", "  A \r\ncom.a\r\n Da\r\n", {"A"}, {"com.a"}, {"Da"}, false},
        {"bad id drops its whole block", "A\nnot-an-id\nDa\nB\ncom.b\nDb\n", {"B"}, {"com.b"}, {"Db"}, false},
        {"an id without com.", "A\norg.a\nDa\nB\ncom.b\nDb", {"B"}, {"com.b"}, {"Db"}, false},
        {"empty description keeps its place",
         "A\ncom.a\n\nB\ncom.b\nDb",
         {"A", "B"},
         {"com.a", "com.b"},
         {"", "Db"},
         false},
        {"a short last block", "A\ncom.a\nDa\nB\n", {"A"}, {"com.a"}, {"Da"}, true},
    };
    for (const Case& c : cases) {
        // The log is shared by all cases, so an error from an earlier one would otherwise be found
        // again in this one.
        engine::Log::clear();
        MoreGames::Contents got = MoreGames::SetContents(c.text);
        EXPECT_EQ(got.titles, c.titles) << c.name;
        EXPECT_EQ(got.urls, c.urls) << c.name;
        EXPECT_EQ(got.descriptions, c.descriptions) << c.name;
        EXPECT_EQ(engine::Log::contains(engine::Log::Level::Error, "contents has error."), c.error) << c.name;
    }
}

TEST(StoreLinks, HostileIdsCannotLeaveTheStoresAddressOrChangeTheCommand) {
    // Each id carries something that has a meaning in an address or on a command line, such as a
    // new parameter, a fragment, a path step, a quote or a line break.
    const std::string hostile[] = {
        "com.a&id=evil", "com.a#frag", "com.a\"; rm -rf ~; \"", "com.a $(reboot)", "com.a\n--new-window",
        "com.a/../../x", "com.a?x=1",  "-com.a --help",         "com.a%0Aevil",    "com.a@evil.example",
        "com.a\\..\\x",  "com.a'x'",
    };
    for (const std::string& id : hostile) {
        EXPECT_FALSE(StoreLink::isPackageId(id)) << id;
        OpenedUrls urls;
        // Called although the check above refused the id: the encoding has to hold by itself for a
        // caller that does not ask isPackageId first.
        StoreLink::open(ServiceSettings::kStoreDetailsUrl, id);
        ASSERT_EQ(urls.commands.size(), 1u) << id;
        const auto& argv = urls.commands[0];
        ASSERT_EQ(argv.size(), 2u) << "one address argument, no shell";
        EXPECT_EQ(argv[0], "xdg-open");
        const std::string prefix = ServiceSettings::kStoreDetailsUrl;
        // rfind with position 0 can only match at the very start, so this tests that the address
        // begins with the prefix.
        ASSERT_EQ(argv[1].rfind(prefix, 0), 0u) << argv[1];
        // The search begins behind the prefix, which has reserved characters of its own. In the
        // id, '%' is allowed because it begins an escape: '&' must arrive as %26.
        EXPECT_EQ(argv[1].find_first_not_of(
                      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~%", prefix.size()),
                  std::string::npos)
            << "the id stays one query value: " << argv[1];
    }
    EXPECT_TRUE(StoreLink::isPackageId("com.gravellane.fuel_rush2"));
    EXPECT_EQ(StoreLink::encode("a b&c"), "a%20b%26c");
}

class Promotion : public ServicesTest {
  protected:
    // The panel paths start at the root object's name, and the three icons match the three apps
    // the tests expect. The step at the end lets the holder start, which reads the text and hides
    // the panels.
    void loadHolder(const std::string& scene = "promo") {
        load(R"({"objects": [{"name": "Holder", "components": [{"type": "MoreGames",
                "gameInfo": "promotion/apps.txt", "icon_sprite": ["icon/fuel", "icon/coin", "icon/steering_wheel"],
                "big_sprite": ["dirt", "grass", "rock"],
                "moreGameObj": "Holder/More", "quitGameObj": "Holder/Quit", "popAdObj": "Holder/Pop"}],
              "children": [{"name": "More"}, {"name": "Quit"}, {"name": "Pop"}]}]})",
             scene);
        runner.step();
    }
    engine::SceneObject* panel(const char* name) {
        // The holder outlives its scene, so it is looked up among the kept roots, where it has to
        // be the first.
        return engine::World::current().persistentRoots()[0]->findChild(name);
    }
};

TEST_F(Promotion, ReadsTheContentsHidesItsPanelsAndStaysOnePerRun) {
    loadHolder();
    MoreGames* games = MoreGames::Instance();
    ASSERT_NE(games, nullptr);
    EXPECT_EQ(MoreGames::count, 3);
    EXPECT_EQ(games->GetMoreGameTitle(1), "Coin Canyon");
    EXPECT_EQ(games->GetNormalIconTexture(2), "icon/steering_wheel");
    for (const char* name : {"More", "Quit", "Pop"})
        EXPECT_FALSE(panel(name)->activeSelf()) << name;

    games->ShowLocalAd();
    EXPECT_TRUE(panel("Pop")->activeSelf());
    // A holder hides its panels when it starts. Pop was opened just before, so it would be closed
    // here if the second holder got as far as touching the first one's panels.
    loadHolder("again");
    EXPECT_EQ(MoreGames::Instance(), games);
    EXPECT_EQ(engine::World::current().findAllOfType<MoreGames>().size(), 1u);
    EXPECT_TRUE(panel("Pop")->activeSelf()) << "the kept holder's panels are left alone";
}

TEST_F(Promotion, ClickUrlOpensTheAppsPageAndRecordsOnlyTheFirstThree) {
    OpenedUrls urls;
    loadHolder();
    MoreGames* games = MoreGames::Instance();
    EXPECT_FALSE(MoreGames::AllClickUrl());
    games->ClickUrl(1);
    EXPECT_EQ(urls.last(), std::string(ServiceSettings::kStoreDetailsUrl) + "com.gravellane.coincanyon");
    // The stored value is the index plus one: app 1 writes 2 under url_1.
    EXPECT_EQ(engine::Preferences::getInt("url_1"), 2);
    games->ClickSpecialUrl(2);
    EXPECT_FALSE(MoreGames::AllClickUrl()) << "url_0 still missing";
    games->ClickUrl(0);
    EXPECT_TRUE(MoreGames::AllClickUrl());

    // 3 is the first index past the recorded range of 0 to 2.
    MoreGames::SaveClickUrlIdx(3);
    EXPECT_FALSE(engine::Preferences::hasKey("url_3"));

    games->ShowLocalAd();
    EXPECT_FALSE(panel("Pop")->activeSelf()) << "all three opened: the pop-up ad stays hidden";
}

TEST_F(Promotion, ReadsPastTheLastAppLogOnceAndOpenNothing) {
    OpenedUrls urls;
    loadHolder();
    MoreGames* games = MoreGames::Instance();
    // Three apps have the indexes 0 to 2, so 3 and -1 are the nearest misses on either side.
    games->ClickUrl(3);
    games->ClickUrl(-1);
    EXPECT_TRUE(urls.commands.empty());
    EXPECT_EQ(games->GetBannerTitle(7), "");
    EXPECT_EQ(games->GetBannerTitle(8), "");
    int lines = 0;
    for (const auto& e : engine::Log::entries())
        lines += e.text.find("MoreGames.GetBannerTitle") != std::string::npos;
    // Indexes 7 and 8 are different mistakes but share one line, so the limit is one message for
    // the operation, not one for each bad index.
    EXPECT_EQ(lines, 1);
}

TEST_F(Promotion, RateCurAppAsksAndroidForThePackageAndReleasesInReverseOrder) {
    OpenedUrls urls;
    MoreGames::RateCurApp();
    EXPECT_TRUE(urls.commands.empty()) << "off Android nothing happens";

    auto& android = ScriptedAndroidBridge::install();
    MoreGames::RateCurApp();
    EXPECT_EQ(urls.last(), std::string(ServiceSettings::kStoreDetailsUrl) + "com.offroadhaul.game");
    // Handles are numbered as they are obtained: #1 is the class, #2 the activity and #3 the
    // application context. The package name comes back without a handle to release.
    EXPECT_EQ(android.calls, (Lines{"findClass(org.offroadhaul.engine.PlayerActivity)",
                                    "getStatic(#1,currentActivity)", "getApplicationContext(#2)",
                                    "getPackageName(#3)", "release #3", "release #2", "release #1"}));

    android.calls.clear();
    android.failOn = "getPackageName";
    EXPECT_THROW(MoreGames::RateCurApp(), std::runtime_error);
    // The count is still 1 from the successful call above.
    EXPECT_EQ(urls.commands.size(), 1u) << "no page is opened";
    // Clearing the calls does not restart the numbering, so this run holds #4 to #6. That the last
    // call releases #4, the first one obtained, shows that the handles are given back even while
    // the exception passes through.
    EXPECT_EQ(android.calls.back(), "release #4");
}

}  // namespace
}  // namespace game::testing
