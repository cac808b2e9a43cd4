#pragma once

#include <string>
#include <variant>

#include "engine/scene/Handle.hpp"

namespace engine {

class SceneObject;
class Component;

// A reference argument of a call by name: an object, or one of its components.
struct ObjectRef {
    Handle<SceneObject> object;
    Handle<Component> component;
};

// The one argument an operation called by name may take.
enum class ArgKind { None, Int, Float, Bool, Text, Object };

struct Value {
    std::variant<std::monostate, int, float, bool, std::string, ObjectRef> data;

    Value() = default;
    Value(int v) : data(v) {}
    Value(float v) : data(v) {}
    Value(bool v) : data(v) {}
    Value(std::string v) : data(std::move(v)) {}
    Value(const char* v) : data(std::string(v)) {}
    Value(ObjectRef v) : data(std::move(v)) {}

    ArgKind kind() const { return static_cast<ArgKind>(data.index()); }
    bool empty() const { return data.index() == 0; }
};

const char* argKindName(ArgKind kind);

}  // namespace engine
