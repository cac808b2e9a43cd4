#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/scene/SceneError.hpp"

namespace engine {

class SceneObject;

// Where a scene or prefab file is being read, for error messages, and the file's own object namespace
// for references by path.
struct LoadContext {
    std::string file;
    std::string objectPath;
    std::string component;
    std::string field;

    // Objects built from this file by their path inside it ("Canvas/Panel/Button").
    std::unordered_map<std::string, SceneObject*> objects;
    // Reference fix-ups run once every object of the file exists.
    std::vector<std::function<void()>> fixups;

    std::string where() const;
    [[noreturn]] void fail(const std::string& what) const;

    // Looks a reference up: a path inside the file, or "#<instance id>" for an object that already exists.
    SceneObject* resolve(std::string_view path) const;

    // Runs `f` after every object exists, with this context's location restored for its errors.
    void defer(std::function<void(LoadContext&)> f);
    void runFixups();
};

// How references are written back out: as paths inside the subtree being written, or as instance ids
// for objects outside it (cloning), or as absolute scene paths (inspection).
struct WriteContext {
    const SceneObject* top = nullptr;  // the written subtree; null: absolute paths
    bool idsOutside = true;
    std::string ref(const SceneObject* target) const;
};

}  // namespace engine
