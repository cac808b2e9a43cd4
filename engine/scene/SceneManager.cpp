#include "engine/scene/SceneManager.hpp"

#include <vector>

#include "engine/core/Assets.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Preferences.hpp"
#include "engine/scene/SceneLoader.hpp"
#include "engine/scene/World.hpp"

namespace engine {

namespace {
struct State {
    std::string active;
    std::optional<std::string> pending;
    Json settings = Json::object();
    std::vector<std::function<void(const std::string&)>> listeners;
    std::string lastError;
    SceneManager::FailureScreen failureScreen;
};

State& state() {
    static State s;
    return s;
}

bool refuse(const std::string& name, const std::string& why) {
    state().lastError = why;
    Log::error("Scene '" + name + "' not loaded: " + why);
    return false;
}

bool validSceneName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    return true;
}
}  // namespace

void SceneManager::loadScene(const std::string& name) {
    state().pending = name;
}
const std::string& SceneManager::activeSceneName() {
    return state().active;
}
bool SceneManager::loadPending() {
    return state().pending.has_value();
}
const Json& SceneManager::settings() {
    return state().settings;
}

void SceneManager::addLoadedListener(std::function<void(const std::string&)> listener) {
    state().listeners.push_back(std::move(listener));
}

void SceneManager::reset() {
    // The failure screen belongs to the application, not to a scene.
    auto screen = std::move(state().failureScreen);
    state() = State{};
    state().failureScreen = std::move(screen);
}

const std::string& SceneManager::lastError() {
    return state().lastError;
}

void SceneManager::setFailureScreen(FailureScreen screen) {
    state().failureScreen = std::move(screen);
}

bool SceneManager::showFailure(const std::string& scene) {
    if (!state().failureScreen) return false;
    const std::string error = state().lastError;
    std::string text = state().failureScreen(scene, error);
    Json doc;
    try {
        doc = SceneLoader::parseText(text, "error screen");
    } catch (const SceneError& e) {
        Log::error(std::string("The error screen could not be shown: ") + e.what());
        return false;
    }
    const bool shown = replaceScene(doc, "error", "error screen");
    state().lastError = error;
    return shown;
}

bool SceneManager::replaceScene(const Json& doc, const std::string& name, const std::string& label) {
    Json settings;
    std::vector<SceneObject*> roots;
    try {
        roots = SceneLoader::buildScene(doc, label, &settings);
    } catch (const SceneError& e) {
        return refuse(name, e.what());
    }
    state().lastError.clear();
    Preferences::save();
    World& world = World::current();
    world.unloadScene();
    world.processDestroys();
    state().active = name;
    state().settings = std::move(settings);
    world.adopt(roots);
    for (auto& l : state().listeners)
        l(name);
    return true;
}

bool SceneManager::loadSceneNow(const std::string& name) {
    if (!validSceneName(name)) return refuse(name, "not a scene name");
    std::string label = "scenes/" + name + ".json";
    Json doc;
    try {
        doc = SceneLoader::parseFile(Assets::path(label), label);
    } catch (const SceneError& e) {
        return refuse(name, e.what());
    }
    return replaceScene(doc, name, label);
}

bool SceneManager::loadSceneFromText(const std::string& json, const std::string& name) {
    Json doc;
    try {
        doc = SceneLoader::parseText(json, name);
    } catch (const SceneError& e) {
        return refuse(name, e.what());
    }
    return replaceScene(doc, name, name);
}

void SceneManager::applyPendingLoad() {
    if (!state().pending) return;
    std::string name = *state().pending;
    state().pending.reset();
    if (!loadSceneNow(name)) showFailure(name);
}

}  // namespace engine
