/*
 * Keeps a hash-indexed registry of the objects built from one file and turns reference text into
 * object pointers, or pointers back into text when writing. Objects are registered parent first,
 * references wait in a queue, and runFixups resolves them once the tree stands. Hashes are taken
 * at registration while confirmation reads current names and parents, so an object must not be
 * renamed or moved between being added and being looked up.
 */
#include "engine/scene/LoadContext.hpp"

#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/scene/SceneObject.hpp"
#include "engine/scene/World.hpp"

namespace engine {

namespace {
constexpr std::uint64_t kHashSeed = 1469598103934665603ull;

// FNV-1a, continued: the hash of "A/B" equals the hash of "A" extended by "/B".
std::uint64_t extend(std::uint64_t h, std::string_view text) {
    // Reading through unsigned char stops bytes above 127 from being sign-extended before the xor.
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}
}  // namespace

// Leaves out each part that is unset, giving for example "a.json: object 'Canvas/Panel', component
// Label, field 'text'". An object that was never registered has an empty path and is left out too.
std::string LoadContext::where() const {
    std::string w = file.empty() ? "<scene>" : file;
    if (object) {
        std::string path = pathOf(object);
        if (!path.empty()) w += ": object '" + path + "'";
    }
    if (!component.empty()) w += ", component " + component;
    if (!field.empty()) w += ", field '" + field + "'";
    return w;
}

void LoadContext::fail(const std::string& what) const {
    throw SceneError(where() + ": " + what);
}

void LoadContext::add(SceneObject* o, const SceneObject* parent) {
    Node node{kHashSeed, 0};
    if (parent) {
        auto it = nodes_.find(parent);
        // A parent that is not registered counts as none, so the object becomes a top object with
        // depth 0.
        if (it != nodes_.end()) node = {extend(it->second.hash, "/"), it->second.depth + 1};
    }
    node.hash = extend(node.hash, o->name());
    nodes_[o] = node;
    // Appending keeps registration order within a bucket, and find relies on that order when two
    // paths are equal.
    byPath_[node.hash].push_back(o);
}

void LoadContext::addTree(SceneObject* root, const SceneObject* parent) {
    add(root, parent);
    for (SceneObject* c : root->children())
        addTree(c, root);
}

// Strips names off the end while climbing. For "Canvas/Panel" and an object Panel at depth 1,
// "/Panel" is removed and the remaining "Canvas" must equal the whole name of the parent at depth
// 0. This rules out objects that merely share the hash.
bool LoadContext::matches(const SceneObject* o, std::string_view path) const {
    for (;;) {
        auto it = nodes_.find(o);
        if (it == nodes_.end()) return false;
        const std::string& name = o->name();
        if (it->second.depth == 0) return path == name;
        if (path.size() < name.size() + 1 || path.substr(path.size() - name.size()) != name ||
            path[path.size() - name.size() - 1] != '/')
            return false;
        path.remove_suffix(name.size() + 1);
        o = o->parent();
        if (!o) return false;
    }
}

// A negative depth accepts candidates at any level.
SceneObject* LoadContext::find(std::uint64_t hash, std::string_view path, int depth) const {
    auto it = byPath_.find(hash);
    if (it == byPath_.end()) return nullptr;
    for (SceneObject* o : it->second) {
        if (depth >= 0 && nodes_.at(o).depth != depth) continue;
        if (matches(o, path)) return o;
    }
    return nullptr;
}

SceneObject* LoadContext::resolve(std::string_view path) const {
    if (!path.empty() && path[0] == '#') {
        std::uint64_t id = 0;
        // The digits must run to the end of the text: "#12" is an id, while "#", "#12x" and a
        // number too large for 64 bits give null.
        auto r = std::from_chars(path.data() + 1, path.data() + path.size(), id);
        if (r.ec != std::errc() || r.ptr != path.data() + path.size()) return nullptr;
        return World::current().findById(id);
    }
    return find(extend(kHashSeed, path), path, -1);
}

SceneObject* LoadContext::resolveBelow(const SceneObject* base, std::string_view relative) const {
    auto it = nodes_.find(base);
    if (it == nodes_.end()) return nullptr;
    if (relative.empty()) return const_cast<SceneObject*>(base);
    // The hash alone could be built without this text, but matches needs the full path to confirm
    // the candidate.
    std::string full = pathOf(base);
    full += '/';
    full += relative;
    return find(extend(extend(it->second.hash, "/"), relative), full, -1);
}

std::string LoadContext::pathOf(const SceneObject* o) const {
    std::vector<const SceneObject*> chain;
    for (const SceneObject* p = o; p;) {
        auto it = nodes_.find(p);
        if (it == nodes_.end()) return std::string();
        chain.push_back(p);
        // Stops at the file's own top object, even when that object hangs under a parent from
        // another file.
        if (it->second.depth == 0) break;
        p = p->parent();
    }
    std::string path;
    for (auto c = chain.rbegin(); c != chain.rend(); ++c) {
        if (!path.empty()) path += '/';
        path += (*c)->name();
    }
    return path;
}

void LoadContext::defer(std::function<void(LoadContext&)> f) {
    struct Where {
        const SceneObject* object;
        std::string component, field;
    } where{object, component, field};
    // The queued call holds this context's address, so the context must stay in place until
    // runFixups has run. The location is copied now because the members will have moved on by
    // then.
    fixups_.push_back([this, where = std::move(where), f = std::move(f)]() mutable {
        std::swap(object, where.object);
        std::swap(component, where.component);
        std::swap(field, where.field);
        try {
            f(*this);
        } catch (const nlohmann::json::exception& e) {
            // Runs while the saved location is still swapped in, so the message names the place
            // that deferred the work.
            fail(std::string("unreadable value: ") + e.what());
        }
        std::swap(object, where.object);
        std::swap(component, where.component);
        std::swap(field, where.field);
    });
}

void LoadContext::runFixups() {
    // The queue is moved out first, so a fixup that defers more work does not disturb this loop;
    // the new entry waits for another runFixups.
    auto list = std::move(fixups_);
    fixups_.clear();
    for (auto& f : list)
        f();
}

std::string WriteContext::ref(const SceneObject* target) const {
    if (!target) return "";
    // Inside the written subtree the path begins with the top's own name, as in "Menu/Panel",
    // which is the form resolve expects when the text is read back.
    if (top && (target == top || target->isChildOf(top))) {
        std::vector<const SceneObject*> chain;
        for (const SceneObject* o = target; o; o = o->parent()) {
            chain.push_back(o);
            if (o == top) break;
        }
        std::string p;
        for (auto o = chain.rbegin(); o != chain.rend(); ++o) {
            if (!p.empty()) p += '/';
            p += (*o)->name();
        }
        return p;
    }
    if (top && idsOutside) return "#" + std::to_string(target->instanceId());
    return target->path();
}

}  // namespace engine
