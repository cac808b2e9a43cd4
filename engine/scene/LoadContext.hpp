#pragma once

#include <cstdint>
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
//
// Paths inside the file ("Canvas/Panel/Button") are never stored: each object keeps a hash of its path,
// extended from its parent's, so registering an object costs the length of its own name and a deep tree
// loads in linear time. A lookup hashes the wanted path and confirms a candidate by walking its parents.
struct LoadContext {
    std::string file;
    const SceneObject* object = nullptr;  // the object being read; its path is worked out for a message only
    std::string component;
    std::string field;

    std::string where() const;
    [[noreturn]] void fail(const std::string& what) const;

    // Registers an object built from this file, under `parent` (null: one of the file's top objects; the
    // parent must be registered already). addTree registers a whole subtree built elsewhere (a prefab).
    void add(SceneObject* o, const SceneObject* parent);
    void addTree(SceneObject* root, const SceneObject* parent);

    // Looks a reference up: a path inside the file, or "#<instance id>" for an object that already exists.
    // With equal paths the object built first wins.
    SceneObject* resolve(std::string_view path) const;
    // A path relative to a registered object ("" is the object itself).
    SceneObject* resolveBelow(const SceneObject* base, std::string_view relative) const;
    // The object's path inside this file ("" when it was not built from it).
    std::string pathOf(const SceneObject* o) const;

    // Runs `f` after every object exists, with this context's location restored for its errors.
    void defer(std::function<void(LoadContext&)> f);
    void runFixups();

  private:
    struct Node {
        std::uint64_t hash;
        int depth;
    };
    SceneObject* find(std::uint64_t hash, std::string_view path, int depth) const;
    bool matches(const SceneObject* o, std::string_view path) const;

    std::unordered_map<const SceneObject*, Node> nodes_;
    std::unordered_map<std::uint64_t, std::vector<SceneObject*>> byPath_;
    std::vector<std::function<void()>> fixups_;
};

// How references are written back out: as paths inside the subtree being written, or as instance ids
// for objects outside it (cloning), or as absolute scene paths (inspection).
struct WriteContext {
    const SceneObject* top = nullptr;  // the written subtree; null: absolute paths
    bool idsOutside = true;
    std::string ref(const SceneObject* target) const;
};

}  // namespace engine
