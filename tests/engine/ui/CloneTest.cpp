/*
 * Clones a button with children, events, a slider, a toggle and an animation, and checks where the
 * references of the clone lead. Those to objects inside the cloned tree must move to the copy, and
 * those to objects outside it must stay shared. The tests compare fields first, then click the
 * copy and play its clip to see that the original does not change. Event calls written in the file
 * are cloned, while listeners added in code are not.
 */
#include <gtest/gtest.h>

#include "engine/scene/Instantiate.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/ClipAnimation.hpp"
#include "engine/ui/EventTrigger.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/UiGeometry.hpp"
#include "tests/engine/ui/UiTest.hpp"

using namespace engine;

namespace {

// A template button (as a message box keeps them) whose events point into itself and outside it.
const char* kTemplate = R"(
    {"name": "Status", "rect": {}, "components": [{"type": "Text", "text": "idle"}]},
    {"name": "Group", "rect": {}, "components": [{"type": "ToggleGroup", "allowSwitchOff": true}]},
    {"name": "Yes", "rect": {"anchoredPosition": [-200, 0], "sizeDelta": [160, 60]},
     "components": [
        {"type": "Image", "sprite": "white", "color": "#30A040"},
        {"type": "Button", "interactable": true, "colors": {"pressedColor": [0.5, 0.5, 0.5, 1], "fadeDuration": 0},
         "onClick": [{"target": "Canvas/Yes/Caption", "component": "Text", "call": "SetText", "arg": "pressed"},
                     {"target": "Canvas/Status", "component": "Text", "call": "SetText", "arg": "yes"}]},
        {"type": "EventTrigger", "triggers": [
            {"eventID": "PointerDown", "callback": [{"target": "Canvas/Yes/Mark", "call": "SetActive", "arg": true}]}]},
        {"type": "ClipAnimation", "playAutomatically": false,
         "clips": [{"name": "pop", "curves": [{"path": "Caption", "property": "scale", "keys": [[0, 1], [0.2, 1.2]]}]}]}],
     "children": [
        {"name": "Caption", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
         "components": [{"type": "Text", "text": "Yes", "alignment": "MiddleCenter", "bestFit": true}]},
        {"name": "Mark", "rect": {}, "active": false},
        {"name": "Level", "rect": {"sizeDelta": [100, 10]},
         "components": [{"type": "Slider", "fillRect": "Canvas/Yes/Level/Fill", "value": 0.3}],
         "children": [{"name": "Fill", "rect": {}}]},
        {"name": "Check", "rect": {"anchoredPosition": [60, 0], "sizeDelta": [20, 20]},
         "components": [{"type": "Image"}, {"type": "Toggle", "group": "Canvas/Group", "graphic": "Canvas/Yes/Check"}]}]})";

}  // namespace

TEST_F(UiTest, ACloneKeepsItsEventListsAndPointsIntoItself) {
    loadCanvas(kTemplate);
    SceneObject* original = find("Canvas/Yes");
    SceneObject* copy = instantiate(*original, find("Canvas"));
    ASSERT_NE(copy, nullptr);
    // The copy starts at the original's place, -200 from the centre. Moving it to +200 separates
    // the two, so that a tap can hit only one of them.
    copy->rectTransform()->setAnchoredPosition({200, 0});
    runner.step();

    // Field values came along.
    auto* caption = copy->findChild("Caption")->getComponent<Text>();
    EXPECT_EQ(caption->text(), "Yes");
    EXPECT_EQ(caption->alignment(), Text::Anchor::MiddleCenter);
    EXPECT_TRUE(caption->bestFit());
    EXPECT_EQ(copy->getComponent<Button>()->colors().pressedColor, Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(copy->getComponent<EventTrigger>()->triggers().size(), 1u);
    // The clip's length follows from its last key at 0.2 s.
    EXPECT_FLOAT_EQ(copy->getComponent<ClipAnimation>()->clipLength("pop"), 0.2f);
    // References inside the copy point into the copy; the group outside stays shared.
    auto* slider = copy->findChild("Level")->getComponent<Slider>();
    // The file names the original's fill by its full path, so a reference copied as it stands
    // would let the copy's slider move the original's bar.
    EXPECT_EQ(slider->fillRect(), copy->findChild("Level/Fill")->rectTransform());
    EXPECT_FLOAT_EQ(slider->value(), 0.3f);
    auto* toggle = copy->findChild("Check")->getComponent<Toggle>();
    // The group is not part of the cloned tree, so both toggles belong to the same one.
    EXPECT_EQ(toggle->group(), original->findChild("Check")->getComponent<Toggle>()->group());
    EXPECT_EQ(toggle->graphic(), copy->findChild("Check")->getComponent<Graphic>());

    // Clicking the copy runs the copy's calls: its own caption, the shared status line.
    tap({800, 360});
    EXPECT_EQ(caption->text(), "pressed");
    EXPECT_EQ(original->findChild("Caption")->getComponent<Text>()->text(), "Yes");
    EXPECT_EQ(get<Text>("Canvas/Status")->text(), "yes");
    // Mark is switched on by the EventTrigger's PointerDown call, a second event list beside the
    // button's onClick.
    EXPECT_TRUE(copy->findChild("Mark")->activeSelf());
    EXPECT_FALSE(original->findChild("Mark")->activeSelf());
    // The copy's animation moves the copy.
    copy->getComponent<ClipAnimation>()->play("pop");
    // 0.3 s is past the clip's 0.2 s, so the caption must rest at the last key, 1.2.
    runner.stepSeconds(0.3f);
    EXPECT_NEAR(copy->findChild("Caption")->transform().localScale().x, 1.2f, 1e-4f);
    EXPECT_EQ(original->findChild("Caption")->transform().localScale().x, 1.0f);
}

TEST_F(UiTest, ListenersAddedInCodeAreNotCloned) {
    loadCanvas(kTemplate);
    SceneObject* original = find("Canvas/Yes");
    int calls = 0;
    original->getComponent<Button>()->onClick().addListener([&] { ++calls; });
    SceneObject* copy = instantiate(*original, find("Canvas"));
    // The two kinds are kept apart: the code listener stays with the original alone, while both
    // onClick entries from the file come along.
    EXPECT_EQ(copy->getComponent<Button>()->onClick().listenerCount(), 0u);
    EXPECT_EQ(copy->getComponent<Button>()->onClick().persistentCalls().size(), 2u);
}
