/*
 * Checks the smaller menu widgets on scenes built from JSON text: a toggle group that keeps its
 * choice in the preferences, a gliding switch knob, a position control, and a pop-up that clones
 * its buttons from templates. The fixtures add lookups to PanelTest, Widgets for the three tabs
 * and PopUpTest for the current pop-up. The scene builders write object paths as text, so a name
 * in the hierarchy and the paths that lead to it must change together. Preferences and the pop-up
 * can outlive a scene load, which the repeated loads below take into account.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Preferences.hpp"
#include "engine/core/Time.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Toggle.hpp"
#include "game/menu/panels/PopUp.hpp"
#include "game/menu/panels/UiToggle.hpp"
#include "game/menu/panels/UiToggleGroup.hpp"
#include "tests/game/menu/panels/PanelFixture.hpp"

namespace panels_test {
namespace {

using engine::Color;
using engine::Vector2;

// Three tabs in a group; `key` and `marked` (the member set isEnabled in the file, -1 for none).
std::string tabs(const std::string& key, int marked) {
    std::string members;
    for (int i = 0; i < 3; ++i) {
        const std::string n = "Tab" + std::to_string(i);
        // The comma goes before each member except the first, as JSON allows none at the end of a
        // list.
        members += std::string(i ? "," : "") + R"({"name": ")" + n + R"(", "rect": {}, "components": [
            {"type": "Image"}, {"type": "Button"}, {"type": "UiToggle", "toggleGroup": "Canvas/Tabs",
             "Graphic": "Canvas/Tabs/)" +
                   n + R"(", "Text": "Canvas/Tabs/)" + n + R"(/Label",
             "Pointer": "Canvas/Tabs/)" +
                   n + R"(/Pointer", "isEnabled": )" + (i == marked ? "true" : "false") +
                   R"(}], "children": [{"name": "Label", "rect": {}, "components": [{"type": "Text"}]},
                                  {"name": "Pointer", "rect": {}, "components": [{"type": "Image"}]}]})";
    }
    // The order of this list gives each tab its number: Tab1 is announced and stored as 1.
    return R"({"name": "Tabs", "rect": {}, "components": [{"type": "UiToggleGroup", "savePrefKey": ")" + key +
           R"(", "toggles": ["Canvas/Tabs/Tab0", "Canvas/Tabs/Tab1", "Canvas/Tabs/Tab2"]}], "children": [)" +
           members + "]}";
}

class Widgets : public PanelTest {
  protected:
    // Needs a scene from tabs() to be loaded and an index from 0 to 2, since the found object is
    // used without a check.
    game::UiToggle* tab(int i) {
        return find("Canvas/Tabs/Tab" + std::to_string(i))->getComponent<game::UiToggle>();
    }
    // The member shown as selected (selected colour on graphic and text, pointer on), checking that
    // every other one shows as unselected; -1 when none is.
    int shownSelected() {
        int selected = -1;
        for (int i = 0; i < 3; ++i) {
            game::UiToggle* t = tab(i);
            // The flag is the reference: pointer, graphic and text are each held against it, so a
            // tab whose look lags behind its state fails here.
            const bool on = t->isEnabled;
            EXPECT_EQ(t->Pointer->enabled(), on) << i;
            // The scene text sets no colours, so green and white are the defaults a tab shows when
            // nothing is configured.
            EXPECT_EQ(t->Graphic->color(), on ? Color(0, 1, 0, 1) : Color(1, 1, 1, 1)) << i;
            EXPECT_EQ(t->Text->color(), t->Graphic->color()) << i;
            if (on) selected = i;
        }
        return selected;
    }
};

TEST_F(Widgets, ToggleGroupsRestoreTheSavedChoiceWhichAMarkedMemberDoesNotOverwrite) {
    struct Case {
        const char* what;
        std::string key;
        int stored;  // -1: nothing stored
        int marked;
        // The tab selected after loading, or -1 for none.
        int selected;
        int storedAfter;  // -1: key absent
    };
    // In the second row 2 is stored and Tab0 is marked: Tab2 ends up selected and 2 is still
    // stored, so the mark has neither won nor been written. In the third row nothing is stored,
    // and the marked Tab1 is both selected and saved as 1.
    const std::vector<Case> cases = {
        {"saved choice, nothing marked", "tab", 2, -1, 2, 2},
        {"saved choice wins over a marked member", "tab", 2, 0, 2, 2},
        {"nothing saved: the marked member selects and is kept", "tab", -1, 1, 1, 1},
        {"no key: the marked member selects, nothing kept", "", -1, 1, 1, -1},
        {"no key, nothing marked", "", -1, -1, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Rows share a key, so a choice stored by one row would otherwise be restored in the next.
        engine::Preferences::deleteAll();
        if (c.stored >= 0) engine::Preferences::setInt(c.key, c.stored);
        loadPanels(tabs(c.key, c.marked));
        runner.step(2);
        if (c.selected >= 0) {
            EXPECT_EQ(shownSelected(), c.selected);
        } else {
            // shownSelected cannot be used here. Tabs that were never written keep their look from
            // the file, where the pointer is on although the tab is not enabled.
            for (int i = 0; i < 3; ++i)
                EXPECT_FALSE(tab(i)->isEnabled);  // never shown, never selected
        }
        // A missing key and a stored -1 are different results, as the group can store -1 itself,
        // so absence is checked with hasKey.
        if (c.storedAfter < 0) {
            EXPECT_FALSE(engine::Preferences::hasKey(c.key));
        } else {
            EXPECT_EQ(engine::Preferences::getInt(c.key, -1), c.storedAfter);
        }
    }
}

TEST_F(Widgets, ClicksAndIndicesOutsideTheGroupAreAnnouncedAndKept) {
    loadPanels(tabs("tab", 0));
    auto* group = find("Canvas/Tabs")->getComponent<game::UiToggleGroup>();
    std::vector<int> announced;
    // Added after loading, so the selection of the marked Tab0 is not among the announced numbers.
    group->OnToggleEvent.addListener([&](int id) { announced.push_back(id); });

    tab(1)->object().getComponent<engine::Button>()->press();
    tab(1)->object().getComponent<engine::Button>()->press();  // again: written, raised and kept again
    EXPECT_EQ(shownSelected(), 1);
    // No tab has this number. All three are deselected, and the 7 is still stored and announced.
    group->SelectToggle(7);
    EXPECT_EQ(shownSelected(), -1);
    EXPECT_EQ(engine::Preferences::getInt("tab"), 7);
    // The cast picks the overload that takes a toggle. A null toggle counts as number -1, which is
    // announced and stored like the others.
    group->SelectToggle(static_cast<game::UiToggle*>(nullptr));
    EXPECT_EQ(announced, (std::vector<int>{1, 1, 7, -1}));
    EXPECT_EQ(engine::Preferences::getInt("tab"), -1);
}

TEST_F(Widgets, ToggleSliderKnobGlidesAndTurnsRoundFromWhereItIs) {
    // The knob starts at -5, which is neither end position, so a knob that snapped into place on
    // loading would be noticed.
    loadPanels(R"({"name": "Switch", "rect": {}, "components": [{"type": "Image"}, {"type": "Toggle"},
        {"type": "ToggleSlider", "disabledPosition": [-20, 0], "enabledPosition": [20, 0],
         "graphic": "Canvas/Switch/Knob"}], "children": [{"name": "Knob", "rect": {"anchoredPosition": [-5, 0]},
         "components": [{"type": "Image"}]}]})");
    auto* toggle = find("Canvas/Switch")->getComponent<engine::Toggle>();
    auto* knob = find("Canvas/Switch/Knob")->rectTransform();
    runner.step(5);
    EXPECT_EQ(knob->anchoredPosition(), Vector2(-5, 0));  // not moved until the toggle changes

    toggle->setIsOn(true);
    // The first move happens inside the change: a quarter of the way at 60 frames a second.
    EXPECT_NEAR(knob->anchoredPosition().x, -5 + 25 * 0.25f, 1e-3f);
    // Each move covers a quarter of what is left: from -5 to 1.25, then to about 5.94. One more
    // move is therefore enough to pass the 5 checked below.
    runner.step(2);
    const float turnedAt = knob->anchoredPosition().x;
    EXPECT_GT(turnedAt, 5.0f);
    toggle->setIsOn(false);
    // The new glide starts from the knob's present place, not from the far end. The old one must
    // have stopped, or the two would pull the knob in opposite directions.
    EXPECT_NEAR(knob->anchoredPosition().x, turnedAt + (-20 - turnedAt) * 0.25f, 1e-3f);
    // The knob has at most 40 units to go. Keeping three quarters per frame brings that below 0.1
    // in 21 moves, so sixty frames are ample. The exact comparison works because the last bit is
    // set, not approached.
    runner.step(60);
    EXPECT_EQ(knob->anchoredPosition(), Vector2(-20, 0));  // set exactly once within 0.1
}

TEST_F(Widgets, RectControllMovesOneAxisAtATime) {
    loadPanels(
        R"({"name": "Bar", "rect": {"anchoredPosition": [3, 4]}, "components": [{"type": "RectControll"}]})");
    auto* bar = find("Canvas/Bar");
    // Taken as the last component of the object, so RectControll has to stay last in the scene
    // text. Its methods are called by name, as event entries in a scene do.
    auto* control = bar->getComponents<engine::Component>().back();
    control->call("SetX", 30.0f);
    EXPECT_EQ(bar->rectTransform()->anchoredPosition(), Vector2(30, 4));
    control->call("SetY", -8.0f);
    EXPECT_EQ(bar->rectTransform()->anchoredPosition(), Vector2(30, -8));
}

// A pop-up on a root of its own: message, two avatars, four templates and a close button.
std::string popUpScene(bool sharedRoot) {
    // This piece begins after an object's rect and ends with that object's closing brace, so the
    // caller writes the opening brace, the name and the rect.
    const std::string button = R"(, "components": [{"type": "Image"}, {"type": "Button"}], "children": [
        {"name": "Label", "rect": {}, "components": [{"type": "Text", "text": "Ok"}]}]})";
    const std::string popUp =
        R"({"name": "PopUp", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        "components": [{"type": "CanvasGroup"}, {"type": "PopUp", "messageText": "PopUp/Message",
          "avatars": ["PopUp/Avatar0", "PopUp/Avatar1"], "yesButtonEtalon": "PopUp/Yes", "noButtonEtalon": "PopUp/No",
          "okButtonEtalon": "PopUp/Ok", "defaultButtonEtalon": "PopUp/Plain", "closeButton": "PopUp/Close"}],
        "children": [{"name": "Message", "rect": {}, "components": [{"type": "Text"}]},
          {"name": "Avatar0", "rect": {}, "components": [{"type": "Image"}]},
          {"name": "Avatar1", "rect": {}, "components": [{"type": "Image"}]},
          {"name": "Yes", "rect": {"anchoredPosition": [-100, -80], "sizeDelta": [160, 50]})" +
        button + R"(, {"name": "No", "rect": {"anchoredPosition": [100, -80], "sizeDelta": [160, 50]})" +
        button + R"(, {"name": "Ok", "rect": {"anchoredPosition": [0, -80], "sizeDelta": [160, 50]})" +
        button + R"(, {"name": "Plain", "rect": {"anchoredPosition": [0, -80], "sizeDelta": [160, 50]})" +
        button +
        R"(, {"name": "Close", "rect": {}, "components": [{"type": "Image"}, {"type": "Button"}]}]})";
    if (sharedRoot)
        return R"({"objects": [{"name": "Canvas", "rect": {}, "components": [{"type": "Canvas", "sortingOrder": 2}],
            "children": [{"name": "Menu", "rect": {}}, )" +
               [&] {
                   std::string p = popUp;
                   for (const char* n :
                        {"Message", "Avatar0", "Avatar1", "Yes", "No", "Ok", "Plain", "Close"}) {
                       // The search text starts with the quote, so "PopUp/Yes" becomes
                       // "Canvas/PopUp/Yes" and no longer matches. Without the quote the loop
                       // would find its own replacement again and never end.
                       const std::string from = std::string("\"PopUp/") + n + "\"";
                       for (auto at = p.find(from); at != std::string::npos; at = p.find(from))
                           p.replace(at, from.size(), std::string("\"Canvas/PopUp/") + n + "\"");
                   }
                   return p;
               }() +
               "]}]}";
    // Here the pop-up is a root next to the canvas, so its paths stay as they were written.
    return R"({"objects": [{"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}]}, )" + popUp +
           "]}";
}

class PopUpTest : public PanelTest {
  protected:
    game::PopUp* popUp() { return game::PopUp::Inst(); }
};

TEST_F(PopUpTest, StartsHiddenAndShowsAMessageWithClonedButtons) {
    load(popUpScene(false));
    runner.step();
    game::PopUp* p = popUp();
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->object().persistent());
    EXPECT_EQ(p->group()->alpha(), 0.0f);
    EXPECT_FALSE(p->group()->interactable());
    EXPECT_FALSE(p->group()->blocksRaycasts());
    // The templates are switched off themselves; what the player gets to see are clones.
    for (auto* b : {game::PopUp::YES(), game::PopUp::NO(), game::PopUp::OK(), game::PopUp::DEFAULT()})
        EXPECT_FALSE(b->object().activeSelf());

    int yes = 0;
    // The second argument is an index into avatars: 1 switches the second picture on and the first
    // off.
    p->NewCoice("Buy this track?", 1,
                {game::pButt(
                     game::PopUp::YES(), [&] { ++yes; }, "Sure"),
                 game::pButt(game::PopUp::NO())});
    EXPECT_EQ(p->messageText->text(), "Buy this track?");
    EXPECT_FALSE(p->avatars[0]->object().activeSelf());
    EXPECT_TRUE(p->avatars[1]->object().activeSelf());
    ASSERT_EQ(p->buttons().size(), 2u);
    auto caption = [](engine::Button* b) {
        return b->object().getComponentInChildren<engine::Text>()->text();
    };
    EXPECT_EQ(caption(p->buttons()[0].get()), "Sure");
    EXPECT_EQ(caption(p->buttons()[1].get()), "Ok");  // no text: the template's caption
    // A clone has to be switched on explicitly, because the template it is copied from is
    // inactive.
    EXPECT_TRUE(p->buttons()[0]->object().activeSelf());
    EXPECT_TRUE(p->group()->interactable());  // at once; the opacity follows
    // Ten frames stop the fade somewhere in the middle, which the turn below needs.
    runner.step(10);
    const float half = p->group()->alpha();
    EXPECT_GT(half, 0.2f);
    EXPECT_LT(half, 0.95f);

    // Closing during the fade in takes input away at once and turns round from where it is.
    p->Close();
    EXPECT_FALSE(p->group()->interactable());
    runner.step();
    // Compared with the opacity at the turn: a fade out that restarted from full opacity would be
    // above it.
    EXPECT_LT(p->group()->alpha(), half);
    p->Open();
    runner.step(90);
    EXPECT_EQ(p->group()->alpha(), 1.0f);

    // A cloned button runs its action, then closes the pop-up.
    p->buttons()[0]->press();
    EXPECT_EQ(yes, 1);
    EXPECT_FALSE(p->group()->interactable());
    runner.step(90);
    EXPECT_EQ(p->group()->alpha(), 0.0f);

    // The next message's clones replace the last ones, which leave the screen at once.
    std::vector<engine::Handle<engine::Button>> old = p->buttons();
    p->NewCoice("Not enough coins", 0, {game::pButt()});
    EXPECT_FALSE(old[0]->object().activeSelf());
    // The old clones are switched off inside the call and destroyed by the end of this frame. From
    // then on their handles test false, which is how the copy can tell.
    runner.step();
    EXPECT_FALSE(old[0]);
    EXPECT_FALSE(old[1]);
    ASSERT_EQ(p->buttons().size(), 1u);
    EXPECT_TRUE(p->avatars[0]->object().activeSelf());
    p->closeButton->press();
    EXPECT_FALSE(p->group()->interactable());
}

TEST_F(PopUpTest, OnePopUpSurvivesSceneLoadsOnARootOfItsOwn) {
    // Under the shared menu canvas the pop-up is moved out first, so the menu is neither kept across
    // loads nor destroyed by a second pop-up.
    load(popUpScene(true));
    // The pop-up moves itself during loading or this first frame; the checks below look at the
    // finished move.
    runner.step();
    game::PopUp* first = popUp();
    ASSERT_TRUE(first);
    EXPECT_TRUE(logged(engine::Log::Level::Warning, "moved onto a root of its own"));
    EXPECT_NE(first->object().root()->name(), "Canvas");
    EXPECT_FALSE(find("Canvas")->persistent());

    load(popUpScene(true), "again");
    runner.step(2);
    // The second scene brought a pop-up of its own. The newcomer goes and the first stays, so
    // pointers to it remain good across loads.
    EXPECT_EQ(engine::World::current().findAllOfType<game::PopUp>().size(), 1u);
    EXPECT_EQ(popUp(), first);
    // If the second pop-up had taken its root with it, the menu beside it would be gone too.
    ASSERT_TRUE(find("Canvas/Menu"));  // the second scene's menu is whole
}

TEST_F(PopUpTest, WithoutAPopUpLookupsLogAndGiveNothing) {
    // Loads a scene without a pop-up.
    loadPanels("");
    EXPECT_EQ(game::PopUp::OK(), nullptr);
    // A button description can still be made without a pop-up, but it has no template to clone.
    EXPECT_FALSE(game::pButt().etalon);
    EXPECT_TRUE(logged(engine::Log::Level::Error, "One active PopUp is needed in the scene"));
}

}  // namespace
}  // namespace panels_test
