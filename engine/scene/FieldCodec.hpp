/*
 * Converts the JSON values of scene files into C++ fields and back, with the codec picked at
 * compile time from the field's type. Reading checks the JSON kind first and reports a mismatch
 * through ctx.fail; the readers use the checked value straight afterwards, so they rely on
 * ctx.fail not returning. Lists, arrays and structs recurse into the codecs of their elements and
 * extend ctx.field on the way down. References are the exception to reading in place: their lookup
 * is handed to ctx.defer and fills the field later.
 */
#pragma once

#include <array>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/JsonReader.hpp"
#include "engine/math/Color.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/math/Vector4.hpp"
#include "engine/scene/Handle.hpp"
#include "engine/scene/LoadContext.hpp"
#include "engine/scene/SceneObject.hpp"

namespace engine {

using Json = nlohmann::json;

// Reads and writes one field type of a scene file. Specialise it for new field types; a struct may
// instead declare `static void reflectStruct(StructFields<T>&)`.
template <class T, class Enable = void>
struct FieldCodec;

// Declared ahead because the concept below names StructFields<T>&, while the definition further
// down needs the codecs.
template <class T>
struct StructFields;

// Names of an enumeration's values in order, for scene files: specialise with
// `static constexpr const char* names[] = {...};`.
template <class E>
struct EnumNames;

namespace detail {
std::string jsonTypeName(const Json& j);
// Satisfied when T::reflectStruct accepts a StructFields<T>&. This selects the struct codec at the
// end, so a type without it and without a codec of its own fails to compile.
template <class T>
concept HasReflectStruct = requires(StructFields<T>& s) {
    T::reflectStruct(s);
};
// Lets the enumeration codec compile with or without a name table; the table's absence only
// switches the name branches off.
template <class T>
concept HasEnumNames = requires {
    EnumNames<T>::names;
};
}  // namespace detail

template <>
struct FieldCodec<bool> {
    static const char* kind() { return "bool"; }
    static void read(const Json& j, bool& out, LoadContext& ctx) {
        auto v = JsonReader::toBool(j);
        if (!v) ctx.fail("expected true or false, found " + detail::jsonTypeName(j));
        out = *v;
    }
    static Json write(const bool& v, WriteContext&) { return v; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static const char* kind() { return "int"; }
    static void read(const Json& j, T& out, LoadContext& ctx) {
        auto v = JsonReader::toInt<T>(j);
        // Two tests give two messages: a value of the wrong kind is named by its kind, while a
        // whole number that doesn't fit is shown with the limits of T. For a uint8_t field those
        // limits read 0 to 255.
        if (!v && !j.is_number_integer())
            ctx.fail("expected a whole number, found " + detail::jsonTypeName(j));
        if (!v)
            ctx.fail("the number " + j.dump() + " is out of range (" +
                     std::to_string(std::numeric_limits<T>::min()) + " to " +
                     std::to_string(std::numeric_limits<T>::max()) + ")");
        out = *v;
    }
    static Json write(const T& v, WriteContext&) { return v; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static const char* kind() { return "float"; }
    static void read(const Json& j, T& out, LoadContext& ctx) {
        auto v = JsonReader::toFloat(j);
        // As with integers, the wrong kind and a number that can't be represented are reported
        // separately.
        if (!v && !j.is_number()) ctx.fail("expected a number, found " + detail::jsonTypeName(j));
        if (!v) ctx.fail("the number " + j.dump() + " is out of range");
        out = static_cast<T>(*v);
    }
    static Json write(const T& v, WriteContext&) { return v; }
};

// Enumerations are written as their number, or by name where EnumNames<E> lists the names in order.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static const char* kind() { return "enum"; }
    static void read(const Json& j, T& out, LoadContext& ctx) {
        if (j.is_number_integer()) {
            auto v = JsonReader::toInt<int>(j);
            if constexpr (detail::HasEnumNames<T>) {
                // With a name table, numbers are limited to its indices: three names allow 0, 1
                // and 2, and 3 fails. The test on v comes first because the comparisons
                // dereference it. Without a table, whatever number fits an int is accepted.
                if (!v || *v < 0 || *v >= int(std::size(EnumNames<T>::names)))
                    ctx.fail("expected an enumeration value from 0 to " +
                             std::to_string(std::size(EnumNames<T>::names) - 1) + ", found " + j.dump());
            } else {
                if (!v) ctx.fail("expected an enumeration value, found " + j.dump());
            }
            out = static_cast<T>(*v);
            return;
        }
        if constexpr (detail::HasEnumNames<T>) {
            if (j.is_string()) {
                // The position in the table becomes the value, so the enumerators must count up
                // from 0 without gaps and in the table's order. With names {"A", "B", "C"}, "B"
                // gives 1. The comparison is exact, including case.
                int i = 0;
                for (const char* n : EnumNames<T>::names) {
                    if (j.get_ref<const std::string&>() == n) {
                        out = static_cast<T>(i);
                        return;
                    }
                    ++i;
                }
                ctx.fail("unknown value " + JsonReader::shortText(j));
            }
        }
        // Reached by values that are neither whole numbers nor, where names exist, texts. A text
        // for an enumeration without names also ends here.
        ctx.fail("expected an enumeration value, found " + detail::jsonTypeName(j));
    }
    static Json write(const T& v, WriteContext&) {
        if constexpr (detail::HasEnumNames<T>) {
            int i = static_cast<int>(v);
            // A value outside the table has no name and falls through to its number, which also
            // keeps the array access in bounds.
            if (i >= 0 && i < int(std::size(EnumNames<T>::names))) return EnumNames<T>::names[i];
        }
        return static_cast<int>(v);
    }
};

template <>
struct FieldCodec<std::string> {
    static const char* kind() { return "text"; }
    static void read(const Json& j, std::string& out, LoadContext& ctx) {
        const std::string* v = JsonReader::toString(j);
        if (!v) ctx.fail("expected a text, found " + detail::jsonTypeName(j));
        out = *v;
    }
    static Json write(const std::string& v, WriteContext&) { return v; }
};

namespace detail {
// Reads between minCount and N numbers. Entries missing from a shorter list stay 0 because the
// result is zero-initialised, so a caller that allows fewer than N must supply its own default
// where 0 is wrong. The size is checked before the loop, which keeps out[i] in range.
template <std::size_t N>
std::array<float, N> readFloats(const Json& j, LoadContext& ctx, std::size_t minCount, const char* what) {
    std::array<float, N> out{};
    if (!j.is_array() || j.size() < minCount || j.size() > N)
        ctx.fail(std::string("expected ") + what + ", found " + jsonTypeName(j));
    for (std::size_t i = 0; i < j.size(); ++i) {
        auto v = JsonReader::toFloat(j[i]);
        if (!v) ctx.fail(std::string("expected ") + what + " of finite numbers, found " + jsonTypeName(j));
        out[i] = *v;
    }
    return out;
}
}  // namespace detail

template <>
struct FieldCodec<Vector2> {
    static const char* kind() { return "Vector2"; }
    static void read(const Json& j, Vector2& out, LoadContext& ctx) {
        auto f = detail::readFloats<2>(j, ctx, 2, "[x, y]");
        out = {f[0], f[1]};
    }
    static Json write(const Vector2& v, WriteContext&) { return Json::array({v.x, v.y}); }
};

template <>
struct FieldCodec<Vector3> {
    static const char* kind() { return "Vector3"; }
    static void read(const Json& j, Vector3& out, LoadContext& ctx) {
        auto f = detail::readFloats<3>(j, ctx, 3, "[x, y, z]");
        out = {f[0], f[1], f[2]};
    }
    static Json write(const Vector3& v, WriteContext&) { return Json::array({v.x, v.y, v.z}); }
};

template <>
struct FieldCodec<Vector4> {
    static const char* kind() { return "Vector4"; }
    static void read(const Json& j, Vector4& out, LoadContext& ctx) {
        auto f = detail::readFloats<4>(j, ctx, 4, "[x, y, z, w]");
        out = {f[0], f[1], f[2], f[3]};
    }
    static Json write(const Vector4& v, WriteContext&) { return Json::array({v.x, v.y, v.z, v.w}); }
};

// Rotations are written as Euler angles in degrees.
template <>
struct FieldCodec<Quaternion> {
    static const char* kind() { return "rotation"; }
    static void read(const Json& j, Quaternion& out, LoadContext& ctx) {
        auto f = detail::readFloats<3>(j, ctx, 3, "Euler angles [x, y, z]");
        // The angles go in as x, y, z in degrees, the same order in which write lists them.
        out = Quaternion::euler(f[0], f[1], f[2]);
    }
    static Json write(const Quaternion& q, WriteContext&) {
        Vector3 e = q.eulerAngles();
        return Json::array({e.x, e.y, e.z});
    }
};

// Colours: [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldCodec<Color> {
    static const char* kind() { return "Color"; }
    static void read(const Json& j, Color& out, LoadContext& ctx) {
        if (j.is_string()) {
            // A text is always taken as a hex colour and never falls through to the list form; a
            // malformed one fails here.
            auto c = Color::fromHex(j.get_ref<const std::string&>());
            if (!c)
                ctx.fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found " + JsonReader::shortText(j));
            out = *c;
            return;
        }
        auto f = detail::readFloats<4>(j, ctx, 3, "a colour [r, g, b, a]");
        // Three numbers mean an opaque colour. [1, 0, 0] leaves f[3] at 0, which would make it
        // fully transparent, so the alpha is taken from the list only when it has four entries.
        out = {f[0], f[1], f[2], j.size() == 4 ? f[3] : 1.f};
    }
    static Json write(const Color& c, WriteContext&) { return Json::array({c.r, c.g, c.b, c.a}); }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static const char* kind() { return "list"; }
    static void read(const Json& j, std::vector<T>& out, LoadContext& ctx) {
        if (!j.is_array()) ctx.fail("expected a list, found " + detail::jsonTypeName(j));
        // Clearing first makes resize create fresh elements, so nothing of the field's earlier
        // content survives. The full size is set before any element is read because reference
        // elements hand their own address to a deferred lookup; growing the list one by one could
        // move them and leave those addresses dangling.
        out.clear();
        out.resize(j.size());
        // The path is copied because ctx.field is overwritten for each element. While the third
        // element of "points" is read it is "points[2]", so a failure deeper down finds the exact
        // place; it is put back once all have been read.
        std::string field = ctx.field;
        for (std::size_t i = 0; i < j.size(); ++i) {
            ctx.field = field + "[" + std::to_string(i) + "]";
            FieldCodec<T>::read(j[i], out[i], ctx);
        }
        ctx.field = field;
    }
    static Json write(const std::vector<T>& v, WriteContext& w) {
        // Starts as an explicit array because a default Json is null: an empty list must be
        // written as [], as read refuses null.
        Json a = Json::array();
        for (auto& x : v)
            a.push_back(FieldCodec<T>::write(x, w));
        return a;
    }
};

template <class T, std::size_t N>
struct FieldCodec<std::array<T, N>> {
    static const char* kind() { return "array"; }
    // A shorter list is allowed and fills the front only. With N = 4 and [7, 8], elements 0 and 1
    // are set, while 2 and 3 keep what they held before, unlike the vector codec, which replaces
    // everything.
    static void read(const Json& j, std::array<T, N>& out, LoadContext& ctx) {
        if (!j.is_array() || j.size() > N)
            ctx.fail("expected a list of at most " + std::to_string(N) + " values, found " +
                     detail::jsonTypeName(j));
        std::string field = ctx.field;
        for (std::size_t i = 0; i < j.size(); ++i) {
            ctx.field = field + "[" + std::to_string(i) + "]";
            FieldCodec<T>::read(j[i], out[i], ctx);
        }
        ctx.field = field;
    }
    static Json write(const std::array<T, N>& v, WriteContext& w) {
        Json a = Json::array();
        for (auto& x : v)
            a.push_back(FieldCodec<T>::write(x, w));
        return a;
    }
};

// References: the path of an object inside the same file; for a component reference the object must
// carry a component of that type. null or "" is no reference.
template <class T>
struct FieldCodec<Handle<T>> {
    static const char* kind() { return "reference"; }
    static void read(const Json& j, Handle<T>& out, LoadContext& ctx) {
        // Cleared before anything else, so null and "" leave an empty reference rather than the
        // field's earlier target.
        out.reset();
        if (j.is_null()) return;
        if (!j.is_string()) ctx.fail("expected an object path, found " + detail::jsonTypeName(j));
        std::string path = j.get_ref<const std::string&>();
        if (path.empty()) return;
        // The lookup is put off, so the referenced object needn't exist yet at this point. The
        // lambda keeps the field's address and its own copy of the path; the field must therefore
        // stay where it is in memory until the deferred lookups have run. It works with the
        // context passed to it, not with ctx.
        Handle<T>* target = &out;
        ctx.defer([target, path](LoadContext& c) {
            SceneObject* o = c.resolve(path);
            if (!o) c.fail("no object '" + path + "' in this file");
            if constexpr (std::is_same_v<T, SceneObject>) {
                *target = Handle<T>(o);
            } else {
                // A component reference names just the object in the file; the component is found
                // again by its type T.
                T* comp = o->getComponent<T>();
                if (!comp) c.fail("object '" + path + "' has no component of the referenced type");
                *target = Handle<T>(comp);
            }
        });
    }
    static Json write(const Handle<T>& v, WriteContext& w) {
        // Going through get() makes a reference to a destroyed target come out as null, the same
        // as an empty one.
        T* p = v.get();
        if (!p) return nullptr;
        // For a component its object is written, which matches how read finds it again.
        if constexpr (std::is_same_v<T, SceneObject>)
            return w.ref(p);
        else
            return w.ref(&p->object());
    }
};

// Plain structs listed field by field.
template <class T>
struct StructFields {
    // One named field with its type erased: the two functions hide the member's type, so fields of
    // different types fit in a single list.
    struct Entry {
        std::string name;
        std::function<void(T&, const Json&, LoadContext&)> read;
        std::function<Json(const T&, WriteContext&)> write;
    };
    std::vector<Entry> entries;
    // Registers one member under its file name. The codec is chosen from the member's type F, and
    // the lambdas hold only the member pointer, so one table serves all instances of T. Returning
    // *this allows calls to be chained.
    template <class F>
    StructFields& field(std::string name, F T::*member) {
        entries.push_back(
            {name, [member](T& t, const Json& j, LoadContext& c) { FieldCodec<F>::read(j, t.*member, c); },
             [member](const T& t, WriteContext& w) { return FieldCodec<F>::write(t.*member, w); }});
        return *this;
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<detail::HasReflectStruct<T>>> {
    static const StructFields<T>& fields() {
        // Built on first use and shared by all later reads and writes of T. The initialisation of
        // a local static runs once, even when several threads arrive together.
        static const StructFields<T> f = [] {
            StructFields<T> s;
            T::reflectStruct(s);
            return s;
        }();
        return f;
    }
    static const char* kind() { return "struct"; }
    static void read(const Json& j, T& out, LoadContext& ctx) {
        if (!j.is_object()) ctx.fail("expected an object of fields, found " + detail::jsonTypeName(j));
        std::string field = ctx.field;
        // Driven by the keys in the file, not by the table: a field the file leaves out keeps the
        // value it already had, so a struct's defaults come from its own initialisers.
        for (auto it = j.begin(); it != j.end(); ++it) {
            const typename StructFields<T>::Entry* e = nullptr;
            for (auto& x : fields().entries)
                if (x.name == it.key()) e = &x;
            // Set before the test for an unknown key, so that the failure points at the key
            // itself, such as "waves[1].delay" for a struct inside a list.
            ctx.field = field + "." + it.key();
            if (!e) ctx.fail("unknown field");
            e->read(out, it.value(), ctx);
        }
        ctx.field = field;
    }
    static Json write(const T& v, WriteContext& w) {
        // An explicit object, so that a struct without registered fields is written as {} and not
        // as null, which read would refuse. All registered fields are written, including those
        // still at their defaults.
        Json o = Json::object();
        for (auto& e : fields().entries)
            o[e.name] = e.write(v, w);
        return o;
    }
};

}  // namespace engine
