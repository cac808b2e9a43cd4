/*
 * Stores component types in one process-wide table and looks them up by name or by C++ type, with
 * a null result when nothing matches. Searches are linear over the entries and compare exact
 * names. Pointers to an entry stay usable as the table grows, because entries are held by
 * unique_ptr. Two helpers turn JSON values and argument kinds into words.
 */
#include "engine/scene/TypeRegistry.hpp"

namespace engine {

const FieldInfo* TypeInfo::field(std::string_view n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const OperationInfo* TypeInfo::operation(std::string_view n) const {
    for (auto& o : operations)
        if (o.name == n) return &o;
    return nullptr;
}

TypeRegistry& TypeRegistry::instance() {
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::insert(std::string name, std::type_index type) {
    for (auto& t : types_)
        if (t->name == name || t->type == type) {
            // Registering again replaces the entry: tests and tools may call the registration twice.
            *t = TypeInfo{};
            // The entry is reset in place, so pointers to it stay valid while its old fields and
            // operations are gone. A match on the name or on the type alone is enough.
            t->name = std::move(name);
            t->type = type;
            return *t;
        }
    types_.push_back(std::make_unique<TypeInfo>());
    types_.back()->name = std::move(name);
    types_.back()->type = type;
    return *types_.back();
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    for (auto& t : types_)
        if (t->name == name) return t.get();
    return nullptr;
}

const TypeInfo* TypeRegistry::find(std::type_index type) const {
    for (auto& t : types_)
        if (t->type == type) return t.get();
    return nullptr;
}

std::vector<const TypeInfo*> TypeRegistry::all() const {
    std::vector<const TypeInfo*> out;
    for (auto& t : types_) out.push_back(t.get());
    return out;
}

namespace detail {
std::string jsonTypeName(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: return "a whole number";
        case Json::value_t::number_float: return "a number";
        case Json::value_t::string: return "a text";
        // [1, 2, 3] reads "a list of 3".
        case Json::value_t::array: return "a list of " + std::to_string(j.size());
        case Json::value_t::object: return "an object";
        default: return "an unknown value";
    }
}
}  // namespace detail

const char* argKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None: return "none";
        case ArgKind::Int: return "int";
        case ArgKind::Float: return "float";
        case ArgKind::Bool: return "bool";
        case ArgKind::Text: return "text";
        case ArgKind::Object: return "object";
    }
    // Reached by a value outside the listed kinds; without it the function would end with no
    // return value.
    return "?";
}

}  // namespace engine
