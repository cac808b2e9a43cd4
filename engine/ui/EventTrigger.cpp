#include "engine/ui/EventTrigger.hpp"

namespace engine {

void EventTrigger::Entry::reflectStruct(StructFields<Entry>& s) {
    s.field("eventID", &Entry::eventID).field("callback", &Entry::callback);
}

void EventTrigger::reflect(TypeBuilder<EventTrigger>& t) {
    t.field("triggers", &EventTrigger::triggers_);
}

EventTrigger::Callback& EventTrigger::add(Type type) {
    triggers_.push_back(Entry{type, {}});
    return triggers_.back().callback;
}

void EventTrigger::run(Type type, const PointerEventData& event) {
    // A callback may add entries; copies keep the one being raised alive while the list grows.
    std::size_t count = triggers_.size();
    for (std::size_t i = 0; i < count && i < triggers_.size(); ++i) {
        if (triggers_[i].eventID != type) continue;
        Callback callback = triggers_[i].callback;
        callback.invoke(event);
    }
}

}  // namespace engine
