/*
 * Turns raw input events into a state that holds still for a whole frame. The feed functions
 * append to a queue; beginFrame() clears the last frame's edges, replays the queue in arrival
 * order, then derives mouse motion and the smoothed axes. The getters read that result, so a fed
 * event shows up after the next beginFrame() and not before. All of it lives in one State, which
 * reset() replaces.
 */
#include "engine/input/Input.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace engine {

namespace {
constexpr int kKeys = int(KeyCode::Count);
constexpr int kButtons = 3;
constexpr float kSensitivity = 3.f, kGravity = 3.f, kMouseScale = 0.1f;

// One record serves all kinds of event: code is a key, a button or a finger id, and position
// carries the wheel steps for Scroll.
struct RawEvent {
    enum Kind { Key, Button, Move, Scroll, Touch } kind;
    int code;
    bool down;
    Vector2 position;
    PointerPhase phase;
};

struct Axis {
    KeyCode pos[2], neg[2];
    float value = 0;
};

struct State {
    // held lasts from press to release, while down and up are edges that last one frame.
    std::array<bool, kKeys> held{}, down{}, up{};
    std::array<bool, kButtons> buttonHeld{}, buttonDown{}, buttonUp{};
    Vector2 mouse, lastMouse, mouseDelta, scroll, pendingScroll;
    std::vector<RawEvent> queue;
    std::vector<PointerEvent> pointers;
    std::vector<Touch> touches;
    Axis horizontal{{KeyCode::RightArrow, KeyCode::D}, {KeyCode::LeftArrow, KeyCode::A}};
    Axis vertical{{KeyCode::UpArrow, KeyCode::W}, {KeyCode::DownArrow, KeyCode::S}};
};
State& st() {
    static State s;
    return s;
}

// Either key of a pair is enough, and opposite directions held together cancel to 0.
float rawOf(const Axis& a) {
    auto& s = st();
    bool p = s.held[int(a.pos[0])] || s.held[int(a.pos[1])];
    bool n = s.held[int(a.neg[0])] || s.held[int(a.neg[1])];
    return (p ? 1.f : 0.f) - (n ? 1.f : 0.f);
}

float moveTowards(float v, float target, float step) {
    // Lands exactly on the target once it is within a step, so the value cannot swing around it.
    if (std::abs(target - v) <= step) return target;
    return v + (target > v ? step : -step);
}

// Moves by 3 per second: at 1/60 s a frame the step is 0.05, so a held key takes about 20 frames
// from 0 to 1, and letting go takes as long back.
void smooth(Axis& a, float dt) {
    float target = rawOf(a);
    if (target != 0) {
        // On reversal the old value is dropped first: from 0.6 with the target at -1, the next
        // value is -0.05 at 1/60 s, not 0.55.
        if (a.value != 0 && (a.value > 0) != (target > 0)) a.value = 0;
        a.value = moveTowards(a.value, target, kSensitivity * dt);
    } else {
        a.value = moveTowards(a.value, 0, kGravity * dt);
    }
}

// Guards the array indexing by key code, and excludes 0 as well as anything from Count up.
bool valid(KeyCode k) { return int(k) > 0 && int(k) < kKeys; }
}  // namespace

bool Input::getKey(KeyCode key) { return valid(key) && st().held[int(key)]; }
bool Input::getKeyDown(KeyCode key) { return valid(key) && st().down[int(key)]; }
bool Input::getKeyUp(KeyCode key) { return valid(key) && st().up[int(key)]; }

// Mouse buttons count as keys here; touches do not.
bool Input::anyKey() {
    auto& s = st();
    return std::any_of(s.held.begin(), s.held.end(), [](bool b) { return b; }) ||
           std::any_of(s.buttonHeld.begin(), s.buttonHeld.end(), [](bool b) { return b; });
}

float Input::getAxis(std::string_view name) {
    auto& s = st();
    if (name == "Horizontal") return s.horizontal.value;
    if (name == "Vertical") return s.vertical.value;
    if (name == "Mouse X") return s.mouseDelta.x * kMouseScale;
    if (name == "Mouse Y") return s.mouseDelta.y * kMouseScale;
    if (name == "Mouse ScrollWheel") return s.scroll.y * kMouseScale;
    return 0;
}

float Input::getAxisRaw(std::string_view name) {
    auto& s = st();
    if (name == "Horizontal") return rawOf(s.horizontal);
    if (name == "Vertical") return rawOf(s.vertical);
    // Mouse and wheel axes are never smoothed, so they read the same here, still scaled by 0.1. An
    // unknown name gives 0.
    return getAxis(name);
}

Vector2 Input::mousePosition() { return st().mouse; }
bool Input::getMouseButton(int b) { return b >= 0 && b < kButtons && st().buttonHeld[b]; }
bool Input::getMouseButtonDown(int b) { return b >= 0 && b < kButtons && st().buttonDown[b]; }
bool Input::getMouseButtonUp(int b) { return b >= 0 && b < kButtons && st().buttonUp[b]; }
Vector2 Input::mouseScrollDelta() { return st().scroll; }
int Input::touchCount() { return int(st().touches.size()); }
Touch Input::getTouch(int index) {
    auto& t = st().touches;
    // An index out of range gives a finger id of -1 in the Up phase instead of failing.
    return (index >= 0 && index < int(t.size())) ? t[index] : Touch{-1, {}, PointerPhase::Up};
}
const std::vector<PointerEvent>& Input::pointerEvents() { return st().pointers; }

void Input::feedKey(KeyCode key, bool down) {
    if (valid(key)) st().queue.push_back({RawEvent::Key, int(key), down, {}, PointerPhase::Down});
}
void Input::feedMouseMove(Vector2 p) { st().queue.push_back({RawEvent::Move, 0, false, p, PointerPhase::Moved}); }
void Input::feedMouseButton(int button, bool down, Vector2 p) {
    // Buttons outside 0 to 2 are ignored, since the code indexes the button arrays during replay.
    if (button >= 0 && button < kButtons) st().queue.push_back({RawEvent::Button, button, down, p, PointerPhase::Down});
}
void Input::feedScroll(Vector2 steps) { st().queue.push_back({RawEvent::Scroll, 0, false, steps, PointerPhase::Moved}); }
void Input::feedTouch(int fingerId, PointerPhase phase, Vector2 p) {
    st().queue.push_back({RawEvent::Touch, fingerId, phase != PointerPhase::Up, p, phase});
}

// Queues a release for each key and button now held, so the next beginFrame() reports them as
// ordinary up edges.
void Input::releaseAll() {
    auto& s = st();
    for (int k = 1; k < kKeys; ++k)
        if (s.held[k]) feedKey(KeyCode(k), false);
    for (int b = 0; b < kButtons; ++b)
        if (s.buttonHeld[b]) feedMouseButton(b, false, s.mouse);
}

void Input::beginFrame(float dt) {
    auto& s = st();
    s.down.fill(false);
    s.up.fill(false);
    s.buttonDown.fill(false);
    s.buttonUp.fill(false);
    s.pointers.clear();
    s.scroll = {};
    // Remembered before the replay, so the mouse delta covers the whole frame's motion.
    s.lastMouse = s.mouse;
    // Fingers that lifted last frame are gone; the others are stationary until they move.
    std::erase_if(s.touches, [](const Touch& t) { return t.phase == PointerPhase::Up; });
    auto queue = std::move(s.queue);
    // A moved-from vector has no guaranteed content, so it is cleared before new events are
    // queued.
    s.queue.clear();
    for (auto& e : queue) {
        switch (e.kind) {
            case RawEvent::Key:
                // Edges come from a change against held, so a repeated down of a held key sets
                // none. A press and release within one frame set both down and up and leave held
                // false, so a short tap is still seen.
                if (e.down && !s.held[e.code]) s.down[e.code] = true;
                if (!e.down && s.held[e.code]) s.up[e.code] = true;
                s.held[e.code] = e.down;
                break;
            case RawEvent::Button:
                // A button event also moves the mouse, so a click elsewhere without a move event
                // adds to the mouse delta.
                s.mouse = e.position;
                if (e.down && !s.buttonHeld[e.code]) s.buttonDown[e.code] = true;
                if (!e.down && s.buttonHeld[e.code]) s.buttonUp[e.code] = true;
                s.buttonHeld[e.code] = e.down;
                // Only button 0 makes pointer events; the other buttons are visible through the
                // button getters alone.
                if (e.code == 0) s.pointers.push_back({-1, e.down ? PointerPhase::Down : PointerPhase::Up, e.position});
                break;
            case RawEvent::Move:
                s.mouse = e.position;
                s.pointers.push_back({-1, PointerPhase::Moved, e.position});
                break;
            // Several wheel events in one frame add up.
            case RawEvent::Scroll: s.scroll = s.scroll + e.position; break;
            case RawEvent::Touch: {
                s.pointers.push_back({e.code, e.phase, e.position});
                // One entry per finger: a later event overwrites its position and phase, while
                // pointers keeps each event. A finger that goes down and up within one frame
                // therefore shows as Up in touches.
                auto it = std::find_if(s.touches.begin(), s.touches.end(), [&](auto& t) { return t.fingerId == e.code; });
                if (it == s.touches.end())
                    s.touches.push_back({e.code, e.position, e.phase});
                else
                    *it = {e.code, e.position, e.phase};
                break;
            }
        }
    }
    s.mouseDelta = s.mouse - s.lastMouse;
    // Smoothed after the replay, so a key pressed this frame already moves its axis.
    smooth(s.horizontal, dt);
    smooth(s.vertical, dt);
}

// Also drops events still queued, and held keys end without an up edge.
void Input::reset() { st() = State{}; }

}  // namespace engine
