/*
 * Builds a small message box as JSON, from the button outwards to the canvas, and instantiates it
 * as a prefab. showIfSaveWasDamaged decides whether one is due, show builds it, and the button's
 * click entry leads back to Dismiss on the root object.
 */
#include "engine/ui/SaveDamageNotice.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/Preferences.hpp"
#include "engine/scene/SceneLoader.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/UiJson.hpp"

namespace engine {

using nlohmann::json;
using uijson::rect;
using uijson::text;

SceneObject* SaveDamageNotice::show(const std::string& detail) {
    // The click entry finds its method by text: the target is the root object's name below, and
    // the call is the op registered in reflect. Renaming either means changing it here too.
    json ok = {
        {"name", "OK"},
        {"rect", rect({0.5, 0}, {0.5, 0}, {0, 60}, {220, 64})},
        {"components",
         {{{"type", "Image"}, {"color", "#3a6ea5"}},
          {{"type", "Button"},
           {"onClick",
            json::array({json::object(
                {{"target", "Save Notice"}, {"component", "SaveDamageNotice"}, {"call", "Dismiss"}})})}}}},
        {"children", {text("Label", "OK", 28, "#ffffff", rect({0, 0}, {1, 1}, {0, 0}, {0, 0}), true)}}};
    json panel = {{"name", "Panel"},
                  {"rect", rect({0.5, 0.5}, {0.5, 0.5}, {0, 0}, {860, 320})},
                  {"components", {{{"type", "Image"}, {"color", "#1d1a24f0"}}}},
                  {"children",
                   {text("Title", "Your saved progress could not be read", 34, "#f4f1e8",
                         rect({0, 1}, {1, 1}, {0, -50}, {-60, 60}), true),
                    text("Message", "The game starts with a new save. " + detail, 22, "#f0c070",
                         rect({0, 0.5}, {1, 0.5}, {0, 15}, {-60, 110}), false),
                    ok}}};
    json root = {{"object",
                  {{"name", "Save Notice"},
                   {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {0, 0}}, {"pivot", {0, 0}}}},
                   {"components",
                    {{{"type", "Canvas"},
                      {"sortingOrder", 1000},
                      {"referenceResolution", {1280, 720}},
                      {"matchWidthOrHeight", 0.5}},
                     {{"type", "SaveDamageNotice"}}}},
                   {"children", {panel}}}}};
    // Through the text form, so that whatever bytes the path holds the notice stays valid.
    Prefab prefab(
        "save notice", "save notice",
        SceneLoader::parseText(root.dump(-1, ' ', false, json::error_handler_t::replace), "save notice"));
    SceneObject* o = SceneLoader::instantiate(prefab, nullptr, nullptr, nullptr);
    // Kept over scene changes, so that loading the next scene does not take the notice away
    // unread.
    if (o) World::current().keepAcrossLoads(*o);
    return o;
}

void SaveDamageNotice::showIfSaveWasDamaged() {
    static bool shown = false;
    if (shown) return;
    const std::string note = Preferences::store().setAsideNote();
    // The flag is still unset here, so later calls look again until a note turns up.
    if (note.empty()) return;
    // Set before show, so a notice that could not be made is not tried again.
    shown = true;
    show(note);
}

// The component sits on the canvas root, so the panel and the button go with it.
void SaveDamageNotice::Dismiss() {
    SceneObject::destroy(&object());
}

}  // namespace engine
