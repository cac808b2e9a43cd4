/*
 * Describes component types by name, so that components can be made, their fields read and written
 * and their operations run without knowing the C++ type. TypeRegistry::add() resets or creates the
 * entry, fills in the factory and hook flags, runs T::reflect() when there is one and returns a
 * builder for further entries. The builder wraps typed members in functions that take a
 * Component&. Those wrappers cast without a check, so the component passed in must be of the
 * registered type or derived from it.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/scene/Component.hpp"
#include "engine/scene/FieldCodec.hpp"
#include "engine/scene/Value.hpp"

namespace engine {

struct FieldInfo {
    std::string name;
    std::string kind;
    std::function<void(Component&, const Json&, LoadContext&)> read;
    std::function<Json(const Component&, WriteContext&)> write;
};

struct OperationInfo {
    std::string name;
    ArgKind argument = ArgKind::None;
    std::function<void(Component&, const Value&)> invoke;
};

// One component type: its name in scene files, how to make one, its fields and its operations by name.
struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    // Stays empty for abstract types and those without a default constructor, so test it before
    // calling.
    std::function<std::unique_ptr<Component>()> create;
    unsigned hooks = 0;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;

    const FieldInfo* field(std::string_view name) const;
    const OperationInfo* operation(std::string_view name) const;
};

template <class T>
class TypeBuilder;

// Holds when T::reflect accepts a TypeBuilder<T>. A reflect inherited from a base that takes the
// base's own builder does not count, and add() then skips it.
template <class T>
concept HasReflect = requires(TypeBuilder<T>& b) { T::reflect(b); };

// The type table. Each library fills it once, from one explicit registration function.
class TypeRegistry {
public:
    static TypeRegistry& instance();

    // Registers T under `name`; T::reflect(TypeBuilder<T>&) is called when T has it.
    template <class T>
    TypeBuilder<T> add(std::string name);

    const TypeInfo* find(std::string_view name) const;
    const TypeInfo* find(std::type_index type) const;
    std::vector<const TypeInfo*> all() const;

private:
    TypeInfo& insert(std::string name, std::type_index type);
    std::vector<std::unique_ptr<TypeInfo>> types_;
};

namespace detail {
template <class A>
using Bare = std::remove_cvref_t<A>;

template <class A>
constexpr ArgKind argKindOf() {
    using B = Bare<A>;
    // bool comes first because it is an integral type too and would otherwise be reported as Int.
    if constexpr (std::is_same_v<B, bool>)
        return ArgKind::Bool;
    else if constexpr (std::is_integral_v<B> || std::is_enum_v<B>)
        return ArgKind::Int;
    else if constexpr (std::is_floating_point_v<B>)
        return ArgKind::Float;
    else if constexpr (std::is_same_v<B, std::string> || std::is_same_v<B, std::string_view>)
        return ArgKind::Text;
    else
        return ArgKind::Object;
}

// Left undefined for other types, so an operation whose parameter has no conversion fails to
// compile in convertArg().
template <class P>
struct PointeeOf;
template <class U>
struct PointeeOf<U*> {
    using type = U;
};
template <class U>
struct PointeeOf<Handle<U>> {
    using type = U;
};

// Turns a call argument into the parameter type of the operation.
template <class A>
Bare<A> convertArg(const Value& v) {
    using B = Bare<A>;
    // The value must already hold the matching alternative: std::get throws
    // std::bad_variant_access otherwise, even for an int passed to a float parameter.
    if constexpr (std::is_same_v<B, bool>)
        return std::get<bool>(v.data);
    else if constexpr (std::is_enum_v<B>)
        return static_cast<B>(std::get<int>(v.data));
    else if constexpr (std::is_integral_v<B>)
        return static_cast<B>(std::get<int>(v.data));
    else if constexpr (std::is_floating_point_v<B>)
        return static_cast<B>(std::get<float>(v.data));
    else if constexpr (std::is_same_v<B, std::string>)
        return std::get<std::string>(v.data);
    else {
        using U = typename PointeeOf<B>::type;
        const ObjectRef& r = std::get<ObjectRef>(v.data);
        U* target = nullptr;
        if constexpr (std::is_same_v<U, SceneObject>) {
            // The object itself comes first, then the owner of the referenced component.
            target = r.object ? r.object.get() : (r.component ? &r.component->object() : nullptr);
        } else {
            // A referenced component wins if it is a U; otherwise the referenced object is
            // searched for one. With neither, the operation is called with null.
            if (r.component) target = dynamic_cast<U*>(r.component.get());
            if (!target && r.object) target = r.object->template getComponent<U>();
        }
        return B(target);
    }
}
}  // namespace detail

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // A field read from and written to scene files.
    template <class C, class F>
    TypeBuilder& field(std::string name, F C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        info_.fields.push_back(
            {name, FieldCodec<F>::kind(),
             [member](Component& c, const Json& j, LoadContext& ctx) {
                 FieldCodec<F>::read(j, static_cast<T&>(c).*member, ctx);
             },
             [member](const Component& c, WriteContext& w) {
                 return FieldCodec<F>::write(static_cast<const T&>(c).*member, w);
             }});
        return *this;
    }

    // An operation callable by name, with no argument or one of: int, float, bool, text, object reference.
    template <class C, class R, class... A>
    TypeBuilder& op(std::string name, R (C::*fn)(A...)) {
        static_assert(sizeof...(A) <= 1, "operations called by name take at most one argument");
        static_assert(std::is_base_of_v<C, T>);
        // A return value of the operation is dropped. The signature does not match const member
        // functions; bind those through the overload that takes a function.
        OperationInfo info;
        info.name = std::move(name);
        if constexpr (sizeof...(A) == 0) {
            info.argument = ArgKind::None;
            info.invoke = [fn](Component& c, const Value&) { (static_cast<T&>(c).*fn)(); };
        } else {
            using Arg = std::tuple_element_t<0, std::tuple<A...>>;
            info.argument = detail::argKindOf<Arg>();
            info.invoke = [fn](Component& c, const Value& v) {
                (static_cast<T&>(c).*fn)(detail::convertArg<Arg>(v));
            };
        }
        replaceOrAdd(std::move(info));
        return *this;
    }

    // An operation given as a function of the component (for bindings that need adapting).
    TypeBuilder& op(std::string name, ArgKind argument, std::function<void(T&, const Value&)> fn) {
        // fn gets the raw Value and must unpack it itself; argument just tells callers which kind
        // to pass.
        replaceOrAdd({std::move(name), argument, [fn](Component& c, const Value& v) { fn(static_cast<T&>(c), v); }});
        return *this;
    }

    // Copies the fields and operations of an already registered base type.
    template <class B>
    TypeBuilder& inherit();

private:
    void replaceOrAdd(OperationInfo info) {
        for (auto& o : info_.operations)
            if (o.name == info.name) {
                // Replaced in place, so a later op() overrides an inherited or earlier one of the
                // same name and keeps its position.
                o = std::move(info);
                return;
            }
        info_.operations.push_back(std::move(info));
    }
    TypeInfo& info_;
};

template <class T>
TypeBuilder<T> TypeRegistry::add(std::string name) {
    TypeInfo& info = insert(std::move(name), typeid(T));
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
        info.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    info.hooks = hookFlagsOf<T>();
    TypeBuilder<T> b(info);
    // Runs before the builder is returned, so op() calls chained on add() replace same-named
    // operations from reflect().
    if constexpr (HasReflect<T>) T::reflect(b);
    return b;
}

// The base must be registered before this call, or nothing is copied; what the base gains later is
// not picked up either. Its wrappers cast to B, which works on a T because T derives from B.
template <class T>
template <class B>
TypeBuilder<T>& TypeBuilder<T>::inherit() {
    static_assert(std::is_base_of_v<B, T>);
    const TypeInfo* base = TypeRegistry::instance().find(typeid(B));
    if (!base) return *this;
    std::vector<FieldInfo> fields = base->fields;
    for (auto& f : info_.fields) fields.push_back(f);
    info_.fields = std::move(fields);
    for (auto& o : base->operations) {
        // Own operations win: with play and stop in the base and stop already here, just play is
        // copied.
        bool exists = false;
        for (auto& mine : info_.operations) exists |= mine.name == o.name;
        if (!exists) info_.operations.push_back(o);
    }
    return *this;
}

}  // namespace engine
