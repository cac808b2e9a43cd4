/*
 * Generates a complete scene as JSON text: a camera, a canvas with the messages and buttons, and
 * an object named Error that carries the SceneErrorScreen component. Once that text is loaded, a
 * click goes by name to this component, which loads the menu scene stored in its field or quits
 * the application.
 */
#include "engine/ui/SceneErrorScreen.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/Application.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/ui/UiJson.hpp"

namespace engine {

namespace {
using nlohmann::json;
using uijson::rect;
using uijson::text;

// `call` must be an op registered in SceneErrorScreen::reflect, and the target must match the
// Error object made in sceneText. `x` is the offset from the middle of the bottom edge.
json button(const std::string& name, const std::string& label, const char* call, float x) {
    return {
        {"name", name},
        {"rect", rect({0.5, 0}, {0.5, 0}, {x, 110}, {280, 72})},
        {"components",
         {{{"type", "Image"}, {"color", "#3a6ea5"}},
          {{"type", "Button"},
           {"onClick", json::array({json::object(
                           {{"target", "Error"}, {"component", "SceneErrorScreen"}, {"call", call}})})}}}},
        {"children", {text("Label", label, 28, "#ffffff", rect({0, 0}, {1, 1}, {0, 0}, {0, 0}), true)}}};
}
}  // namespace

std::string SceneErrorScreen::sceneText(const std::string& failedScene, const std::string& message,
                                        const std::string& menuScene) {
    json buttons = json::array();
    // Two buttons 280 wide, placed 340 apart, leave a gap of 60; Quit alone goes to the middle.
    if (!menuScene.empty()) buttons.push_back(button("Menu", "Main menu", "OpenMenu", -170));
    buttons.push_back(button("Quit", "Quit", "Quit", menuScene.empty() ? 0.f : 170.f));
    json canvasChildren = {
        text("Title", "The game could not load '" + failedScene + "'", 44, "#f4f1e8",
             rect({0, 1}, {1, 1}, {0, -110}, {-120, 80}), true),
        text("Message", message, 22, "#f0c070", rect({0, 0.5}, {1, 0.5}, {0, 90}, {-160, 220})),
        text("Hint", "A game file is missing or damaged. Your saved progress is not affected.", 24, "#d8d2c4",
             rect({0, 0}, {1, 0}, {0, 200}, {-120, 40})),
    };
    for (auto& b : buttons)
        canvasChildren.push_back(b);
    // The menu's name travels as a field of Error, since the component that needs it exists only
    // after the text is loaded.
    json doc = {
        {"objects",
         {{{"name", "Main Camera"},
           {"tag", "MainCamera"},
           {"components",
            {{{"type", "Camera"}, {"clearFlags", "SolidColor"}, {"backgroundColor", "#1d1a24"}}}}},
          {{"name", "Canvas"},
           {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {0, 0}}, {"pivot", {0, 0}}}},
           {"components",
            {{{"type", "Canvas"}, {"referenceResolution", {1280, 720}}, {"matchWidthOrHeight", 0.5}}}},
           {"children", std::move(canvasChildren)}},
          {{"name", "Error"}, {"components", {{{"type", "SceneErrorScreen"}, {"menuScene", menuScene}}}}}}}};
    // Whatever bytes the message holds, the scene text stays valid JSON.
    return doc.dump(-1, ' ', false, json::error_handler_t::replace);
}

void SceneErrorScreen::OpenMenu() {
    // An empty name means there is no menu to go to, so the call does nothing.
    if (!menuScene.empty()) SceneManager::loadScene(menuScene);
}

void SceneErrorScreen::Quit() {
    Application::quit();
}

}  // namespace engine
