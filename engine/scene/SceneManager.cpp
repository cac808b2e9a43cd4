/*
 * Swaps the running scene for another one, read from a file, from text or from a preload built
 * over earlier frames. A requested name waits in the shared state until the end of the frame, then
 * goes through parsing and building to adoptScene(), the one place where the old objects leave and
 * the new ones enter the world. A refusal happens before that point, so the old scene survives it.
 * A preload takes the same road in small steps and parks its objects in the world until a load
 * claims them or dropPreload() frees them.
 */
#include "engine/scene/SceneManager.hpp"

#include <chrono>
#include <deque>
#include <exception>
#include <vector>

#include "engine/core/Assets.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Preferences.hpp"
#include "engine/scene/Handle.hpp"
#include "engine/scene/SceneLoader.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/scene/World.hpp"

namespace engine {

namespace {
// A scene read ahead. Its objects stay in the world as loading objects (no hooks, found by no look-up)
// until the scene is loaded or the preload is dropped.
struct Preload {
    enum class Step { Read, Build, Warm, Done };
    std::string name;
    Step step = Step::Read;
    Json doc;
    // Kept here rather than logged, so a refused preload stays silent until loadSceneNow() asks
    // for that scene and reports it.
    std::optional<std::string> error;  // the file was refused
    // Handles, not pointers: frames pass between building and loading, and an object destroyed
    // meanwhile then reads as null.
    std::vector<Handle<SceneObject>> roots;
    Json settings;
    std::deque<std::function<void()>> jobs;
};

// reset() replaces all of this but the failure screen, so listeners and warmers have to be
// registered again afterwards.
struct State {
    std::string active;
    std::optional<std::string> pending;
    Json settings = Json::object();
    std::vector<std::function<void(const std::string&)>> listeners;
    std::string lastError;
    SceneManager::FailureScreen failureScreen;
    std::optional<Preload> preload;
    std::vector<SceneManager::PreloadWarmer> warmers;
};

// Built on the first call, which lets other static initialisers register listeners or warmers in
// any order.
State& state() {
    static State s;
    return s;
}

// Always returns false, so a caller can record, log and leave in one statement.
bool refuse(const std::string& name, const std::string& why) {
    state().lastError = why;
    Log::error("Scene '" + name + "' not loaded: " + why);
    return false;
}

// Accepts 1 to 64 letters, digits, '_' or '-'. The name becomes part of a file path, so "../x"
// already fails at its first '.'. The cast is needed because isalnum is undefined for negative
// char values.
bool validSceneName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    return true;
}

std::string sceneLabel(const std::string& name) {
    return "scenes/" + name + ".json";
}

// One step of a preload; the same calls and messages as a plain load.
void stepPreload(Preload& p) {
    switch (p.step) {
        case Preload::Step::Read:
            // Each step sets its successor first; a refusal then overrides it with Done, which
            // skips whatever remains.
            p.step = Preload::Step::Build;
            try {
                if (!validSceneName(p.name)) throw SceneError("not a scene name");
                p.doc = SceneLoader::parseFile(Assets::path(sceneLabel(p.name)), sceneLabel(p.name));
            } catch (const SceneError& e) {
                p.error = e.what();
                p.step = Preload::Step::Done;
            }
            break;
        case Preload::Step::Build: {
            p.step = Preload::Step::Warm;
            std::vector<SceneObject*> roots;
            try {
                roots = SceneLoader::buildScene(p.doc, sceneLabel(p.name), &p.settings);
            } catch (const SceneError& e) {
                p.error = e.what();
                p.step = Preload::Step::Done;
            }
            // The parsed document is of no use once the objects exist, so its memory is released
            // now and not at the load.
            p.doc = Json();
            p.roots.assign(roots.begin(), roots.end());
            // After a refusal roots is empty, so the warmers are not called.
            if (p.error) break;
            std::vector<std::function<void()>> jobs;
            for (auto& warmer : state().warmers)
                warmer(roots, p.settings, jobs);
            p.jobs.assign(std::make_move_iterator(jobs.begin()), std::make_move_iterator(jobs.end()));
            break;
        }
        case Preload::Step::Warm:
            if (p.jobs.empty()) {
                p.step = Preload::Step::Done;
                break;
            }
            {
                // Taken off the queue before it runs, so a job that throws is not tried again.
                auto job = std::move(p.jobs.front());
                p.jobs.pop_front();
                // Work ahead is only a saving: one that fails leaves its work to the scene's first frame.
                try {
                    job();
                } catch (const std::exception& e) {
                    Log::warning("Scene '" + p.name + "': work ahead of its first frame failed: " + e.what());
                }
            }
            // Finishing with the last job spares advancePreload() an extra call that would find an
            // empty queue.
            if (p.jobs.empty()) p.step = Preload::Step::Done;
            break;
        case Preload::Step::Done:
            break;
    }
}

// Appends the object before its descendants, giving discard() one flat list of the whole tree.
void collectTree(SceneObject& o, std::vector<SceneObject*>& out) {
    out.push_back(&o);
    for (SceneObject* c : o.children())
        collectTree(*c, out);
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
    // Must come before the state is replaced: the preload holds only handles, and losing them
    // would leave its objects in the world with nobody to free them.
    dropPreload();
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
    // A copy, because replaceScene() clears lastError when the error screen loads and overwrites
    // it when that is refused too. It is put back below, so lastError() still explains the scene
    // that failed first.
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
    // The preload goes even if the build below is then refused. A file or text that fails to parse
    // never gets here and leaves a preload of another scene intact.
    dropPreload();
    Json settings;
    std::vector<SceneObject*> roots;
    try {
        roots = SceneLoader::buildScene(doc, label, &settings);
    } catch (const SceneError& e) {
        return refuse(name, e.what());
    }
    return adoptScene(roots, std::move(settings), name);
}

// Takes over roots that are already built and cannot fail by a refusal. Name and settings are set
// before adopt() and the listeners, so code run by either sees the new scene through
// activeSceneName() and settings().
bool SceneManager::adoptScene(const std::vector<SceneObject*>& roots, Json settings,
                              const std::string& name) {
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
    if (state().preload && state().preload->name == name) {
        Preload& p = *state().preload;
        // What is not built yet is built now; warm-up jobs left over are the first frame's to do.
        while (p.step == Preload::Step::Read || p.step == Preload::Step::Build)
            stepPreload(p);
        // Jobs that have not run are dropped, not hurried through, so a load never waits for them.
        p.jobs.clear();
        std::vector<SceneObject*> roots;
        for (const auto& h : p.roots)
            if (SceneObject* o = h.get()) roots.push_back(o);
        const std::optional<std::string> error = p.error;
        Json settings = std::move(p.settings);
        // With 5 handles and 4 objects still alive this is false, and the remaining 4 are
        // discarded before the file is read afresh. A refused preload has no handles, so the error
        // is checked first.
        const bool whole = roots.size() == p.roots.size();
        if (error || whole) {
            // The preload must be gone before adoptScene(): a listener that starts another preload
            // would otherwise make dropPreload() discard the objects just adopted. Error and
            // settings were taken out above because p ends here.
            p.roots.clear();
            state().preload.reset();
            if (error) return refuse(name, *error);
            return adoptScene(roots, std::move(settings), name);
        }
        // Something destroyed part of what was built: read the file again.
        dropPreload();
    }
    if (!validSceneName(name)) return refuse(name, "not a scene name");
    std::string label = sceneLabel(name);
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

// Only notes the name; reading and even the name check wait for advancePreload(). Asking again for
// the same scene keeps the progress made.
void SceneManager::preloadScene(const std::string& name) {
    if (state().preload && state().preload->name == name) return;
    dropPreload();
    state().preload.emplace();
    state().preload->name = name;
}

// The budget is checked between steps, so one long read or build can overrun it. With a budget of
// 0 and 3 warm-up jobs, five calls are needed: read, build and one per job, the fifth returning
// false.
bool SceneManager::advancePreload(double budgetSeconds) {
    if (!state().preload) return false;
    const auto began = std::chrono::steady_clock::now();
    Preload& p = *state().preload;
    do {
        stepPreload(p);
    } while (p.step != Preload::Step::Done &&
             std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count() < budgetSeconds);
    return p.step != Preload::Step::Done;
}

const std::string& SceneManager::preloadedSceneName() {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string none;
    return state().preload ? state().preload->name : none;
}

void SceneManager::addPreloadWarmer(PreloadWarmer warmer) {
    state().warmers.push_back(std::move(warmer));
}

void SceneManager::dropPreload() {
    if (!state().preload) return;
    std::vector<SceneObject*> all;
    for (const auto& h : state().preload->roots)
        if (SceneObject* o = h.get()) collectTree(*o, all);
    // Forgets the preload only after the trees are collected, since its handles are the way to
    // reach them.
    state().preload.reset();
    // Never adopted, so no hook ran: the objects are freed as they are.
    if (!all.empty()) World::current().discard(all);
}

void SceneManager::applyPendingLoad() {
    if (!state().pending) return;
    std::string name = *state().pending;
    // Cleared before loading, so a loadScene("b") made by a listener while "a" loads is kept for
    // the next call instead of being wiped.
    state().pending.reset();
    if (!loadSceneNow(name)) showFailure(name);
}

}  // namespace engine
