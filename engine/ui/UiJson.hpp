#pragma once

#include <string>
#include <utility>

#include <nlohmann/json.hpp>

namespace engine::uijson {

// Pieces of interface objects in the scene file's form, for the screens the engine makes itself
// (the error screen, the damaged-save notice).
inline nlohmann::json rect(nlohmann::json anchorMin, nlohmann::json anchorMax, nlohmann::json position,
                           nlohmann::json size) {
    return {{"anchorMin", std::move(anchorMin)},
            {"anchorMax", std::move(anchorMax)},
            {"pivot", {0.5, 0.5}},
            {"anchoredPosition", std::move(position)},
            {"sizeDelta", std::move(size)}};
}

// A centred, wrapping text that lets the pointer through.
inline nlohmann::json text(const std::string& name, const std::string& value, int size, const char* colour,
                           nlohmann::json place, bool bold = false) {
    return {{"name", name},
            {"rect", std::move(place)},
            {"components",
             {{{"type", "Text"},
               {"text", value},
               {"fontSize", size},
               {"bold", bold},
               {"wrap", true},
               {"alignment", "MiddleCenter"},
               {"color", colour},
               {"raycastTarget", false}}}}};
}

}  // namespace engine::uijson
