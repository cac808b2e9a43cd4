/*
 * Sends scripted mouse and finger input through UiSystem and checks which object receives it,
 * which events come out and how a button's state and tint follow. A test loads a canvas from JSON
 * text, attaches listeners or a Recorder, gives pointer input and lets runner.step run the frames
 * that handle it before it checks anything. The canvas reference equals the 1280 x 720 screen, so
 * sizes in the JSON are pixels and an object without an offset is centred on (640, 360). Listeners
 * hang on the loaded objects, so they are attached after loadCanvas.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/EventTrigger.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/IBeginDragHandler.hpp"
#include "engine/ui/IDragHandler.hpp"
#include "engine/ui/IEndDragHandler.hpp"
#include "engine/ui/IPointerClickHandler.hpp"
#include "engine/ui/IPointerDownHandler.hpp"
#include "engine/ui/IPointerEnterHandler.hpp"
#include "engine/ui/IPointerExitHandler.hpp"
#include "engine/ui/IPointerUpHandler.hpp"
#include "tests/engine/ui/UiTest.hpp"

using namespace engine;

namespace {

// Writes every pointer event it gets, as game code (on-screen pedals) would react to them.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    std::vector<std::string> log;
    // One id for each event, repeated drags included, so this can grow longer than log and the two
    // do not share indices.
    std::vector<int> ids;
    // Movement carried by the latest drag event alone, not the total since the press.
    Vector2 lastDelta;
    void onPointerDown(PointerEventData& e) override { note("down", e); }
    void onPointerUp(PointerEventData& e) override { note("up", e); }
    void onPointerClick(PointerEventData& e) override { note("click", e); }
    void onPointerEnter(PointerEventData& e) override { note("enter", e); }
    void onPointerExit(PointerEventData& e) override { note("exit", e); }
    void onBeginDrag(PointerEventData& e) override { note("begin", e); }
    void onDrag(PointerEventData& e) override {
        lastDelta = e.delta;
        note("drag", e);
    }
    void onEndDrag(PointerEventData& e) override { note("end", e); }

private:
    void note(const char* what, const PointerEventData& e) {
        // The number of drag events depends on the number of moves, so a drag straight after a
        // drag is not logged again: down, drag, drag, up reads "down drag up". Other events are
        // logged even when repeated.
        if (log.empty() || log.back() != what || std::string(what) != "drag") log.push_back(what);
        ids.push_back(e.pointerId);
    }
};

std::string joined(const std::vector<std::string>& v) {
    std::string s;
    // The space is added only once s holds text, so the result does not start with one, and an
    // empty list gives an empty string.
    for (auto& x : v)
        s += (s.empty() ? "" : " ") + x;
    return s;
}

// Two overlapping buttons: "Back" first, "Front" later (drawn over it), both centred.
const char* kTwoButtons = R"(
    {"name": "Back", "rect": {"sizeDelta": [300, 300]}, "components": [{"type": "Image"}, {"type": "Button"}]},
    {"name": "Front", "rect": {"sizeDelta": [100, 100]}, "components": [{"type": "Image"}, {"type": "Button"}]})";

}  // namespace

class Routing : public UiTest {
protected:
    int backClicks = 0, frontClicks = 0;
    // Needs a loaded canvas with both buttons directly under it, because the result of get is used
    // without a null check. A second call on the same buttons would count each click twice.
    void wire() {
        get<Button>("Canvas/Back")->onClick().addListener([this] { ++backClicks; });
        get<Button>("Canvas/Front")->onClick().addListener([this] { ++frontClicks; });
    }
};

TEST_F(Routing, TheTopMostGraphicTakesThePointer) {
    loadCanvas(kTwoButtons);
    wire();
    // Back covers x 490 to 790 and Front x 590 to 690, so x 640 is on both and x 520 is on Back
    // alone.
    tap({640, 360});  // over both: the later sibling is on top
    tap({520, 360});  // over the back one only
    tap({100, 100});  // over nothing
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(backClicks, 1);
    EXPECT_EQ(UiSystem::instance().raycast({640, 360}), get<Graphic>("Canvas/Front"));
    EXPECT_EQ(UiSystem::instance().raycastAll({640, 360}).size(), 2u);
}

TEST_F(Routing, GroupsAndTargetsDecideWhatCatchesThePointer) {
    struct Case {
        const char* name;
        // Spliced in after the Button entry of Front, so a non-empty value has to start with a
        // comma.
        std::string frontExtra;  // components added to Front
        // Clicks expected from one tap. 0 and 0 means that Front took the pointer and did nothing
        // with it.
        int front, back;
    };
    const Case cases[] = {
        {"plain", "", 1, 0},
        {"group not blocking lets the pointer through",
         R"(, {"type": "CanvasGroup", "blocksRaycasts": false})", 0, 1},
        {"group not interactable keeps the pointer but ignores it",
         R"(, {"type": "CanvasGroup", "interactable": false})", 0, 0},
        {"invisible group still catches", R"(, {"type": "CanvasGroup", "alpha": 0})", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loadCanvas(std::string(R"(
            {"name": "Back", "rect": {"sizeDelta": [300, 300]}, "components": [{"type": "Image"}, {"type": "Button"}]},
            {"name": "Front", "rect": {"sizeDelta": [100, 100]},
             "components": [{"type": "Image"}, {"type": "Button"})") +
                   c.frontExtra + "]}");
        // The counters belong to the fixture and would carry over from the case before, while the
        // buttons are new and have no listeners yet.
        backClicks = frontClicks = 0;
        wire();
        tap({640, 360});
        EXPECT_EQ(frontClicks, c.front);
        EXPECT_EQ(backClicks, c.back);
    }
}

TEST_F(Routing, NestedGroupsBlockFromAnyLevel) {
    loadCanvas(R"(
        {"name": "Back", "rect": {"sizeDelta": [300, 300]}, "components": [{"type": "Image"}, {"type": "Button"}]},
        {"name": "Panel", "rect": {"sizeDelta": [200, 200]}, "components": [{"type": "CanvasGroup"}],
         "children": [{"name": "Inner", "rect": {"sizeDelta": [200, 200]}, "components": [{"type": "CanvasGroup"}],
                       "children": [{"name": "Front", "rect": {"sizeDelta": [100, 100]},
                                     "components": [{"type": "Image"}, {"type": "Button"}]}]}]})");
    // Front sits deeper here, at a path wire() does not look up, so the test keeps its own
    // counters.
    int front = 0, back = 0;
    get<Button>("Canvas/Panel/Inner/Front")->onClick().addListener([&] { ++front; });
    get<Button>("Canvas/Back")->onClick().addListener([&] { ++back; });
    // Panel is two levels above Front and Inner is left as loaded, so this shows the outer setting
    // reaching down through a group in between.
    get<CanvasGroup>("Canvas/Panel")->setBlocksRaycasts(false);
    tap({640, 360});
    EXPECT_EQ(front, 0);
    EXPECT_EQ(back, 1);
    // A group lower down that ignores its parents restores the pointer.
    get<CanvasGroup>("Canvas/Panel/Inner")->setIgnoreParentGroups(true);
    tap({640, 360});
    EXPECT_EQ(front, 1);
}

TEST_F(Routing, ANonInteractableButtonIgnoresClicksAndShowsDisabled) {
    loadCanvas(kTwoButtons);
    wire();
    Button* front = get<Button>("Canvas/Front");
    front->setInteractable(false);
    runner.step();
    tap({640, 360});
    EXPECT_EQ(frontClicks, 0);
    EXPECT_EQ(backClicks, 0);  // it still hides the button under it
    EXPECT_EQ(front->currentState(), Selectable::State::Disabled);
    // The state is already Disabled, but the tint fades towards its colour over several frames, so
    // it gets ten more before it is compared.
    runner.step(10);
    EXPECT_NEAR(get<Graphic>("Canvas/Front")->tint().a, front->colors().disabledColor.a, 1e-4f);
    front->setInteractable(true);
    tap({640, 360});
    EXPECT_EQ(frontClicks, 1);
}

TEST_F(Routing, ClickNeedsTheReleaseOverThePressedObject) {
    loadCanvas(kTwoButtons);
    wire();
    // Pressed on the front, released on the back one: no click for either.
    runner.pointerDown({640, 360});
    runner.step();
    // x 500 is outside Front (590 to 690) but inside Back (490 to 790), so Back gets a release
    // without having had the press.
    runner.pointerMove({500, 360});
    runner.step();
    runner.pointerUp({500, 360});
    runner.step();
    EXPECT_EQ(frontClicks, 0);
    EXPECT_EQ(backClicks, 0);
    // Leaving and coming back before the release still clicks.
    runner.pointerDown({640, 360});
    runner.step();
    // y 500 is off Front but still on Back (210 to 510), so the pointer crosses another button
    // before it returns.
    runner.pointerMove({640, 500});
    runner.step();
    runner.pointerMove({640, 360});
    runner.step();
    runner.pointerUp({640, 360});
    runner.step();
    EXPECT_EQ(frontClicks, 1);
}

TEST_F(Routing, ATextOnAButtonPassesTheClickUp) {
    loadCanvas(R"({"name": "Play", "rect": {"sizeDelta": [200, 80]},
        "components": [{"type": "Image"}, {"type": "Button"}],
        "children": [{"name": "Label", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                      "components": [{"type": "Text", "text": "Play"}]}]})");
    int clicks = 0;
    get<Button>("Canvas/Play")->onClick().addListener([&] { ++clicks; });
    // The label is stretched over the whole button and drawn on top, so it is what the raycast
    // finds. The click still reaches the Button on its parent.
    EXPECT_EQ(UiSystem::instance().raycast({640, 360}), get<Graphic>("Canvas/Play/Label"));
    tap({640, 360});
    EXPECT_EQ(clicks, 1);
}

TEST_F(Routing, HandlersSeePressDragAndReleaseInOrder) {
    loadCanvas(R"({"name": "Pad", "rect": {"sizeDelta": [400, 400]}, "components": [{"type": "Image"}]})");
    auto* rec = find("Canvas/Pad")->addComponent<Recorder>();
    // 60 px in 6 moves makes 10 px a move, which is the delta checked below.
    dragPointer({640, 360}, {700, 360}, 6);
    // A drag of the object that took the press still ends in its click.
    EXPECT_EQ(joined(rec->log), "enter down begin drag up click end");
    EXPECT_NEAR(rec->lastDelta.x, 10.0f, 1e-4f);
    // Under the threshold it is a click, not a drag.
    rec->log.clear();
    // The mouse is still over the pad after the first drag, so no second "enter" is logged.
    dragPointer({640, 360}, {645, 360}, 2);
    EXPECT_EQ(joined(rec->log), "down up click");
    // The mouse leaving the pad.
    rec->log.clear();
    runner.pointerMove({50, 50});
    runner.step();
    EXPECT_EQ(joined(rec->log), "exit");
}

TEST_F(Routing, EveryFingerIsItsOwnPointer) {
    loadCanvas(R"(
        {"name": "Gas", "rect": {"anchoredPosition": [300, 0], "sizeDelta": [100, 100]}, "components": [{"type": "Image"}]},
        {"name": "Brake", "rect": {"anchoredPosition": [-300, 0], "sizeDelta": [100, 100]}, "components": [{"type": "Image"}]})");
    auto* gas = find("Canvas/Gas")->addComponent<Recorder>();
    auto* brake = find("Canvas/Brake")->addComponent<Recorder>();
    // The offsets of 300 and -300 from the centre put Gas around x 940 and Brake around x 340.
    // Finger 1 goes down while finger 0 is still held, so a mix-up of the two would show in the
    // logs.
    runner.pointerDown({940, 360}, 0);
    runner.step();
    runner.pointerDown({340, 360}, 1);
    runner.step();
    runner.pointerUp({940, 360}, 0);
    runner.step();
    // A lifted finger is no longer over anything, so "exit" follows the click at once. The mouse
    // in the test above stays over its pad after the release.
    EXPECT_EQ(joined(gas->log), "enter down up click exit");
    EXPECT_EQ(joined(brake->log), "enter down");
    EXPECT_EQ(brake->ids.back(), 1);
    runner.pointerUp({340, 360}, 1);
    runner.step();
    EXPECT_EQ(joined(brake->log), "enter down up click exit");
    // Once a finger is lifted, the system has no pointer under its id.
    EXPECT_EQ(UiSystem::instance().pointer(1), nullptr);
}

TEST_F(Routing, EventTriggerEntriesGetThePointerData) {
    loadCanvas(R"(
        {"name": "Wheel", "rect": {"sizeDelta": [200, 200]},
         "components": [{"type": "Image"}, {"type": "EventTrigger", "triggers": [
            {"eventID": "PointerClick", "callback": [{"target": "Canvas/Flag", "call": "SetActive", "arg": false}]}]}]},
        {"name": "Flag", "rect": {}})");
    auto* trigger = get<EventTrigger>("Canvas/Wheel");
    std::vector<std::string> seen;
    // Overwritten at each press and each drag event, so at the end they hold the start and the
    // last point of the second gesture, not the tap at (650, 370).
    Vector2 pressAt, dragAt;
    trigger->add(EventTrigger::Type::PointerDown).addListener([&](const PointerEventData& e) {
        seen.push_back("down");
        pressAt = e.position;
    });
    trigger->add(EventTrigger::Type::Drag).addListener([&](const PointerEventData& e) {
        // The press has already added "down" when a drag arrives, so back() has an element to
        // read.
        if (seen.back() != "drag") seen.push_back("drag");
        dragAt = e.position;
        // During the callback currentEvent points at the very object passed in. It is null again
        // after the dispatch, as the last line of the test checks.
        EXPECT_EQ(UiSystem::currentEvent(), &e);
    });
    trigger->add(EventTrigger::Type::PointerUp).addListener([&](const PointerEventData&) {
        seen.push_back("up");
    });
    tap({650, 370});
    // An object switched off is not returned by find, so null shows that SetActive was called with
    // false.
    EXPECT_FALSE(find("Canvas/Flag"));  // the click entry from the file ran
    dragPointer({640, 360}, {700, 420}, 4);
    EXPECT_EQ(joined(seen), "down up down drag up");
    EXPECT_EQ(pressAt, Vector2(640, 360));
    EXPECT_EQ(dragAt, Vector2(700, 420));
    EXPECT_EQ(UiSystem::currentEvent(), nullptr);
}

TEST_F(Routing, MasksHideThePointerOutsideTheViewport) {
    loadCanvas(R"(
        {"name": "Back", "rect": {"sizeDelta": [1280, 720]}, "components": [{"type": "Image"}, {"type": "Button"}]},
        {"name": "View", "rect": {"sizeDelta": [100, 100]}, "components": [{"type": "RectMask"}],
         "children": [{"name": "Front", "rect": {"sizeDelta": [400, 100]},
                       "components": [{"type": "Image"}, {"type": "Button"}]}]})");
    int front = 0, back = 0;
    get<Button>("Canvas/View/Front")->onClick().addListener([&] { ++front; });
    get<Button>("Canvas/Back")->onClick().addListener([&] { ++back; });
    // The viewport shows x 590 to 690 of a button that spans x 440 to 840. x 780 is on the button
    // but outside the mask, so that tap goes to the full-screen Back.
    tap({640, 360});  // inside the viewport
    tap({780, 360});  // on the button's part the viewport hides
    EXPECT_EQ(front, 1);
    EXPECT_EQ(back, 1);
}

TEST_F(Routing, ButtonTintFollowsHoverAndPressOnRealTime) {
    loadCanvas(kTwoButtons);
    // Game time all but stops, so a fade that still finishes within a few frames cannot be running
    // on it.
    Time::setTimeScale(1e-6f);
    Button* front = get<Button>("Canvas/Front");
    Graphic* g = get<Graphic>("Canvas/Front");
    runner.pointerMove({640, 360});
    runner.step();
    EXPECT_EQ(front->currentState(), Selectable::State::Highlighted);
    runner.pointerDown({640, 360});
    runner.step(12);  // 0.2 s of real time: longer than the fade
    EXPECT_EQ(front->currentState(), Selectable::State::Pressed);
    EXPECT_NEAR(g->tint().r, front->colors().pressedColor.r, 1e-4f);
    runner.pointerUp({640, 360});
    // Release and move are both given before the next frame. The pointer ends off both buttons, so
    // the state settles on Normal and not on Highlighted.
    runner.pointerMove({10, 10});
    runner.step(12);
    EXPECT_EQ(front->currentState(), Selectable::State::Normal);
    EXPECT_NEAR(g->tint().r, 1.0f, 1e-4f);
}
