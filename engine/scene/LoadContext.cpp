#include "engine/scene/LoadContext.hpp"

#include <charconv>

#include "engine/scene/SceneObject.hpp"
#include "engine/scene/World.hpp"

namespace engine {

std::string LoadContext::where() const {
    std::string w = file.empty() ? "<scene>" : file;
    if (!objectPath.empty()) w += ": object '" + objectPath + "'";
    if (!component.empty()) w += ", component " + component;
    if (!field.empty()) w += ", field '" + field + "'";
    return w;
}

void LoadContext::fail(const std::string& what) const { throw SceneError(where() + ": " + what); }

SceneObject* LoadContext::resolve(std::string_view path) const {
    if (!path.empty() && path[0] == '#') {
        std::uint64_t id = 0;
        auto r = std::from_chars(path.data() + 1, path.data() + path.size(), id);
        if (r.ec != std::errc()) return nullptr;
        return World::current().findById(id);
    }
    auto it = objects.find(std::string(path));
    return it == objects.end() ? nullptr : it->second;
}

void LoadContext::defer(std::function<void(LoadContext&)> f) {
    LoadContext where;
    where.file = file;
    where.objectPath = objectPath;
    where.component = component;
    where.field = field;
    fixups.push_back([this, where = std::move(where), f = std::move(f)]() mutable {
        std::swap(objectPath, where.objectPath);
        std::swap(component, where.component);
        std::swap(field, where.field);
        f(*this);
        std::swap(objectPath, where.objectPath);
        std::swap(component, where.component);
        std::swap(field, where.field);
    });
}

void LoadContext::runFixups() {
    auto list = std::move(fixups);
    fixups.clear();
    for (auto& f : list) f();
}

std::string WriteContext::ref(const SceneObject* target) const {
    if (!target) return "";
    if (top && (target == top || target->isChildOf(top))) {
        std::string p = target->name();
        for (const SceneObject* o = target->parent(); o && target != top; o = o->parent()) {
            p = o->name() + "/" + p;
            if (o == top) break;
        }
        return p;
    }
    if (top && idsOutside) return "#" + std::to_string(target->instanceId());
    return target->path();
}

}  // namespace engine
