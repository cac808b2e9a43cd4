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
};
State& state() {
    static State s;
    return s;
}

bool validSceneName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    return true;
}
}  // namespace

void SceneManager::loadScene(const std::string& name) { state().pending = name; }
const std::string& SceneManager::activeSceneName() { return state().active; }
bool SceneManager::loadPending() { return state().pending.has_value(); }
const Json& SceneManager::settings() { return state().settings; }

void SceneManager::addLoadedListener(std::function<void(const std::string&)> listener) {
    state().listeners.push_back(std::move(listener));
}

void SceneManager::reset() { state() = State{}; }

bool SceneManager::replaceScene(const Json& doc, const std::string& name, const std::string& label) {
    Json settings;
    std::vector<SceneObject*> roots;
    try {
        roots = SceneLoader::buildScene(doc, label, &settings);
    } catch (const SceneError& e) {
        Log::error(std::string("Scene '") + name + "' not loaded: " + e.what());
        return false;
    }
    Preferences::save();
    World& world = World::current();
    world.unloadScene();
    world.processDestroys();
    state().active = name;
    state().settings = std::move(settings);
    world.adopt(roots);
    for (auto& l : state().listeners) l(name);
    return true;
}

bool SceneManager::loadSceneNow(const std::string& name) {
    if (!validSceneName(name)) {
        Log::error("Scene '" + name + "' not loaded: not a scene name");
        return false;
    }
    std::string label = "scenes/" + name + ".json";
    Json doc;
    try {
        doc = SceneLoader::parseFile(Assets::path(label), label);
    } catch (const SceneError& e) {
        Log::error(std::string("Scene '") + name + "' not loaded: " + e.what());
        return false;
    }
    return replaceScene(doc, name, label);
}

bool SceneManager::loadSceneFromText(const std::string& json, const std::string& name) {
    Json doc;
    try {
        doc = SceneLoader::parseText(json, name);
    } catch (const SceneError& e) {
        Log::error(std::string("Scene '") + name + "' not loaded: " + e.what());
        return false;
    }
    return replaceScene(doc, name, name);
}

void SceneManager::applyPendingLoad() {
    if (!state().pending) return;
    std::string name = *state().pending;
    state().pending.reset();
    loadSceneNow(name);
}

}  // namespace engine
