#pragma once

#include <string>
#include <vector>

#include "engine/input/KeyCode.hpp"
#include "engine/math/Vector2.hpp"

namespace engine {

class HeadlessRunner;

// Scripted input for tools: keys held from one time to another, pressed at a time, clicks at a place.
// Specs: "KEY@T0-T1" (hold), "KEY@T" (press), "X,Y@T" (click, screen pixels from the bottom left).
class InputScript {
public:
    // False, with the reason in `error`, when a text does not parse.
    bool addHold(const std::string& text, std::string& error);
    bool addPress(const std::string& text, std::string& error);
    bool addClick(const std::string& text, std::string& error);
    // Feeds every action due at `now` seconds (call once before each frame).
    void apply(double now, HeadlessRunner& runner);
    bool empty() const { return actions_.empty(); }

private:
    struct Action {
        enum Kind { Hold, Release, Press, Click, ClickUp } kind;
        double at;
        KeyCode key = KeyCode::None;
        Vector2 point;
    };
    void add(Action a);
    std::vector<Action> actions_;
    std::size_t next_ = 0;
};

}  // namespace engine
