#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/FieldCodec.hpp"
#include "engine/scene/Handle.hpp"
#include "engine/scene/Value.hpp"

namespace engine {

class Component;
class SceneObject;

// One call stored in a scene file: an operation by name on a component (or "SetActive" on an object),
// with a fixed argument, or with the event's own argument when `dynamic`.
struct PersistentCall {
    Handle<SceneObject> object;
    Handle<Component> component;  // empty: the call goes to the object itself
    std::string operation;
    Value argument;
    bool dynamic = false;

    void invoke(const Value& eventArgument) const;
};

namespace detail {
void readPersistentCalls(const Json& j, std::vector<PersistentCall>& out, LoadContext& ctx, ArgKind dynamicKind);
Json writePersistentCalls(const std::vector<PersistentCall>& calls, WriteContext& w);
template <class A>
constexpr ArgKind eventArgKind() {
    using B = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<B, bool>)
        return ArgKind::Bool;
    else if constexpr (std::is_integral_v<B>)
        return ArgKind::Int;
    else if constexpr (std::is_floating_point_v<B>)
        return ArgKind::Float;
    else if constexpr (std::is_same_v<B, std::string>)
        return ArgKind::Text;
    else
        return ArgKind::Object;
}
}  // namespace detail

// A scene event (button click, value changed): the persistent calls set in the scene, then the
// listeners added at run time, in the order they were added.
template <class... Args>
class SceneEvent {
    static_assert(sizeof...(Args) <= 1);

public:
    using Listener = std::function<void(Args...)>;

    int addListener(Listener listener) {
        listeners_.emplace_back(++nextId_, std::move(listener));
        return nextId_;
    }
    void removeListener(int id) {
        std::erase_if(listeners_, [id](auto& l) { return l.first == id; });
    }
    void removeAllListeners() { listeners_.clear(); }

    void invoke(Args... args) const {
        Value v = toValue(args...);
        auto calls = calls_;
        for (auto& c : calls) c.invoke(v);
        auto listeners = listeners_;
        for (auto& l : listeners) l.second(args...);
    }

    std::vector<PersistentCall>& persistentCalls() { return calls_; }
    const std::vector<PersistentCall>& persistentCalls() const { return calls_; }
    std::size_t listenerCount() const { return listeners_.size(); }

    static constexpr ArgKind dynamicKind() {
        if constexpr (sizeof...(Args) == 0)
            return ArgKind::None;
        else
            return detail::eventArgKind<Args...>();
    }

private:
    static Value toValue() { return {}; }
    template <class A>
    static Value toValue(const A& a) {
        if constexpr (std::is_same_v<A, bool> || std::is_same_v<A, float> || std::is_same_v<A, std::string>)
            return Value(a);
        else if constexpr (std::is_integral_v<A>)
            return Value(int(a));
        else
            return Value();
    }
    std::vector<PersistentCall> calls_;
    std::vector<std::pair<int, Listener>> listeners_;
    int nextId_ = 0;
};

// In a scene file: [{"target": "Canvas/Menu", "component": "MenuManager", "call": "PlayPressed", "arg": 2}].
// Without "arg" an operation that takes one gets the event's own value.
template <class... Args>
struct FieldCodec<SceneEvent<Args...>> {
    static const char* kind() { return "event"; }
    static void read(const Json& j, SceneEvent<Args...>& out, LoadContext& ctx) {
        detail::readPersistentCalls(j, out.persistentCalls(), ctx, SceneEvent<Args...>::dynamicKind());
    }
    static Json write(const SceneEvent<Args...>& v, WriteContext& w) {
        return detail::writePersistentCalls(v.persistentCalls(), w);
    }
};

}  // namespace engine
