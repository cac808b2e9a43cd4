/*
 * Keeps an ordered list of handlers and calls them when the event is raised. Each subscription
 * stores a callable for raising and a byte copy of the handler pointer for comparing, because a
 * std::function can't be compared with another. Subscribers derived from Object also leave a weak
 * life token, which raise tests before each call. Other subscribers are held by bare pointer and
 * must unsubscribe before they are destroyed.
 */
#pragma once

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/scene/Object.hpp"

namespace engine {

// An event of the game's own code: an ordered list of (object, handler) subscriptions. Subscribing
// appends; unsubscribing removes the last equal pair; raising calls a snapshot of the list in order.
// Subscribers that are engine objects are skipped once destroyed.
template <class... Args>
class Event {
public:
    template <class T>
    void subscribe(T* object, void (T::*handler)(Args...)) {
        Entry e;
        e.object = object;
        e.handler = bytesOf(handler);
        e.call = [object, handler](Args... a) { (object->*handler)(a...); };
        // Decided at compile time, so T must be a complete type here. The token is weak and
        // doesn't keep the subscriber alive.
        if constexpr (std::is_base_of_v<Object, T>) {
            e.life = object->lifeToken();
            e.watched = true;
        }
        entries_.push_back(std::move(e));
    }
    template <class T>
    void unsubscribe(T* object, void (T::*handler)(Args...)) {
        removeLast(object, bytesOf(handler));
    }
    void subscribe(void (*handler)(Args...)) {
        Entry e;
        e.handler = bytesOf(handler);
        e.call = handler;
        entries_.push_back(std::move(e));
    }
    void unsubscribe(void (*handler)(Args...)) { removeLast(nullptr, bytesOf(handler)); }

    void raise(Args... args) const {
        // Handlers may subscribe, unsubscribe or clear during the raise, since the loop walks a
        // copy. A handler removed meanwhile is still called this time, and one added waits for the
        // next raise.
        auto snapshot = entries_;
        for (auto& e : snapshot) {
            // Tested just before each call, so a subscriber destroyed by an earlier handler of the
            // same raise is skipped too.
            if (e.watched && e.life.expired()) continue;
            e.call(args...);
        }
    }
    // Counts destroyed subscribers as well, because raise skips their entries without removing
    // them.
    std::size_t count() const { return entries_.size(); }
    void clear() { entries_.clear(); }

private:
    struct Entry {
        const void* object = nullptr;
        std::string handler;
        std::function<void(Args...)> call;
        std::weak_ptr<const void> life;
        // Tells an entry without a token from one whose token has expired; an empty weak_ptr also
        // reports expired, so unwatched handlers would otherwise never run.
        bool watched = false;
    };
    // Member function pointers can't be converted to void* and may be larger than one, so their
    // raw bytes serve as the key.
    template <class F>
    static std::string bytesOf(F f) {
        std::string s(sizeof(F), '\0');
        std::memcpy(s.data(), &f, sizeof(F));
        return s;
    }
    void removeLast(const void* object, const std::string& handler) {
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
            if (it->object == object && it->handler == handler) {
                // A reverse iterator's base() lies one element further on, hence the std::next. In
                // [A, B, A], removing A matches index 2 and erases just that, leaving [A, B].
                // Without a match the list stays as it is.
                entries_.erase(std::next(it).base());
                return;
            }
    }
    std::vector<Entry> entries_;
};

}  // namespace engine
