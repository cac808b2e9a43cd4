#pragma once

#include <string_view>
#include <vector>

#include "engine/input/KeyCode.hpp"
#include "engine/math/Vector2.hpp"

namespace engine {

enum class PointerPhase { Down, Moved, Up };

// A pointer event of this frame: the mouse (id -1) or a finger (id 0, 1, ...). Positions are in
// screen pixels with the origin at the bottom left.
struct PointerEvent {
    int id;
    PointerPhase phase;
    Vector2 position;
};

struct Touch {
    int fingerId;
    Vector2 position;
    PointerPhase phase;
};

// Keys, axes and pointers as of this frame. The backend feeds raw events; beginFrame() turns them into
// this frame's state.
class Input {
public:
    static bool getKey(KeyCode key);
    static bool getKeyDown(KeyCode key);
    static bool getKeyUp(KeyCode key);
    // "Horizontal" (left/right arrows, A/D), "Vertical" (up/down arrows, W/S): smoothed toward -1..1
    // (sensitivity 3, gravity 3 per second, snapping to 0 on reversal). "Mouse X", "Mouse Y": pointer
    // motion this frame scaled by 0.1; "Mouse ScrollWheel": wheel steps this frame scaled by 0.1.
    static float getAxis(std::string_view name);
    static float getAxisRaw(std::string_view name);
    static bool anyKey();

    static Vector2 mousePosition();
    static bool getMouseButton(int button);
    static bool getMouseButtonDown(int button);
    static bool getMouseButtonUp(int button);
    static Vector2 mouseScrollDelta();

    static int touchCount();
    static Touch getTouch(int index);
    static const std::vector<PointerEvent>& pointerEvents();

    // Backend side.
    static void feedKey(KeyCode key, bool down);
    static void feedMouseMove(Vector2 position);
    static void feedMouseButton(int button, bool down, Vector2 position);
    static void feedScroll(Vector2 steps);
    static void feedTouch(int fingerId, PointerPhase phase, Vector2 position);
    static void releaseAll();
    static void beginFrame(float unscaledDelta);
    static void reset();
};

}  // namespace engine
