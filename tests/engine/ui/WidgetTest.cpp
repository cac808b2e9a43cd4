#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Time.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/ScrollView.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/ToggleGroup.hpp"
#include "engine/ui/UiGeometry.hpp"
#include "engine/ui/UiImage.hpp"
#include "tests/engine/ui/UiTest.hpp"

using namespace engine;

namespace {

// A 400-unit slider centred on the screen (x 440..840) with a fill and a 20-unit handle.
std::string sliderScene(const std::string& fields) {
    return R"({"name": "Slider", "rect": {"sizeDelta": [400, 20]},
        "components": [{"type": "Slider", "fillRect": "Canvas/Slider/Fill", "handleRect": "Canvas/Slider/Area/Handle")" +
           fields + R"(}],
        "children": [
            {"name": "Fill", "rect": {"sizeDelta": [0, 0]}, "components": [{"type": "Image"}]},
            {"name": "Area", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
             "children": [{"name": "Handle", "rect": {"sizeDelta": [20, 20]}, "components": [{"type": "Image"}]}]}]})";
}

}  // namespace

TEST_F(UiTest, SliderFollowsThePointerAndRaisesItsEvent) {
    loadCanvas(sliderScene(R"(, "minValue": 0, "maxValue": 100, "value": 50)"));
    Slider* s = get<Slider>("Canvas/Slider");
    std::vector<float> changes;
    s->onValueChanged().addListener([&](float v) { changes.push_back(v); });
    RectTransform* fill = find("Canvas/Slider/Fill")->rectTransform();
    EXPECT_EQ(fill->anchorMax(), Vector2(0.5f, 1));

    // A press on the track jumps there; the drag starts at once (no threshold for sliders).
    runner.pointerDown({540, 360});
    runner.step();
    EXPECT_NEAR(s->value(), 25, 1e-3f);
    runner.pointerMove({543, 360});
    runner.step();
    EXPECT_NEAR(s->value(), 25.75f, 1e-3f);
    runner.pointerMove({2000, 360});  // past the end: clamped
    runner.step();
    runner.pointerUp({2000, 360});
    runner.step();
    EXPECT_EQ(s->value(), 100);
    EXPECT_EQ(changes.size(), 3u);
    EXPECT_EQ(fill->anchorMax(), Vector2(1, 1));
    auto handle = UiGeometry::screenRect(*find("Canvas/Slider/Area/Handle")->rectTransform());
    EXPECT_NEAR(handle.center().x, 840, 1e-3f);

    // Taking the handle off its centre does not make it jump.
    runner.pointerDown({845, 360});
    runner.step();
    EXPECT_EQ(s->value(), 100);
    runner.pointerUp({845, 360});
    runner.step();
}

TEST_F(UiTest, SliderWholeNumbersRangeAndDirection) {
    loadCanvas(
        sliderScene(R"(, "minValue": 0, "maxValue": 10, "wholeNumbers": true, "direction": "RightToLeft")"));
    Slider* s = get<Slider>("Canvas/Slider");
    int events = 0;
    s->onValueChanged().addListener([&](float) { ++events; });
    s->setValue(3.4f);
    EXPECT_EQ(s->value(), 3);
    s->setValue(3.2f);  // the same whole number: no event
    EXPECT_EQ(events, 1);
    s->setValue(-5);
    EXPECT_EQ(s->value(), 0);
    s->setValue(1e9f);
    EXPECT_EQ(s->value(), 10);
    // Right to left: a press at 30% from the left is 70% of the range.
    tap({440 + 120, 360});
    EXPECT_EQ(s->value(), 7);
    s->setValueWithoutNotify(2);
    EXPECT_EQ(events, 4);
    // A gauge set beyond its range holds the clamped value.
    s->setMaxValue(5);
    s->setValue(104);
    EXPECT_EQ(s->value(), 5);
    // Not interactable: the pointer changes nothing.
    s->setInteractable(false);
    tap({440, 360});
    EXPECT_EQ(s->value(), 5);
}

TEST_F(UiTest, ToggleClicksRaiseValueChanged) {
    loadCanvas(R"({"name": "Music", "rect": {"sizeDelta": [60, 60]},
        "components": [{"type": "Image"}, {"type": "Toggle", "isOn": true, "graphic": "Canvas/Music/Check"}],
        "children": [{"name": "Check", "rect": {"sizeDelta": [40, 40]}, "components": [{"type": "Image"}]}]})");
    Toggle* t = get<Toggle>("Canvas/Music");
    Graphic* check = get<Graphic>("Canvas/Music/Check");
    std::vector<bool> values;
    t->onValueChanged().addListener([&](bool on) { values.push_back(on); });
    EXPECT_EQ(check->tint().a, 1.0f);
    tap({640, 360});
    runner.step(10);
    EXPECT_FALSE(t->isOn());
    EXPECT_NEAR(check->tint().a, 0.0f, 1e-4f);  // the check mark faded out
    t->setIsOn(true);
    t->setIsOn(true);  // unchanged: no event
    t->setIsOnWithoutNotify(false);
    EXPECT_EQ(values, (std::vector<bool>{false, true}));
}

TEST_F(UiTest, ToggleGroupKeepsOneOn) {
    std::string entries;
    for (int i = 0; i < 3; ++i)
        entries += std::string(i ? "," : "") + R"({"name": "T)" + std::to_string(i) +
                   R"(", "rect": {"anchoredPosition": [)" + std::to_string(i * 100) +
                   R"(, 0], "sizeDelta": [80, 80]}, "components": [{"type": "Image"},
                   {"type": "Toggle", "group": "Canvas/Group"}]})";
    loadCanvas(R"({"name": "Group", "rect": {}, "components": [{"type": "ToggleGroup"}]},)" + entries);
    runner.step();
    Toggle* t[3] = {get<Toggle>("Canvas/T0"), get<Toggle>("Canvas/T1"), get<Toggle>("Canvas/T2")};
    ToggleGroup* group = get<ToggleGroup>("Canvas/Group");
    // At start the first is turned on, since the group must keep one on.
    EXPECT_TRUE(t[0]->isOn());
    std::vector<std::string> log;
    for (int i = 0; i < 3; ++i)
        t[i]->onValueChanged().addListener(
            [&log, i](bool on) { log.push_back(std::to_string(i) + (on ? "+" : "-")); });
    tap({840, 360});  // T2
    EXPECT_TRUE(t[2]->isOn());
    EXPECT_FALSE(t[0]->isOn());
    EXPECT_EQ(group->activeToggles().size(), 1u);
    // Clicking the one that is on keeps it on, and says so.
    tap({840, 360});
    EXPECT_TRUE(t[2]->isOn());
    EXPECT_EQ(log, (std::vector<std::string>{"0-", "2+", "2+"}));
    // With switching off allowed it can go off.
    group->setAllowSwitchOff(true);
    t[2]->setIsOn(false);
    EXPECT_FALSE(group->anyTogglesOn());
    // A locked entry ignores the player.
    t[1]->setInteractable(false);
    tap({740, 360});
    EXPECT_FALSE(t[1]->isOn());
}

class Scroll : public UiTest {
protected:
    // A 400 x 100 viewport (x 440..840) over a 1200-unit row of content, horizontal only.
    void SetUp() override {
        UiTest::SetUp();
        loadCanvas(R"({"name": "List", "rect": {"sizeDelta": [400, 100]},
            "components": [{"type": "Image"}, {"type": "ScrollView", "content": "Canvas/List/View/Content",
                            "viewport": "Canvas/List/View", "vertical": false}],
            "children": [{"name": "View", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                          "components": [{"type": "RectMask"}],
                          "children": [{"name": "Content", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 1],
                                        "pivot": [0, 0.5], "sizeDelta": [1200, 0]},
                                        "components": [{"type": "Image"}]}]}]})");
        view = get<ScrollView>("Canvas/List");
        content = find("Canvas/List/View/Content")->rectTransform();
        runner.step();
    }
    ScrollView* view = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(Scroll, DragMovesTheContentAndInertiaCarriesItOn) {
    dragPointer({800, 360}, {600, 360}, 10);
    float released = content->anchoredPosition().x;
    // The content follows from where the drag began (the first move, 20 px in), plus the glide of the
    // release frame.
    EXPECT_LT(released, -180.0f);
    EXPECT_GT(released, -200.0f);
    EXPECT_LT(view->velocity().x, -100.0f);
    runner.step(30);
    float later = content->anchoredPosition().x;
    EXPECT_LT(later, released - 20);  // glided on
    float speed = std::fabs(view->velocity().x);
    runner.step(30);
    EXPECT_LT(std::fabs(view->velocity().x), speed);  // and slows down
    runner.stepSeconds(5);
    EXPECT_EQ(view->velocity().x, 0.0f);
    EXPECT_GE(content->anchoredPosition().x, -800.0f);
    EXPECT_EQ(content->anchoredPosition().y, 0.0f);  // vertical is off
}

TEST_F(Scroll, PulledPastTheEdgeItSpringsBack) {
    dragPointer({500, 360}, {800, 360}, 10);
    float pulled = content->anchoredPosition().x;
    // Past the left edge the content follows less than the pointer (290 px of drag).
    EXPECT_GT(pulled, 20.0f);
    EXPECT_LT(pulled, 290.0f);
    runner.stepSeconds(1.5f);
    EXPECT_NEAR(content->anchoredPosition().x, 0.0f, 0.5f);
    EXPECT_EQ(view->velocity().x, 0.0f);
}

TEST_F(Scroll, CodeSetsThePositionAndTheNormalizedPosition) {
    content->setAnchoredPosition({-223, 0});
    runner.step(10);
    EXPECT_EQ(content->anchoredPosition().x, -223.0f);  // inside the range: it stays
    EXPECT_NEAR(view->normalizedPosition().x, 223.0f / 800.0f, 1e-4f);
    view->setNormalizedPosition({1, 0});
    EXPECT_NEAR(content->anchoredPosition().x, -800.0f, 1e-3f);
    content->setAnchoredPosition({-5103, 0});  // far past the end: pulled back
    runner.stepSeconds(2);
    EXPECT_NEAR(content->anchoredPosition().x, -800.0f, 0.5f);
    view->setMovementType(ScrollView::MovementType::Clamped);
    dragPointer({500, 360}, {800, 360}, 5);
    EXPECT_LE(content->anchoredPosition().x, 0.0f);
}

TEST_F(Scroll, AButtonInTheListClicksOnlyWithoutADrag) {
    auto* btn = World::current().createObject("Entry", find("Canvas/List/View/Content"), true);
    btn->rectTransform()->setSizeDelta({100, 100});
    btn->rectTransform()->setAnchoredPosition({-450, 0});  // 150 units into the viewport
    btn->addComponent<UiImage>();
    int clicks = 0;
    btn->addComponent<Button>()->onClick().addListener([&] { ++clicks; });
    Vector2 at = UiGeometry::screenRect(*btn->rectTransform()).center();
    tap(at);
    EXPECT_EQ(clicks, 1);
    dragPointer(at, at + Vector2(-100, 0), 5);
    EXPECT_EQ(clicks, 1);
    EXPECT_LT(content->anchoredPosition().x, -50.0f);
}
