/*
 * Turns pointer callbacks into data-driven events: each handler override passes its own event kind
 * to run, which raises the entries registered for that kind. Entries live in one list, filled
 * through add, through the mutable triggers accessor or through reflection, and several entries
 * may share a kind. Handlers receive the event data as mutable, but callbacks see it as const, so
 * listeners can't change it through their argument.
 */
#pragma once

#include <vector>

#include "engine/scene/Component.hpp"
#include "engine/scene/SceneEvent.hpp"
#include "engine/scene/TypeRegistry.hpp"
#include "engine/ui/IBeginDragHandler.hpp"
#include "engine/ui/IDragHandler.hpp"
#include "engine/ui/IEndDragHandler.hpp"
#include "engine/ui/IInitializePotentialDragHandler.hpp"
#include "engine/ui/IPointerClickHandler.hpp"
#include "engine/ui/IPointerDownHandler.hpp"
#include "engine/ui/IPointerEnterHandler.hpp"
#include "engine/ui/IPointerExitHandler.hpp"
#include "engine/ui/IPointerUpHandler.hpp"
#include "engine/ui/IScrollHandler.hpp"

namespace engine {

// Lists of pointer events of its object, each entry a scene event raised with the pointer's data. It
// takes every kind of pointer event, so the objects above it get none (as with any handler).
class EventTrigger : public Component,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IScrollHandler {
public:
    // The enumerators stand in the same order as the strings in EnumNames below, so a new kind
    // needs its name at the same position there.
    enum class Type {
        PointerEnter,
        PointerExit,
        PointerDown,
        PointerUp,
        PointerClick,
        InitializePotentialDrag,
        BeginDrag,
        Drag,
        EndDrag,
        Scroll
    };
    using Callback = SceneEvent<const PointerEventData&>;
    struct Entry {
        // An entry whose kind isn't set reacts to clicks.
        Type eventID = Type::PointerClick;
        Callback callback;
        static void reflectStruct(StructFields<Entry>& s);
    };

    // This is the live list, so changes made through it affect the next event. Removing entries
    // from inside a callback also shortens the pass in progress, because run checks the current
    // size at each step.
    std::vector<Entry>& triggers() { return triggers_; }
    const std::vector<Entry>& triggers() const { return triggers_; }
    // Appends an entry for one kind of event and gives its callback (to add listeners to).
    Callback& add(Type type);

    void onPointerEnter(PointerEventData& e) override { run(Type::PointerEnter, e); }
    void onPointerExit(PointerEventData& e) override { run(Type::PointerExit, e); }
    void onPointerDown(PointerEventData& e) override { run(Type::PointerDown, e); }
    void onPointerUp(PointerEventData& e) override { run(Type::PointerUp, e); }
    void onPointerClick(PointerEventData& e) override { run(Type::PointerClick, e); }
    void onInitializePotentialDrag(PointerEventData& e) override { run(Type::InitializePotentialDrag, e); }
    void onBeginDrag(PointerEventData& e) override { run(Type::BeginDrag, e); }
    void onDrag(PointerEventData& e) override { run(Type::Drag, e); }
    void onEndDrag(PointerEventData& e) override { run(Type::EndDrag, e); }
    void onScroll(PointerEventData& e) override { run(Type::Scroll, e); }
    static void reflect(TypeBuilder<EventTrigger>& t);

private:
    // The entry count is taken before the first callback, so entries appended during an event wait
    // for the next one.
    void run(Type type, const PointerEventData& event);
    // Appending can move the entries, so a callback reference obtained from add must not be used
    // after another entry has been added.
    std::vector<Entry> triggers_;
};

template <>
struct EnumNames<EventTrigger::Type> {
    // Position equals enumerator value: PointerClick is 4 in both, and Scroll is 9.
    static constexpr const char* names[] = {
        "PointerEnter", "PointerExit", "PointerDown", "PointerUp", "PointerClick", "InitializePotentialDrag",
        "BeginDrag",    "Drag",        "EndDrag",     "Scroll"};
};

}  // namespace engine
