#pragma once

#include "engine/scene/Component.hpp"
#include "engine/scene/TypeRegistry.hpp"

namespace game {

// A carried item's data; the finish line knows items by their tag "Item" alone.
class Item : public engine::Component {
  public:
    static void reflect(engine::TypeBuilder<Item>& t) {
        t.field("taken", &Item::taken).field("score", &Item::score);
    }

    bool taken = false;
    int score = 1;
};

}  // namespace game
