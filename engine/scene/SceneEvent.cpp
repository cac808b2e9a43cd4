/*
 * Reads, writes and runs the calls that a scene file attaches to an event. Reading goes in two
 * stages: the shape of each entry is checked at once, while targets, operations and arguments are
 * settled in a deferred step, when the objects they name exist. At run time invoke picks the fixed
 * or the event's argument and passes it to the component or object.
 */
#include "engine/scene/SceneEvent.hpp"

#include "engine/core/JsonReader.hpp"
#include "engine/core/Log.hpp"

#include "engine/scene/Component.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/scene/TypeRegistry.hpp"

namespace engine {

namespace {
// Calls from a scene file may raise their own event again (a button whose click presses itself); past this
// depth the chain is cut with one error instead of running the stack out.
constexpr int kMaxCallDepth = 64;
// Number of persistent calls now on the stack, shared by all events, so a loop running through
// several events is counted as well.
int callDepth = 0;
}  // namespace

void PersistentCall::invoke(const Value& eventArgument) const {
    if (callDepth >= kMaxCallDepth) {
        // Static, so the error is logged once per run and not for each dropped call.
        static bool told = false;
        if (!told)
            Log::error("Event calls nest deeper than " + std::to_string(kMaxCallDepth) +
                       " (does a call raise its own event?); the rest of the chain is dropped");
        told = true;
        return;
    }
    // The destructor lowers the count even when the called operation throws; otherwise later
    // events would start with less depth left.
    struct Depth {
        Depth() { ++callDepth; }
        ~Depth() { --callDepth; }
    } depth;
    const Value& arg = dynamic ? eventArgument : argument;
    if (component) {
        component->call(operation, arg);
    } else if (SceneObject* o = object.get()) {
        // Objects understand this one operation. Another name or a non-Bool argument does nothing,
        // and testing the kind first keeps std::get from throwing.
        if (operation == "SetActive" && arg.kind() == ArgKind::Bool) o->setActive(std::get<bool>(arg.data));
    }
}

namespace detail {

namespace {
// Since fail never returns, a case whose conversion fails does not run on into the next one.
Value readArgument(const Json& j, ArgKind kind, LoadContext& ctx) {
    switch (kind) {
        case ArgKind::Int:
            if (auto v = JsonReader::toInt<int>(j)) return Value(*v);
            ctx.fail("argument: expected a 32-bit whole number, found " + jsonTypeName(j));
        case ArgKind::Float:
            if (auto v = JsonReader::toFloat(j)) return Value(*v);
            ctx.fail("argument: expected a finite number, found " + jsonTypeName(j));
        case ArgKind::Bool:
            if (auto v = JsonReader::toBool(j)) return Value(*v);
            ctx.fail("argument: expected true or false, found " + jsonTypeName(j));
        case ArgKind::Text:
            if (const std::string* v = JsonReader::toString(j)) return Value(*v);
            ctx.fail("argument: expected a text, found " + jsonTypeName(j));
        case ArgKind::Object:
            if (!j.is_string()) ctx.fail("argument: expected an object path, found " + jsonTypeName(j));
            return Value();  // resolved with the target
        case ArgKind::None:
            break;
    }
    return Value();
}
}  // namespace

void readPersistentCalls(const Json& j, std::vector<PersistentCall>& out, LoadContext& ctx,
                         ArgKind dynamicKind) {
    if (!j.is_array()) ctx.fail("expected a list of calls, found " + jsonTypeName(j));
    out.clear();
    // The final size is set before the loop because each deferred step keeps a pointer to its
    // element. Resizing the list again before the fixups have run would leave those pointers
    // dangling.
    out.resize(j.size());
    std::string field = ctx.field;
    for (std::size_t i = 0; i < j.size(); ++i) {
        // defer copies this location, so a later error names the entry, such as 'calls[2]' for the
        // third one in a field 'calls'.
        ctx.field = field + "[" + std::to_string(i) + "]";
        const Json& c = j[i];
        if (!c.is_object()) ctx.fail("expected a call {\"target\", \"component\", \"call\", \"arg\"}");
        for (auto it = c.begin(); it != c.end(); ++it)
            if (it.key() != "target" && it.key() != "component" && it.key() != "call" && it.key() != "arg")
                ctx.fail("unknown key '" + it.key() + "' in a call");
        if (!c.contains("target") || !c["target"].is_string())
            ctx.fail("a call needs a \"target\" object path");
        if (!c.contains("call") || !c["call"].is_string()) ctx.fail("a call needs a \"call\" operation name");
        if (c.contains("component") && !c["component"].is_string())
            ctx.fail("a call's \"component\" is a type name, found " + jsonTypeName(c["component"]));
        std::string target = c["target"].get_ref<const std::string&>();
        std::string component = c.contains("component") ? c["component"].get_ref<const std::string&>() : "";
        std::string op = c["call"].get_ref<const std::string&>();
        // A missing "arg" becomes a null value, so writing null explicitly means the same as
        // leaving it out.
        Json arg = c.contains("arg") ? c["arg"] : Json();
        PersistentCall* call = &out[i];
        call->operation = op;
        // The texts and the argument are captured by value, so the step does not depend on the
        // document still being there.
        ctx.defer([call, target, component, op, arg, dynamicKind](LoadContext& cx) {
            SceneObject* o = cx.resolve(target);
            if (!o) cx.fail("no object '" + target + "' in this file");
            call->object = Handle<SceneObject>(o);
            if (component.empty() || component == "SceneObject") {
                if (op != "SetActive")
                    cx.fail("objects offer only SetActive; name a \"component\" for '" + op + "'");
                // Without an argument the event must supply the true or false itself, which only a
                // Bool event can do.
                if (arg.is_null() && dynamicKind != ArgKind::Bool)
                    cx.fail("SetActive needs an \"arg\" true or false");
                if (!arg.is_null()) call->argument = readArgument(arg, ArgKind::Bool, cx);
                call->dynamic = arg.is_null();
                return;
            }
            Component* comp = nullptr;
            // The first component of the named type takes the call; further ones of the same type
            // cannot be addressed.
            for (auto& cp : o->components())
                if (cp->typeName() == component) {
                    comp = cp.get();
                    break;
                }
            if (!comp) cx.fail("object '" + target + "' has no " + component);
            const OperationInfo* info = comp->typeInfo() ? comp->typeInfo()->operation(op) : nullptr;
            if (!info) cx.fail(component + " has no operation '" + op + "'");
            call->component = Handle<Component>(comp);
            // dynamic stays false and the argument empty, so a value carried by the event is not
            // passed on.
            if (info->argument == ArgKind::None) {
                if (!arg.is_null()) cx.fail("'" + op + "' takes no argument");
                return;
            }
            if (arg.is_null()) {
                // The kinds must agree except that an Int event may feed a Float operation. invoke
                // hands the value over unconverted.
                bool promotes = info->argument == ArgKind::Float && dynamicKind == ArgKind::Int;
                if (info->argument != dynamicKind && !promotes)
                    cx.fail("'" + op + "' takes " + argKindName(info->argument) + "; give it an \"arg\"");
                call->dynamic = true;
                return;
            }
            // Handled here and not in readArgument, which checks the text but gives back an empty
            // value for objects.
            if (info->argument == ArgKind::Object) {
                if (!arg.is_string())
                    cx.fail("argument: expected an object path, found " + jsonTypeName(arg));
                SceneObject* ref = cx.resolve(arg.get_ref<const std::string&>());
                if (!ref) cx.fail("no object '" + arg.get_ref<const std::string&>() + "' in this file");
                call->argument = Value(ObjectRef{Handle<SceneObject>(ref), {}});
            } else {
                call->argument = readArgument(arg, info->argument, cx);
            }
        });
    }
    ctx.field = field;
}

Json writePersistentCalls(const std::vector<PersistentCall>& calls, WriteContext& w) {
    Json a = Json::array();
    for (auto& c : calls) {
        Json o = Json::object();
        o["target"] = c.object ? w.ref(c.object.get()) : "";
        if (c.component) o["component"] = c.component->typeName();
        o["call"] = c.operation;
        // Leaving "arg" out is what marks a call as dynamic on reading, so only fixed, non-empty
        // arguments are written.
        if (!c.dynamic && !c.argument.empty()) {
            std::visit(
                [&](auto&& v) {
                    using V = std::decay_t<decltype(v)>;
                    if constexpr (std::is_same_v<V, ObjectRef>) {
                        // A reference held as a component is written as the path of the object
                        // that owns it.
                        SceneObject* t =
                            v.object ? v.object.get() : (v.component ? &v.component->object() : nullptr);
                        o["arg"] = t ? w.ref(t) : "";
                    } else if constexpr (!std::is_same_v<V, std::monostate>) {
                        o["arg"] = v;
                    }
                },
                c.argument.data);
        }
        a.push_back(o);
    }
    return a;
}

}  // namespace detail
}  // namespace engine
