/*
 * Filters a truck template's JSON down to its meshes and instantiates the result under this
 * object. displayObject does the filtering without creating anything, so it can be used on its
 * own; awake wraps its result in a new prefab.
 */
#include "game/menu/CarDisplayModel.hpp"

#include "engine/core/Log.hpp"
#include "engine/scene/Instantiate.hpp"
#include "engine/scene/SceneLoader.hpp"

namespace game {

namespace {
// Keeps the tree and its placement, drops every component that is not a mesh, and leaves out nested
// prefab instances (their overrides may name components that are gone).
void keepMeshesOnly(engine::Json& object) {
    if (object.contains("components")) {
        engine::Json kept = engine::Json::array();
        for (auto& c : object["components"])
            if (c.is_object() && c.value("type", "") == "MeshRenderer") kept.push_back(c);
        object["components"] = kept;
    }
    if (object.contains("children")) {
        engine::Json kept = engine::Json::array();
        for (auto& child : object["children"]) {
            if (!child.is_object() || child.contains("prefab")) continue;
            // Filters the child before copying it into the new array, so the whole subtree arrives
            // already reduced.
            keepMeshesOnly(child);
            kept.push_back(child);
        }
        object["children"] = kept;
    }
}
}  // namespace

std::optional<engine::Json> CarDisplayModel::displayObject(const std::string& prefab) {
    auto source = engine::loadPrefab(prefab);
    if (!source) return std::nullopt;
    engine::Json object = source->root()["object"];
    keepMeshesOnly(object);
    // Drops the root's own position and rotation, so the template's placement is not carried into
    // the copy; the children keep theirs, which hold the parts together.
    object.erase("position");
    object.erase("rotation");
    return object;
}

void CarDisplayModel::awake() {
    // Loaded here as well because the new prefab needs the template's file, which displayObject
    // does not return.
    auto source = engine::loadPrefab(prefab);
    std::optional<engine::Json> tree = displayObject(prefab);
    if (!source || !tree) {
        engine::Log::error("CarDisplayModel on '" + object().path() + "': no truck template '" + prefab +
                           "'");
        return;
    }
    const engine::Prefab display(prefab + " (display)", source->file(), engine::Json{{"object", *tree}});
    engine::instantiate(display, &object());
}

void CarDisplayModel::reflect(engine::TypeBuilder<CarDisplayModel>& t) {
    t.field("prefab", &CarDisplayModel::prefab);
}

}  // namespace game
