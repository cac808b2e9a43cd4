/*
 * Builds live object trees from JSON scenes and prefabs, and writes trees back to JSON for copying
 * and inspection. A load creates and links objects depth first, reads their components, then runs
 * the deferred references. Scenes are laid out after that, while instances are placed and adopted
 * into the World. Each load records its objects in a list reached through a thread-local pointer,
 * so a failed one can be discarded whole. Parsed prefabs are shared through a cache keyed by path.
 */
#include "engine/scene/SceneLoader.hpp"

#include <charconv>
#include <map>
#include <unordered_set>

#include "engine/core/Assets.hpp"
#include "engine/core/JsonReader.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/TypeRegistry.hpp"
#include "engine/scene/World.hpp"

namespace engine {

namespace {
// Counts prefabs inside prefabs, not children inside objects. It ends the recursion of a prefab
// that contains itself.
constexpr int kMaxPrefabDepth = 16;

std::map<std::string, std::shared_ptr<const Prefab>>& prefabCache() {
    static std::map<std::string, std::shared_ptr<const Prefab>> cache;
    return cache;
}

// Objects made by the load in progress, so that a failed load can free every one of them.
thread_local std::vector<SceneObject*>* created = nullptr;

// Redirects the recording of new objects to its own list and restores the previous list at the
// end, so a load started within another keeps its objects apart. The destructor frees nothing:
// after a success the objects live on, and a failure must call discard.
struct CreatedScope {
    std::vector<SceneObject*> list;
    std::vector<SceneObject*>* previous;
    CreatedScope() : previous(created) { created = &list; }
    ~CreatedScope() { created = previous; }
    void discard() {
        World::current().discard(list);
        list.clear();
    }
};

// Turns a misspelt key into an error instead of silently ignoring it. Expects j to be an object
// already, which its callers check first.
void checkKeys(const Json& j, std::initializer_list<const char*> allowed, LoadContext& ctx,
               const char* what) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool ok = false;
        for (const char* a : allowed)
            ok |= it.key() == a;
        if (!ok) ctx.fail("unknown " + std::string(what) + " key '" + it.key() + "'");
    }
}

// Names the field for the codec's errors and puts the old name back on success. A failing codec
// leaves by exception with the field still set. T must be default constructible, as the codec
// fills an existing value.
template <class T>
T readValue(const Json& j, LoadContext& ctx, const char* field) {
    std::string saved = ctx.field;
    ctx.field = field;
    T v{};
    FieldCodec<T>::read(j, v, ctx);
    ctx.field = saved;
    return v;
}

// The scene settings are read every frame by the renderer, so their shape is checked once here.
void checkSettings(const Json& settings, LoadContext& ctx) {
    ctx.field = "settings";
    if (!settings.is_object()) ctx.fail("expected an object, found " + detail::jsonTypeName(settings));
    checkKeys(settings, {"sky", "fog", "light"}, ctx, "settings");
    // Gives null for an absent group, so each group is optional; a present one must be an object
    // with known keys only.
    auto group = [&](const char* name, std::initializer_list<const char*> keys) -> const Json* {
        const Json* g = JsonReader::member(settings, name);
        if (!g) return nullptr;
        ctx.field = std::string("settings.") + name;
        if (!g->is_object()) ctx.fail("expected an object, found " + detail::jsonTypeName(*g));
        checkKeys(*g, keys, ctx, name);
        return g;
    };
    auto colour = [&](const Json* g, const char* group, const char* key) {
        // The decoded value is thrown away, since only the codec's check matters here. The joined
        // name is a temporary that lives until readValue has returned.
        if (const Json* v = JsonReader::member(*g, key))
            readValue<Color>(*v, ctx, (std::string("settings.") + group + "." + key).c_str());
    };
    if (const Json* sky = group("sky", {"top", "horizon"})) {
        colour(sky, "sky", "top");
        colour(sky, "sky", "horizon");
    }
    if (const Json* fog = group("fog", {"enabled", "color", "start", "end"})) {
        if (const Json* v = JsonReader::member(*fog, "enabled"))
            readValue<bool>(*v, ctx, "settings.fog.enabled");
        colour(fog, "fog", "color");
        if (const Json* v = JsonReader::member(*fog, "start"))
            readValue<float>(*v, ctx, "settings.fog.start");
        if (const Json* v = JsonReader::member(*fog, "end")) readValue<float>(*v, ctx, "settings.fog.end");
    }
    if (const Json* light = group("light", {"ambient"})) colour(light, "light", "ambient");
    ctx.field.clear();
}

// Searches plain objects for the topmost rectangles and starts the layout there, because
// layoutChanged goes on through rectangle children by itself.
void layoutTree(SceneObject& o) {
    if (auto* r = o.rectTransform())
        r->layoutChanged();
    else
        for (auto* c : o.children())
            layoutTree(*c);
}

// Accepts only relative paths with plain parts, so the name joined to "prefabs/" cannot climb out
// with "..".
bool validPrefabPath(const std::string& path) {
    if (path.empty() || path[0] == '/' || path.find('\\') != std::string::npos) return false;
    std::size_t start = 0;
    // Running up to and including the size catches a trailing slash: in "cars/" the second part
    // starts at 5, the end of the text, and is rejected as empty.
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        std::string part = path.substr(start, slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = slash + 1;
    }
    return true;
}

// Reports failure through `error` instead of logging, so that loadPrefab can log it while
// buildInstance adds it to the error of the enclosing file.
std::shared_ptr<const Prefab> readPrefab(const std::string& path, std::string& error) {
    if (auto it = prefabCache().find(path); it != prefabCache().end()) return it->second;
    if (!validPrefabPath(path)) {
        error = "'" + path + "' is not a prefab path";
        return nullptr;
    }
    auto file = Assets::path("prefabs/" + path + ".json");
    std::string label = "prefabs/" + path + ".json";
    try {
        Json doc = SceneLoader::parseFile(file, label);
        LoadContext ctx;
        ctx.file = label;
        // Only the outer shape is checked here. Mistakes inside the object come to light when an
        // instance is built.
        if (!doc.is_object() || !doc.contains("object") || !doc["object"].is_object())
            ctx.fail("a prefab file holds {\"object\": {...}}");
        checkKeys(doc, {"object"}, ctx, "prefab");
        auto prefab = std::make_shared<const Prefab>(path, label, std::move(doc));
        // Only successes are stored, so a prefab that failed is read from disk again at the next
        // request.
        prefabCache()[path] = prefab;
        return prefab;
    } catch (const SceneError& e) {
        error = e.what();
        return nullptr;
    }
}
}  // namespace

Json SceneLoader::parseText(const std::string& text, const std::string& label) {
    std::string problem;
    auto doc = JsonReader::parse(text, problem);
    if (!doc) throw SceneError(label + ": " + problem);
    return std::move(*doc);
}

// A missing file, a read failure and bad JSON all leave as SceneError with the label in front, so
// callers need to catch only one type.
Json SceneLoader::parseFile(const std::filesystem::path& file, const std::string& label) {
    std::string text, problem;
    switch (JsonReader::readFile(file, text, problem)) {
        case JsonReader::ReadResult::Read:
            break;
        case JsonReader::ReadResult::Missing:
            throw SceneError(label + ": no such file");
        case JsonReader::ReadResult::Failed:
            throw SceneError(label + ": " + problem);
    }
    return parseText(text, label);
}

std::shared_ptr<const Prefab> SceneLoader::loadPrefab(const std::string& path) {
    std::string error;
    auto p = readPrefab(path, error);
    if (!p) Log::error("Prefab not loaded: " + error);
    return p;
}

// Prefabs still held elsewhere stay valid through their shared pointers; the next load by path
// reads the file again.
void SceneLoader::clearPrefabCache() {
    prefabCache().clear();
}

// Sets both directions of the relation directly and runs no callbacks. A null parent leaves the
// object as a root.
void SceneLoader::link(SceneObject& child, SceneObject* parent) {
    if (!parent) return;
    child.parent_ = parent;
    parent->children_.push_back(&child);
}

// Writes only the keys that are present, so an instance keeps the prefab's value for the rest.
// "name" is accepted but applied by the callers, because it has to be settled before the object is
// registered.
void SceneLoader::applyObjectKeys(const Json& j, SceneObject& o, LoadContext& ctx, bool instance) {
    if (instance)
        checkKeys(j,
                  {"prefab", "name", "tag", "layer", "active", "static", "position", "rotation", "scale",
                   "rect", "set", "components", "children"},
                  ctx, "object");
    else
        checkKeys(j,
                  {"name", "tag", "layer", "active", "static", "position", "rotation", "scale", "rect",
                   "components", "children"},
                  ctx, "object");
    if (j.contains("tag")) o.tag_ = readValue<std::string>(j["tag"], ctx, "tag");
    if (j.contains("layer")) o.layer_ = readValue<int>(j["layer"], ctx, "layer");
    if (j.contains("active")) o.activeSelf_ = readValue<bool>(j["active"], ctx, "active");
    if (j.contains("static")) o.staticSelf_ = readValue<bool>(j["static"], ctx, "static");
    Transform& t = o.transform();
    // The qualified call skips RectTransform's override, which would work out an anchored position
    // from a rectangle that has not been read yet.
    if (j.contains("position"))
        t.Transform::setLocalPosition(readValue<Vector3>(j["position"], ctx, "position"));
    if (j.contains("rotation")) t.setLocalRotation(readValue<Quaternion>(j["rotation"], ctx, "rotation"));
    if (j.contains("scale")) t.setLocalScale(readValue<Vector3>(j["scale"], ctx, "scale"));
    // The members are set directly, without the setters' layoutChanged, so the order of the keys
    // does not matter and no layout runs on half-read values.
    if (j.contains("rect")) {
        auto* r = o.rectTransform();
        if (!r) ctx.fail("field 'rect': only interface objects (built with \"rect\") have a rectangle");
        const Json& rj = j["rect"];
        if (!rj.is_object()) ctx.fail("field 'rect': expected an object of rectangle values");
        checkKeys(rj, {"anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta"}, ctx, "rect");
        if (rj.contains("anchorMin"))
            r->anchorMin_ = readValue<Vector2>(rj["anchorMin"], ctx, "rect.anchorMin");
        if (rj.contains("anchorMax"))
            r->anchorMax_ = readValue<Vector2>(rj["anchorMax"], ctx, "rect.anchorMax");
        if (rj.contains("pivot")) r->pivot_ = readValue<Vector2>(rj["pivot"], ctx, "rect.pivot");
        if (rj.contains("anchoredPosition"))
            r->anchoredPosition_ = readValue<Vector2>(rj["anchoredPosition"], ctx, "rect.anchoredPosition");
        if (rj.contains("sizeDelta"))
            r->sizeDelta_ = readValue<Vector2>(rj["sizeDelta"], ctx, "rect.sizeDelta");
    }
}

void SceneLoader::readFields(const Json& fields, Component& c, LoadContext& ctx, bool skipType) {
    if (!fields.is_object()) ctx.fail("expected an object of fields, found " + detail::jsonTypeName(fields));
    const TypeInfo* info = c.typeInfo();
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        // Entries in a component list carry their "type" among the fields. In a "set" block the
        // type is the key outside, so there "type" is looked up like other names.
        if (skipType && it.key() == "type") continue;
        ctx.field = it.key();
        // Belongs to every component and is therefore handled before the type's own field table.
        if (it.key() == "enabled") {
            c.enabled_ = readValue<bool>(it.value(), ctx, "enabled");
            continue;
        }
        const FieldInfo* f = info ? info->field(it.key()) : nullptr;
        if (!f) ctx.fail("unknown field");
        // A component's own reader that skipped a check still ends in this file's error, not in a crash.
        try {
            f->read(c, it.value(), ctx);
        } catch (const SceneError&) {
            // SceneError is itself a std::exception; without this handler the next one would wrap
            // a finished message in a second location.
            throw;
        } catch (const std::exception& e) {
            ctx.fail(std::string("unreadable value: ") + e.what());
        }
    }
    ctx.field.clear();
}

void SceneLoader::readComponents(const Json& list, SceneObject& o, LoadContext& ctx) {
    ctx.field = "components";
    if (!list.is_array()) ctx.fail("expected a list of components, found " + detail::jsonTypeName(list));
    ctx.field.clear();
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& cj = list[i];
        // Until the type is known, errors name the entry by its index; after that they name the
        // component type.
        ctx.field = "components[" + std::to_string(i) + "]";
        if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
            ctx.fail("a component is {\"type\": \"Name\", fields...}");
        std::string type = cj["type"].get_ref<const std::string&>();
        const TypeInfo* info = TypeRegistry::instance().find(type);
        ctx.field.clear();
        ctx.component = type;
        if (!info) ctx.fail("unknown component type");
        // A type can be registered without a way to create it, and such a type is refused here.
        if (!info->create) ctx.fail("this type cannot be added from a file");
        // Attached before its fields are read, so the readers see a component that has its object.
        // If a read fails, that object is already in the created list.
        Component* c = o.attach(info->create(), info->hooks);
        readFields(cj, *c, ctx, true);
        ctx.component.clear();
    }
}

// `parent` is the real parent in the tree, `fileParent` the one within this file's namespace. They
// differ for a prefab's root, which may hang under an object of another file yet starts its own
// paths. `depth` passes unchanged to children.
SceneObject* SceneLoader::buildObject(const Json& j, SceneObject* parent, const SceneObject* fileParent,
                                      LoadContext& ctx, int depth) {
    if (!j.is_object()) ctx.fail("an object is {\"name\": ..., ...}, found " + detail::jsonTypeName(j));
    if (j.contains("prefab")) return buildInstance(j, parent, fileParent, ctx, depth);
    std::string name = "Object";
    // Read before the object exists, so a bad name is reported against the enclosing object.
    if (j.contains("name")) name = readValue<std::string>(j["name"], ctx, "name");
    // Whether the object has a rectangle is decided at creation, from the mere presence of "rect".
    SceneObject* o = World::current().createLoadingObject(name, j.contains("rect"));
    // Recorded before the steps that can fail from here on, so that discard reaches this object
    // too.
    if (created) created->push_back(o);
    link(*o, parent);
    // Comes after naming and linking, and before the keys are read: the hash needs the name, and
    // an error message finds the path by walking the parents of registered objects.
    ctx.add(o, fileParent);
    ctx.object = o;
    ctx.component.clear();
    ctx.field.clear();
    applyObjectKeys(j, *o, ctx, false);
    if (j.contains("components")) readComponents(j["components"], *o, ctx);
    if (j.contains("children")) {
        ctx.field = "children";
        if (!j["children"].is_array()) ctx.fail("expected a list of objects");
        ctx.field.clear();
        for (auto& c : j["children"]) {
            buildObject(c, o, o, ctx, depth);
            // The child left the context pointing at itself. Without this an error in the next
            // entry, raised before its object exists, would name the wrong object.
            ctx.object = o;
        }
    }
    return o;
}

// Builds the prefab in a context of its own, then registers the finished tree in the outer file
// and applies the overrides in layers: the object's own keys, "set", extra components, extra
// children.
SceneObject* SceneLoader::buildInstance(const Json& j, SceneObject* parent, const SceneObject* fileParent,
                                        LoadContext& ctx, int depth) {
    ctx.field = "prefab";
    if (!j["prefab"].is_string()) ctx.fail("expected a prefab path");
    // The outer file builds at depth 0 and each prefab adds one, so a reference met at depth 16 is
    // refused.
    if (depth >= kMaxPrefabDepth) ctx.fail("prefabs nest too deep (does a prefab contain itself?)");
    std::string prefabPath = j["prefab"].get_ref<const std::string&>();
    std::string error;
    auto prefab = readPrefab(prefabPath, error);
    if (!prefab) ctx.fail("prefab '" + prefabPath + "' not loaded: " + error);
    ctx.field.clear();

    LoadContext inner;
    inner.file = prefab->file();
    SceneObject* root = buildObject(prefab->root()["object"], parent, nullptr, inner, depth + 1);
    // Has to happen before the rename, as the prefab's paths begin with its root's original name.
    // It also has to precede "set": replacing a list of event calls would invalidate the element
    // pointers that pending fixups hold. The fixups refer to `inner`, which ends with this
    // function.
    inner.runFixups();

    // Renamed before addTree, so the outer file finds the instance under its new name.
    if (j.contains("name")) root->setName(readValue<std::string>(j["name"], ctx, "name"));
    ctx.addTree(root, fileParent);
    ctx.object = root;
    applyObjectKeys(j, *root, ctx, true);

    if (j.contains("set")) {
        const Json& set = j["set"];
        ctx.field = "set";
        if (!set.is_object()) ctx.fail("expected {\"Child/Path\": {...}}");
        for (auto it = set.begin(); it != set.end(); ++it) {
            const std::string& rel = it.key();
            SceneObject* target = ctx.resolveBelow(root, rel);
            // When nothing is found, the root stands in so that the error still shows which
            // instance is meant.
            ctx.object = target ? target : root;
            ctx.field.clear();
            if (!target) ctx.fail("no object '" + rel + "' in prefab '" + prefabPath + "'");
            if (!it.value().is_object()) ctx.fail("expected {\"active\": ..., \"<Type>\": {fields}}");
            for (auto kv = it.value().begin(); kv != it.value().end(); ++kv) {
                if (kv.key() == "active") {
                    target->activeSelf_ = readValue<bool>(kv.value(), ctx, "active");
                    continue;
                }
                if (kv.key() == "tag") {
                    target->tag_ = readValue<std::string>(kv.value(), ctx, "tag");
                    continue;
                }
                if (kv.key() == "position" || kv.key() == "rotation" || kv.key() == "scale" ||
                    kv.key() == "rect") {
                    // Wrapping the single key in an object lets applyObjectKeys do the same checks
                    // and conversion as for an ordinary object.
                    Json one = Json::object();
                    one[kv.key()] = kv.value();
                    applyObjectKeys(one, *target, ctx, false);
                    continue;
                }
                std::string type = kv.key();
                int index = 0;
                // "Light#2" splits at position 5 into the type "Light" and n = 2, giving index 1.
                // A key without '#' keeps index 0, the first component of that type.
                if (auto hash = type.find('#'); hash != std::string::npos) {
                    int n = 0;
                    const char* first = type.data() + hash + 1;
                    const char* last = type.data() + type.size();
                    auto r = std::from_chars(first, last, n);
                    ctx.component = kv.key();
                    if (r.ec != std::errc() || r.ptr != last || n < 1)
                        ctx.fail("expected <Type>#<n> with n from 1 for the n-th component of a type");
                    index = n - 1;
                    type = type.substr(0, hash);
                }
                Component* comp = nullptr;
                int seen = 0;
                for (auto& c : target->components())
                    if (c->typeName() == type && seen++ == index) {
                        comp = c.get();
                        break;
                    }
                ctx.component = kv.key();
                if (!comp) ctx.fail("the prefab's object has no such component");
                readFields(kv.value(), *comp, ctx, false);
                ctx.component.clear();
            }
        }
        ctx.object = root;
        ctx.field.clear();
    }
    // These are added to the prefab's own components. Coming after "set", they are not counted by
    // the numbers used there.
    if (j.contains("components")) readComponents(j["components"], *root, ctx);
    if (j.contains("children")) {
        ctx.field = "children";
        if (!j["children"].is_array()) ctx.fail("expected a list of objects");
        ctx.field.clear();
        for (auto& c : j["children"]) {
            // Built in the outer context, so added children can be referenced from the outer file
            // and can refer to its objects.
            buildObject(c, root, root, ctx, depth);
            ctx.object = root;
        }
    }
    return root;
}

std::vector<SceneObject*> SceneLoader::buildRoots(const Json& objects, SceneObject* parent,
                                                  LoadContext& ctx) {
    std::vector<SceneObject*> roots;
    ctx.field = "objects";
    if (!objects.is_array()) ctx.fail("expected a list of objects");
    ctx.field.clear();
    for (auto& j : objects)
        roots.push_back(buildObject(j, parent, nullptr, ctx, 0));
    return roots;
}

// Builds everything or nothing. The returned roots have not been passed to World::adopt, unlike
// those made by instantiate.
std::vector<SceneObject*> SceneLoader::buildScene(const Json& doc, const std::string& label, Json* settings) {
    CreatedScope scope;
    LoadContext ctx;
    ctx.file = label;
    try {
        if (!doc.is_object()) ctx.fail("a scene file holds {\"objects\": [...]}");
        checkKeys(doc, {"objects", "settings"}, ctx, "scene");
        if (const Json* s = JsonReader::member(doc, "settings")) checkSettings(*s, ctx);
        std::vector<SceneObject*> roots;
        if (doc.contains("objects")) roots = buildRoots(doc["objects"], nullptr, ctx);
        ctx.object = nullptr;
        // Runs only after all roots are built, so an object may refer to one that comes later in
        // the file.
        ctx.runFixups();
        for (auto* r : roots)
            layoutTree(*r);
        // Written last, so a failed load leaves the caller's settings as they were.
        if (settings) *settings = doc.contains("settings") ? doc["settings"] : Json::object();
        return roots;
    } catch (...) {
        // Catches every kind of exception, frees the objects made so far and passes the exception
        // on unchanged.
        scope.discard();
        throw;
    }
}

namespace {
// Converts a world placement into local values while the root is still detached. Under an
// unturned, unscaled parent at x = 10, a world x of 12 becomes a local 2. A null position or
// rotation keeps the value that was read.
void placeForAdopt(SceneObject& root, SceneObject* parent, const Vector3* position,
                   const Quaternion* rotation) {
    Transform& t = root.transform();
    if (parent) {
        if (position) t.Transform::setLocalPosition(parent->transform().inverseTransformPoint(*position));
        if (rotation) t.setLocalRotation(Quaternion::inverse(parent->transform().rotation()) * *rotation);
    } else {
        if (position) t.Transform::setLocalPosition(*position);
        if (rotation) t.setLocalRotation(*rotation);
    }
}
}  // namespace

SceneObject* SceneLoader::instantiate(const Prefab& prefab, SceneObject* parent, const Vector3* position,
                                      const Quaternion* rotation) {
    CreatedScope scope;
    LoadContext ctx;
    ctx.file = prefab.file();
    SceneObject* root = nullptr;
    try {
        // Built without a parent, so a failure has not touched the parent's children; the parent
        // comes in only through adopt.
        root = buildObject(prefab.root()["object"], nullptr, nullptr, ctx, 0);
        ctx.runFixups();
    } catch (const SceneError& e) {
        Log::error(std::string("Instance of prefab '") + prefab.path() + "' not made: " + e.what());
        scope.discard();
        return nullptr;
    }
    placeForAdopt(*root, parent, position, rotation);
    World::current().adopt({root}, parent);
    return root;
}

// Copies by writing the original to JSON and building that again. References within the tree
// become paths and resolve to the copy, while those pointing outside become "#<id>" and find the
// same existing objects.
SceneObject* SceneLoader::instantiate(const SceneObject& original, SceneObject* parent,
                                      const Vector3* position, const Quaternion* rotation) {
    WriteContext w;
    w.top = &original;
    w.idsOutside = true;
    // Must be the plain form: the extra inspection keys, such as "path", would be refused by
    // checkKeys on reading.
    Json j = writeObject(original, w, false);
    CreatedScope scope;
    LoadContext ctx;
    ctx.file = "copy of '" + original.path() + "'";
    SceneObject* root = nullptr;
    try {
        root = buildObject(j, nullptr, nullptr, ctx, 0);
        ctx.runFixups();
    } catch (const SceneError& e) {
        Log::error(std::string("Copy not made: ") + e.what());
        scope.discard();
        return nullptr;
    }
    // Renamed only after the fixups, because the written paths start with the original's name.
    root->setName(original.name() + "(Clone)");
    // The local values were relative to the original's parent. A copy made without parent or
    // placement becomes a root, so it takes the world position and rotation to appear where the
    // original stands.
    if (!position && !rotation && !parent) {
        Vector3 p = original.transform().position();
        Quaternion q = original.transform().rotation();
        placeForAdopt(*root, nullptr, &p, &q);
    } else {
        placeForAdopt(*root, parent, position, rotation);
    }
    World::current().adopt({root}, parent);
    return root;
}

// Produces the format buildObject reads, leaving out an "Untagged" tag, layer 0 and a false static
// flag. With `inspect` it adds derived values that are meant for display and cannot be loaded.
Json SceneLoader::writeObject(const SceneObject& o, WriteContext& w, bool inspect) {
    Json j = Json::object();
    j["name"] = o.name();
    if (inspect) j["path"] = o.path();
    if (o.tag() != "Untagged") j["tag"] = o.tag();
    if (o.layer() != 0) j["layer"] = o.layer();
    j["active"] = o.activeSelf();
    if (o.staticSelf()) j["static"] = true;
    if (inspect) j["activeInHierarchy"] = o.activeInHierarchy();
    const Transform& t = o.transform();
    // Vectors and rotations hold no references, so an empty context is enough for them.
    WriteContext plain;
    j["position"] = FieldCodec<Vector3>::write(t.localPosition(), plain);
    j["rotation"] = FieldCodec<Quaternion>::write(t.localRotation(), plain);
    j["scale"] = FieldCodec<Vector3>::write(t.localScale(), plain);
    if (inspect) j["worldPosition"] = FieldCodec<Vector3>::write(t.position(), plain);
    // The presence of "rect" is also what makes the reader create an interface object again.
    if (auto* r = o.rectTransform()) {
        j["rect"] = {{"anchorMin", FieldCodec<Vector2>::write(r->anchorMin(), plain)},
                     {"anchorMax", FieldCodec<Vector2>::write(r->anchorMax(), plain)},
                     {"pivot", FieldCodec<Vector2>::write(r->pivot(), plain)},
                     {"anchoredPosition", FieldCodec<Vector2>::write(r->anchoredPosition(), plain)},
                     {"sizeDelta", FieldCodec<Vector2>::write(r->sizeDelta(), plain)}};
    }
    Json comps = Json::array();
    for (auto& c : o.components()) {
        // The transform's values are already written as keys of the object itself.
        if (c.get() == &o.transform()) continue;
        const TypeInfo* info = c->typeInfo();
        // Without type information there are no fields to write, so a copy lacks this component;
        // inspection still lists its name.
        if (!info) {
            if (inspect) comps.push_back({{"type", c->typeName()}, {"registered", false}});
            continue;
        }
        Json cj = Json::object();
        cj["type"] = info->name;
        cj["enabled"] = c->enabled();
        for (auto& f : info->fields)
            cj[f.name] = f.write(*c, w);
        comps.push_back(std::move(cj));
    }
    if (!comps.empty()) j["components"] = std::move(comps);
    if (o.childCount() > 0) {
        Json children = Json::array();
        for (auto* c : o.children())
            children.push_back(writeObject(*c, w, inspect));
        j["children"] = std::move(children);
    }
    return j;
}

}  // namespace engine
