/*
 * Fills a pop-up button's template, action and caption; a null template is replaced by
 * PopUp::OK().
 */
#include "game/menu/panels/pButt.hpp"

#include <utility>

#include "game/menu/panels/PopUp.hpp"

namespace game {

pButt::pButt() : etalon(PopUp::OK()) {}

pButt::pButt(engine::Button* _etalon) : etalon(_etalon ? _etalon : PopUp::OK()) {}

// Action and caption arrive by value and are moved, so temporaries are not copied.
pButt::pButt(engine::Button* _etalon, std::function<void()> _action)
    : etalon(_etalon ? _etalon : PopUp::OK()), action(std::move(_action)) {}

pButt::pButt(engine::Button* _etalon, std::function<void()> _action, std::string _text)
    : etalon(_etalon ? _etalon : PopUp::OK()), action(std::move(_action)), text(std::move(_text)) {}

}  // namespace game
