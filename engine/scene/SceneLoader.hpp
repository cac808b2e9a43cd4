#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/scene/FieldCodec.hpp"
#include "engine/scene/LoadContext.hpp"

namespace engine {

class SceneObject;

// A prefab file read once: the object tree that instances are built from ("cars/car0" is
// assets/prefabs/cars/car0.json).
class Prefab {
  public:
    Prefab(std::string path, std::string file, Json root)
        : path_(std::move(path)), file_(std::move(file)), root_(std::move(root)) {}
    const std::string& path() const { return path_; }
    const std::string& file() const { return file_; }
    const Json& root() const { return root_; }

  private:
    std::string path_, file_;
    Json root_;
};

// Builds objects from scene and prefab files. Files are JSON:
//   scene:  {"objects": [object...], "settings": {...}}
//   prefab: {"object": object}
//   object: {"name", "tag", "layer", "active", "position", "rotation" (Euler degrees), "scale",
//            "rect": {"anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta"},
//            "components": [{"type": "Text", "enabled": true, <fields>...}], "children": [object...]}
//   or an instance: {"prefab": "ui/entry", <object keys to override>, "set": {"Child/Path": {"active": false,
//            "<Type>": {<fields>}}}, "components": [...more], "children": [...more]}
// References are object paths inside the same file ("Canvas/Panel/Button").
class SceneLoader {
  public:
    // Reads a file as JSON; throws SceneError naming the file and the position of a syntax error.
    static Json parseFile(const std::filesystem::path& file, const std::string& label);
    static Json parseText(const std::string& text, const std::string& label);

    // Builds every object of a scene document, not yet adopted into the world (no hooks ran).
    // On error everything built is discarded and SceneError is thrown.
    static std::vector<SceneObject*> buildScene(const Json& doc, const std::string& label,
                                                Json* settings = nullptr);

    // A cached prefab, or null with the reason logged.
    static std::shared_ptr<const Prefab> loadPrefab(const std::string& path);
    static void clearPrefabCache();

    // Builds an instance of a prefab or a copy of an object and runs its creation (under `parent`,
    // at the given world placement). Null with the reason logged on failure.
    static SceneObject* instantiate(const Prefab& prefab, SceneObject* parent, const Vector3* position,
                                    const Quaternion* rotation);
    static SceneObject* instantiate(const SceneObject& original, SceneObject* parent, const Vector3* position,
                                    const Quaternion* rotation);

    // The object as JSON in the file format (cloning) or with inspection extras (paths, world pose).
    static Json writeObject(const SceneObject& object, WriteContext& w, bool inspect);

  private:
    // `fileParent`: the parent among this file's objects (null for the file's top objects).
    static SceneObject* buildObject(const Json& j, SceneObject* parent, const SceneObject* fileParent,
                                    LoadContext& ctx, int depth);
    static SceneObject* buildInstance(const Json& j, SceneObject* parent, const SceneObject* fileParent,
                                      LoadContext& ctx, int depth);
    static void applyObjectKeys(const Json& j, SceneObject& o, LoadContext& ctx, bool instance);
    static void readComponents(const Json& list, SceneObject& o, LoadContext& ctx);
    static void readFields(const Json& fields, Component& c, LoadContext& ctx, bool skipType);
    static void link(SceneObject& child, SceneObject* parent);
    static std::vector<SceneObject*> buildRoots(const Json& objects, SceneObject* parent, LoadContext& ctx);
};

}  // namespace engine
