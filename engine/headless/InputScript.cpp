/*
 * Parses textual input specs into timed actions and plays them into a HeadlessRunner as time
 * passes. The add functions keep the waiting actions sorted by time, and apply() walks through
 * them with next_, which marks the first action not yet fed. Actions already fed stay in the list,
 * so empty() tells whether anything was ever added, not whether work remains.
 */
#include "engine/headless/InputScript.hpp"

#include <algorithm>
#include <charconv>

#include "engine/headless/HeadlessRunner.hpp"

namespace engine {

namespace {
// Accepts the text only when all of it is a number: "2.5" passes, while "2.5s", " 2" and an empty
// text fail.
bool number(const std::string& text, double& out) {
    const char* b = text.data();
    const char* e = b + text.size();
    auto r = std::from_chars(b, e, out);
    return r.ec == std::errc() && r.ptr == e;
}
}  // namespace

void InputScript::add(Action a) {
    actions_.push_back(a);
    // Sorts just the part not yet fed, so next_ stays right when apply() itself adds an action.
    // The stable sort keeps actions of equal time in the order they were added.
    std::stable_sort(actions_.begin() + long(next_), actions_.end(), [](auto& x, auto& y) { return x.at < y.at; });
}

bool InputScript::addHold(const std::string& text, std::string& error) {
    auto at = text.find('@');
    auto dash = at == std::string::npos ? std::string::npos : text.find('-', at + 1);
    // For "space@1-2.5", at is 5 and dash is 7, giving "1" and "2.5". The first dash after the @
    // ends T0, so a negative start time leaves T0 empty and is refused.
    double t0 = 0, t1 = 0;
    auto key = keyFromName(text.substr(0, at));
    if (at == std::string::npos || dash == std::string::npos || !key || !number(text.substr(at + 1, dash - at - 1), t0) ||
        !number(text.substr(dash + 1), t1) || t1 < t0) {
        error = "a hold is KEY@T0-T1 (for example space@1-2.5), got '" + text + "'";
        return false;
    }
    // When T0 equals T1, the hold still comes before its release because it is added first.
    add({Action::Hold, t0, *key, {}});
    add({Action::Release, t1, *key, {}});
    return true;
}

bool InputScript::addPress(const std::string& text, std::string& error) {
    auto at = text.find('@');
    double t = 0;
    auto key = at == std::string::npos ? std::nullopt : keyFromName(text.substr(0, at));
    if (!key || !number(text.substr(at + 1), t)) {
        error = "a press is KEY@T (for example escape@2), got '" + text + "'";
        return false;
    }
    add({Action::Press, t, *key, {}});
    return true;
}

bool InputScript::addClick(const std::string& text, std::string& error) {
    auto at = text.find('@');
    auto comma = text.find(',');
    double x = 0, y = 0, t = 0;
    if (at == std::string::npos || comma == std::string::npos || comma > at || !number(text.substr(0, comma), x) ||
        !number(text.substr(comma + 1, at - comma - 1), y) || !number(text.substr(at + 1), t)) {
        error = "a click is X,Y@T (for example 640,360@1.5), got '" + text + "'";
        return false;
    }
    add({Action::Click, t, KeyCode::None, Vector2(float(x), float(y))});
    return true;
}

void InputScript::apply(double now, HeadlessRunner& runner) {
    // Actions that came due since the last call are all fed now, in time order, until a click ends
    // the call.
    while (next_ < actions_.size() && actions_[next_].at <= now + 1e-9) {
        const Action& a = actions_[next_++];
        switch (a.kind) {
            case Action::Hold: runner.holdKey(a.key); break;
            case Action::Release: runner.releaseKey(a.key); break;
            case Action::Press: runner.pressKey(a.key); break;
            case Action::Click: {
                // Down now, up in the next frame: a press and a release are two frames apart.
                Vector2 p = a.point;
                runner.pointerDown(p);
                // Adding may reallocate the list and leave the reference a dangling, which is why
                // the point was copied first. The time just after now, together with the return,
                // keeps the release out of this frame; other due actions wait for the next call as
                // well.
                add({Action::ClickUp, now + 1e-6, KeyCode::None, p});
                return;
            }
            case Action::ClickUp: runner.pointerUp(a.point); break;
        }
    }
}

}  // namespace engine
