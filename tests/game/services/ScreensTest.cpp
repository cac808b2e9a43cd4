/*
 * Runs the promotion's screens and reads the outcome from the scene objects they change.
 * UISdkInterstitial and ScrollViewController each slide a strip of three pages on a timer and
 * write the same static page index, UISdkInterstitial::_index; UISdkMoreGame fills a list and
 * opens the app behind a clicked entry. The scenes are put together from JSON pieces, with the
 * promotion holder placed before the screen that reads from it. Strip positions 892, 0 and -892
 * belong to pages 0, 1 and 2.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/Preferences.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/RawImage.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiImage.hpp"
#include "game/services/MoreGames.hpp"
#include "game/services/ScrollViewController.hpp"
#include "game/services/ServiceSettings.hpp"
#include "game/services/UISdkInterstitial.hpp"
#include "game/services/UISdkMoreGame.hpp"
#include "tests/game/services/ScriptedSdk.hpp"
#include "tests/game/services/ServicesFixture.hpp"

namespace game::testing {
namespace {

// A promotion holder with `apps` of the three promoted apps, and the screen under test beside it.
std::string holder(int apps) {
    std::string icons = R"(["icon/fuel", "icon/coin", "icon/steering_wheel"])";
    // Only the icons shrink to two. The text and the big pictures still cover three apps, a
    // mismatch the two-app test depends on.
    if (apps == 2) icons = R"(["icon/fuel", "icon/coin"])";
    return R"({"name": "Holder", "components": [{"type": "MoreGames", "gameInfo": "promotion/apps.txt",
               "icon_sprite": )" +
           icons + R"(, "big_sprite": ["dirt", "grass", "rock"]}]})";
}

// The component finds its parts by paths from the root Pop, so renaming a child here means
// changing its path in the component as well.
const char* kCarousel =
    R"({"name": "Pop", "components": [{"type": "UISdkInterstitial", "content": "Pop/Strip",
      "dot1": "Pop/D1", "dot2": "Pop/D2", "dot3": "Pop/D3", "pop_image": ["Pop/Strip/P0", "Pop/Strip/P1", "Pop/Strip/P2"],
      "pop_icon": "Pop/Icon", "pop_name": "Pop/Name", "pop_pinglun": "Pop/Reviews"}],
    "children": [{"name": "Strip", "children": [
        {"name": "P0", "components": [{"type": "RawImage"}]}, {"name": "P1", "components": [{"type": "RawImage"}]},
        {"name": "P2", "components": [{"type": "RawImage"}]}]},
      {"name": "D1", "components": [{"type": "Image"}]}, {"name": "D2", "components": [{"type": "Image"}]},
      {"name": "D3", "components": [{"type": "Image"}]}, {"name": "Icon", "components": [{"type": "RawImage"}]},
      {"name": "Name", "components": [{"type": "Text"}]}, {"name": "Reviews", "components": [{"type": "Text"}]}]})";

class Screens : public ServicesTest {
  protected:
    UISdkInterstitial* carousel() { return find("Pop")->getComponent<UISdkInterstitial>(); }
    float stripX() { return find("Pop/Strip")->transform().localPosition().x; }
    int grayDot() {
        const char* dots[] = {"Pop/D1", "Pop/D2", "Pop/D3"};
        // Stays -1 if no dot is gray and becomes 9 as soon as a second one is found. With dots 0
        // and 2 gray it goes from 0 to 9, so a result equal to the page index also proves that the
        // other dots are not gray.
        int gray = -1;
        for (int i = 0; i < 3; ++i)
            if (find(dots[i])->getComponent<engine::UiImage>()->color().r < 0.9f) gray = gray < 0 ? i : 9;
        return gray;
    }
};

TEST_F(Screens, InterstitialCyclesThroughThreePagesInNineSeconds) {
    load(objects(holder(3) + "," + kCarousel));
    runner.step();
    // The strip is put in place by a routine that ends about 0.1 s after the screen appears, so
    // its position means nothing before that.
    runner.stepSeconds(0.1f);
    EXPECT_EQ(find("Pop/Strip/P1")->getComponent<engine::RawImage>()->texture(), "grass");
    EXPECT_EQ(stripX(), 892.0f);
    EXPECT_EQ(grayDot(), 0);
    EXPECT_EQ(find("Pop/Name")->getComponent<engine::Text>()->text(), "Fuel Rush");
    const std::string reviews = find("Pop/Reviews")->getComponent<engine::Text>()->text();
    // The count itself is not known to the test, so only its form is checked: seven characters
    // with one digit, a comma and three more places inside the brackets.
    EXPECT_TRUE(reviews.size() == 7 && reviews[0] == '(' && reviews[2] == ',' && reviews[6] == ')')
        << reviews;

    carousel()->time = 2.99f;
    runner.step();  // crosses 3 s
    EXPECT_EQ(UISdkInterstitial::_index, 1);
    EXPECT_LT(stripX(), 892.0f);
    runner.stepSeconds(0.5f);
    EXPECT_EQ(stripX(), 0.0f) << "892 units take about 0.3 s";
    EXPECT_EQ(grayDot(), 1);
    EXPECT_EQ(find("Pop/Name")->getComponent<engine::Text>()->text(), "Coin Canyon");

    // The timer stands at about 3.5 s. Three more seconds bring it to 6.5, past the change at 6,
    // and the next three to 9.5, past the end of the cycle at 9.
    runner.stepSeconds(3.0f);
    EXPECT_EQ(UISdkInterstitial::_index, 2);
    EXPECT_EQ(stripX(), -892.0f);
    EXPECT_EQ(grayDot(), 2);
    runner.stepSeconds(3.0f);
    EXPECT_EQ(UISdkInterstitial::_index, 0) << "back to page 0 after 9 s";
    EXPECT_EQ(stripX(), 892.0f);
}

TEST_F(Screens, InterstitialEdgesOfTheCycle) {
    load(objects(holder(3) + "," + kCarousel));
    runner.stepSeconds(0.2f);
    UISdkInterstitial* c = carousel();

    // Exactly 3: nothing slides yet. A time scale of 1e-6 adds less than the float's step at 3.
    c->time = 3.0f;
    // Neighbouring floats near 3 are about 2.4e-7 apart, while a frame of 1/60 s adds only about
    // 1.7e-8 here, so the sum rounds back to 3. The slide therefore needs a time above 3, not
    // equal to it.
    engine::Time::setTimeScale(1e-6f);
    runner.step();
    EXPECT_EQ(c->time, 3.0f);
    EXPECT_EQ(c->distance, 892.0f);
    EXPECT_EQ(UISdkInterstitial::_index, 0);

    // A frame that jumps from below 3 to above 9 slides a little, then jumps back within the frame.
    c->time = 2.0f;
    // A third of a second at scale 30 makes a frame of 10 s: 2 + 10 = 12 passes 3, 6 and 9 at
    // once. The cycle restarts at 0, and the 3 s beyond its end are not carried over.
    runner.setFrameTime(1.0f / 3.0f);
    engine::Time::setTimeScale(30.0f);
    runner.step();
    engine::Time::setTimeScale(1.0f);
    EXPECT_EQ(UISdkInterstitial::_index, 0);
    EXPECT_EQ(c->distance, 892.0f);
    EXPECT_EQ(c->time, 0.0f);

    // Shown again on page 2: for 0.1 s the strip stays where it was left.
    runner.setFrameTime(1.0f / 60.0f);
    // 7 s is inside the last page's span of 6 to 9, and one more second leaves time for the slide
    // to reach -892 without ending the cycle.
    c->time = 7.0f;
    runner.stepSeconds(1.0f);
    ASSERT_EQ(stripX(), -892.0f);
    engine::SceneObject* pop = find("Pop");
    pop->setActive(false);
    // Hiding the screen resets the index at once, before another frame runs, but does not move the
    // strip.
    EXPECT_EQ(UISdkInterstitial::_index, 0);
    pop->setActive(true);
    runner.step(2);
    EXPECT_EQ(stripX(), -892.0f);
    EXPECT_EQ(find("Pop/Name")->getComponent<engine::Text>()->text(), "Fuel Rush")
        << "page information already app 0";
    // Together with the two frames above this passes the 0.1 s delay, and only then does the strip
    // go back to page 0.
    runner.stepSeconds(0.1f);
    EXPECT_EQ(stripX(), 892.0f);
}

TEST_F(Screens, InterstitialWithTwoAppsSkipsTheThirdPageInsteadOfFailing) {
    OpenedUrls urls;
    load(objects(holder(2) + "," + kCarousel));
    runner.stepSeconds(0.2f);
    EXPECT_EQ(stripX(), 892.0f) << "the set-up routine ran to its end";
    // Jumps into the third page's span, the one whose app has no icon in this scene.
    carousel()->time = 6.5f;
    runner.stepSeconds(0.5f);
    EXPECT_EQ(UISdkInterstitial::_index, 2);
    carousel()->OpenBigURL();  // the third app exists in the text, only its icon is missing
    EXPECT_EQ(urls.last(), std::string(ServiceSettings::kStoreDetailsUrl) + "com.gravellane.starrally");
    EXPECT_EQ(engine::Preferences::getInt("url_2"), 3);
}

TEST(ReviewCount, ThousandsAndAThreeDigitRemainder) {
    // 3456 / 1000 gives 3 and the remainder is 456. For 1005 the remainder 5 has to be padded to
    // 005, or the text would read (1,5).
    EXPECT_EQ(UISdkInterstitial::reviewCount(3456), "(3,456)");
    EXPECT_EQ(UISdkInterstitial::reviewCount(1005), "(1,005)");
    EXPECT_EQ(UISdkInterstitial::reviewCount(4999), "(4,999)");
}

TEST_F(Screens, ScrollViewControllerSlidesSmoothlyOnATenSecondCycle) {
    load(objects(R"({"name": "Pop", "components": [{"type": "ScrollViewController", "content": "Pop/Strip",
        "dot1": "Pop/D1", "dot2": "Pop/D2", "dot3": "Pop/D3"}], "children": [{"name": "Strip"},
        {"name": "D1", "components": [{"type": "Image"}]}, {"name": "D2", "components": [{"type": "Image"}]},
        {"name": "D3", "components": [{"type": "Image"}]}]})"));
    auto* c = find("Pop")->getComponent<ScrollViewController>();
    // Plants a page left over from another screen in the shared index, which the first step has to
    // put back to 0.
    UISdkInterstitial::_index = 2;
    runner.step();
    EXPECT_EQ(UISdkInterstitial::_index, 0);
    EXPECT_EQ(find("Pop/D1")->getComponent<engine::UiImage>()->color().r, 0.0f);
    runner.stepSeconds(3.0f);
    EXPECT_EQ(UISdkInterstitial::_index, 1);
    EXPECT_GE(c->distance, 0.0f) << "the smoothing never passes 0";
    // The smoothing nears its target without having to land on it, so the checks allow a
    // remainder: under 5 units at 0 here, and under 12 at -892 below.
    EXPECT_LT(c->distance, 5.0f);
    runner.stepSeconds(3.0f);
    EXPECT_EQ(UISdkInterstitial::_index, 2);
    EXPECT_LT(c->distance, -880.0f);
    EXPECT_EQ(find("Pop/D3")->getComponent<engine::UiImage>()->color().r, 0.0f);
    // On this screen the current page's dot has a red value of 0 and the others have 255.
    EXPECT_EQ(find("Pop/D1")->getComponent<engine::UiImage>()->color().r, 255.0f);
    runner.stepSeconds(4.1f);
    EXPECT_EQ(UISdkInterstitial::_index, 0);
    // The return to page 0 is a jump and not a slide: about 0.1 s into the new cycle the strip is
    // already at exactly 892.
    EXPECT_EQ(find("Pop/Strip")->transform().localPosition().x, 892.0f);
}

std::string moreGamesList() {
    // The digit that ends each name is the app's index, which ClickIconURL reads back from the
    // clicked object. The texts start as "-", so a filled entry cannot be confused with an
    // untouched one.
    auto entry = [](int k) {
        std::string n = "Game" + std::to_string(k);
        return R"({"name": ")" + n +
               R"(", "children": [{"name": "Icon", "components": [{"type": "RawImage"}]},
            {"name": "Title", "components": [{"type": "Text", "text": "-"}]},
            {"name": "Des", "components": [{"type": "Text", "text": "-"}]}]})";
    };
    return R"({"name": "List", "components": [{"type": "UISdkMoreGame",
        "allIconObj": ["List/Game0", "List/Game1", "List/Game2"]}], "children": [)" +
           entry(0) + "," + entry(1) + "," + entry(2) + "]}";
}

TEST_F(Screens, MoreGamesListFillsItsEntriesAndOpensTheClickedApp) {
    OpenedUrls urls;
    load(objects(holder(3) + "," + moreGamesList()));
    runner.step();
    EXPECT_EQ(find("List/Game2/Title")->getComponent<engine::Text>()->text(), "Star Rally");
    EXPECT_EQ(find("List/Game0/Icon")->getComponent<engine::RawImage>()->texture(), "icon/fuel");
    EXPECT_NE(find("List/Game1/Des")->getComponent<engine::Text>()->text().find("canyon"), std::string::npos);

    auto* list = find("List")->getComponent<UISdkMoreGame>();
    list->ClickIconURL(find("List/Game2"));
    EXPECT_EQ(urls.last(), std::string(ServiceSettings::kStoreDetailsUrl) + "com.gravellane.starrally");
    EXPECT_EQ(engine::Preferences::getInt("url_2"), 3);

    // The pointer is fetched once because the loop renames the object, after which its old path no
    // longer leads to it.
    engine::SceneObject* first = find("List/Game0");
    // The names fail in different ways: no digit at all, a letter in the digit's place, a minus
    // sign and a space. "Game 2" does end in a digit and is still refused, so looking at the last
    // character alone would not be enough.
    for (const char* name : {"Gam", "Gamex", "Game-1", "Game 2"}) {
        engine::Log::clear();
        first->setName(name);
        list->ClickIconURL(first);
        EXPECT_TRUE(logged(engine::Log::Level::Error, "does not end in an app index")) << name;
    }
    // The one command is the valid click on Game2 from before the loop.
    EXPECT_EQ(urls.commands.size(), 1u) << "bad names open nothing";
}

TEST_F(Screens, MoreGamesListHidesEntriesPastTheLastApp) {
    load(objects(
        R"({"name": "Holder", "components": [{"type": "MoreGames", "gameInfo": "no/such/file.txt"}]},)" +
        moreGamesList()));
    runner.step();
    EXPECT_TRUE(logged(engine::Log::Level::Error, "no/such/file.txt"));
    // A text that cannot be read leaves no apps, so even entry 0 lies past the last one and all
    // three have to be hidden.
    EXPECT_EQ(MoreGames::count, 0);
    for (const char* e : {"Game0", "Game1", "Game2"})
        EXPECT_FALSE(find("List")->findChild(e)->activeSelf()) << e;
}

}  // namespace
}  // namespace game::testing
