#pragma once

#include <functional>
#include <string>

#include "engine/scene/Handle.hpp"
#include "engine/ui/Button.hpp"

namespace game {

// One button of a pop-up message: the template to clone, what a click runs before the pop-up closes
// (may be empty) and the caption (empty keeps the template's). Without a template PopUp's OK is used.
struct pButt {
    pButt();
    explicit pButt(engine::Button* _etalon);
    pButt(engine::Button* _etalon, std::function<void()> _action);
    pButt(engine::Button* _etalon, std::function<void()> _action, std::string _text);

    engine::Handle<engine::Button> etalon;
    std::function<void()> action;
    std::string text;
};

}  // namespace game
