/*
 * Gives components their behaviour beyond the hooks, mostly by forwarding to the current World
 * with the component itself as the key. Routines go to the World's routine runner, delayed calls
 * to its invoke list, and enabled changes to its notification. Calls by name run here, through the
 * type table entry that bindType stores in type_. Most methods follow object_ without a test, so
 * the component must be attached to its object before they are used.
 */
#include "engine/scene/Component.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "engine/scene/SceneObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/TypeRegistry.hpp"
#include "engine/scene/World.hpp"

namespace engine {

Component::~Component() = default;

// The typeid of *this gives the most derived type only once construction has finished; run from a
// base constructor it would look up the base class instead.
void Component::bindType() { type_ = TypeRegistry::instance().find(typeid(*this)); }

Transform& Component::transform() const { return object_->transform(); }

const std::string& Component::name() const { return object_->name(); }

void Component::setEnabled(bool enabled) {
    // Setting the same value again returns here, so the World hears only of real changes. The flag
    // is stored before the notification, so the World reads the new state.
    if (enabled == enabled_) return;
    enabled_ = enabled;
    World::current().onEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && listed_; }

std::string Component::typeName() const {
    // Without a bound type the name comes from the C++ runtime. If demangling fails, the mangled
    // name is returned; free accepts the null pointer left in that case.
    if (type_) return type_->name;
    int status = 0;
    const char* mangled = typeid(*this).name();
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string out = (status == 0 && demangled) ? demangled : mangled;
    std::free(demangled);
    return out;
}

RoutineHandle Component::startRoutine(Routine routine) { return startRoutine(std::string(), std::move(routine)); }

RoutineHandle Component::startRoutine(std::string name, Routine routine) {
    // A routine on an inactive object is refused with a log entry and an empty handle, and the
    // routine passed in is dropped without being started.
    if (!object_->activeInHierarchy()) {
        Log::error("Routine '" + name + "' couldn't be started because the object '" + object_->name() +
                   "' is inactive");
        return {};
    }
    // The runner gets both the component, by which stopRoutine and stopAllRoutines find it again,
    // and the object with a life token.
    return World::current().routines().start(std::move(routine), this, object_, lifeToken(), std::move(name));
}

void Component::stopRoutine(const std::string& name) { World::current().routines().stopNamed(this, name); }
void Component::stopRoutine(const RoutineHandle& routine) { World::current().routines().stop(routine); }
void Component::stopAllRoutines() { World::current().routines().stopOwner(this); }

// Returns true once the operation was found and the argument fitted. It says nothing of how the
// operation itself went, as the result of the guarded call isn't looked at.
bool Component::call(std::string_view operation, const Value& argument) {
    const OperationInfo* op = type_ ? type_->operation(operation) : nullptr;
    if (!op) {
        Log::error("No operation '" + std::string(operation) + "' on " + typeName() + " of '" + object_->name() + "'");
        return false;
    }
    Value arg = argument;
    // An Int given to a Float operation is widened, so 3 arrives as 3.0f; a Float given to an Int
    // operation is refused below. An operation without argument discards whatever was passed, so
    // it can't fail the kind test.
    if (op->argument == ArgKind::Float && arg.kind() == ArgKind::Int) arg = Value(float(std::get<int>(arg.data)));
    if (op->argument == ArgKind::None) arg = Value();
    if (op->argument != arg.kind()) {
        Log::error("Operation '" + op->name + "' of " + typeName() + " takes " + argKindName(op->argument) +
                   ", was given " + argKindName(arg.kind()));
        return false;
    }
    World::guarded(*this, op->name.c_str(), [&] { op->invoke(*this, arg); });
    return true;
}

void Component::invoke(std::string operation, float delay) {
    World::current().addInvoke(*this, std::move(operation), delay, 0.f, false);
}

void Component::invokeRepeating(std::string operation, float delay, float rate) {
    World::current().addInvoke(*this, std::move(operation), delay, rate, true);
}

// A null name cancels every pending invoke of this component, while a pointer to a name limits it
// to that operation.
void Component::cancelInvoke() { World::current().cancelInvokes(*this, nullptr); }
void Component::cancelInvoke(const std::string& operation) { World::current().cancelInvokes(*this, &operation); }
bool Component::isInvoking(const std::string& operation) const {
    return World::current().hasInvoke(*this, operation);
}

}  // namespace engine
