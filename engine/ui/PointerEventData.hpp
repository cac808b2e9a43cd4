#pragma once

#include <vector>

#include "engine/math/Vector2.hpp"
#include "engine/scene/Handle.hpp"

namespace engine {

class SceneObject;

// What the interface knows about one pointer (the mouse, id -1, or a finger, id 0, 1, ...) while it
// delivers an event. Positions are screen pixels with the origin at the bottom left.
struct PointerEventData {
    int pointerId = -1;
    Vector2 position;
    Vector2 delta;          // movement since the pointer's previous event, pixels
    Vector2 pressPosition;  // where the current press began
    Vector2 scrollDelta;    // wheel steps of this frame (scroll events only)

    Handle<SceneObject> pointerEnter;           // the object the pointer is over (got the enter)
    Handle<SceneObject> pointerCurrentRaycast;  // the top-most graphic's object at the last event
    Handle<SceneObject> pointerPress;           // took the press (down handler, or click handler)
    Handle<SceneObject> rawPointerPress;        // the graphic's object hit by the press
    Handle<SceneObject> pointerDrag;            // took the drag
    Handle<SceneObject> lastPress;
    std::vector<Handle<SceneObject>> hovered;  // every object that got an enter and no exit yet

    bool pressed = false;  // the button or finger is down
    bool eligibleForClick = false;
    bool dragging = false;
    // A drag starts only after the pointer left a small circle round the press; sliders turn this off.
    bool useDragThreshold = true;
    float clickTime = 0.0f;  // real seconds of the last press
    int clickCount = 0;
};

}  // namespace engine
