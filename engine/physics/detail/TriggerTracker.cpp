/*
 * Compares this step's overlapping trigger pairs with those of the previous call and reports the
 * differences as events. Contact points are reduced to a sorted list of unique collider pairs, and
 * that list is what one call hands to the next. Several collision passes between two calls show up
 * as one change, so an overlap that begins and ends in between goes unreported.
 */
#include "engine/physics/detail/TriggerTracker.hpp"

#include <algorithm>
#include <iterator>
#include <tuple>
#include <utility>

#include "engine/physics/detail/ObjectTags.hpp"

namespace engine::detail {

namespace {

struct Side {
    BodyId body;
    int collider = -1;
    bool trigger = false;
};

Side resolve(const btCollisionObject& object, int child, const TriggerTracker::RecordOf& recordOf) {
    Side side;
    side.body = ObjectTags::body(object);
    const BodyRecord* record = recordOf(side.body);
    if (!record) return side;
    // A collider tagged on the object itself wins; otherwise the contact's child index is looked
    // up in the record.
    side.collider =
        ObjectTags::collider(object) >= 0 ? ObjectTags::collider(object) : record->colliderOfChild(child);
    side.trigger = side.collider >= 0 && side.collider < static_cast<int>(record->colliders.size()) &&
                   record->colliders[side.collider].isTrigger;
    return side;
}

}  // namespace

void TriggerTracker::update(btDispatcher& dispatcher, const RecordOf& recordOf,
                            std::vector<TriggerEvent>& out) {
    std::vector<Pair>& now = now_;
    now.clear();
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const btCollisionObject* a = manifold->getBody0();
        const btCollisionObject* b = manifold->getBody1();
        if (!ObjectTags::isTrigger(*a) && !ObjectTags::isTrigger(*b)) continue;
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            // Bullet keeps points that are close but not touching; only penetration counts as
            // overlap.
            if (point.getDistance() >= 0) continue;
            Side sa = resolve(*a, point.m_index0, recordOf);
            Side sb = resolve(*b, point.m_index1, recordOf);
            if (!sa.body.valid() || !sb.body.valid() || (!sa.trigger && !sb.trigger)) continue;
            // When both sides are triggers the smaller (slot, collider) is named as the trigger,
            // so slots 7 and 3 give 3 whichever way round the manifold holds them.
            bool aFirst = sa.trigger && (!sb.trigger || std::tuple(sa.body.slot, sa.collider) <
                                                            std::tuple(sb.body.slot, sb.collider));
            const Side& t = aFirst ? sa : sb;
            const Side& o = aFirst ? sb : sa;
            now.push_back({t.body, t.collider, o.body, o.collider});
        }
    }
    // Sorting puts the duplicates from many contact points side by side and is also what
    // set_difference requires of both lists.
    std::sort(now.begin(), now.end());
    now.erase(std::unique(now.begin(), now.end()), now.end());

    auto emit = [&](const Pair& pair, TriggerEvent::Kind kind) {
        const BodyRecord* trigger = recordOf(pair.trigger);
        const BodyRecord* other = recordOf(pair.other);
        // A body whose record is gone gets no event, not even an exit.
        if (!trigger || !other) return;
        out.push_back({kind, pair.trigger, pair.other, trigger->colliderUserData(pair.triggerCollider),
                       other->colliderUserData(pair.otherCollider)});
    };
    std::vector<Pair>& entered = entered_;
    std::vector<Pair>& exited = exited_;
    entered.clear();
    exited.clear();
    std::set_difference(now.begin(), now.end(), overlapping_.begin(), overlapping_.end(),
                        std::back_inserter(entered));
    std::set_difference(overlapping_.begin(), overlapping_.end(), now.begin(), now.end(),
                        std::back_inserter(exited));
    for (const Pair& p : exited)
        emit(p, TriggerEvent::Kind::Exited);
    for (const Pair& p : entered)
        emit(p, TriggerEvent::Kind::Entered);
    // Keeps this step's pairs for the next call; the old buffer becomes scratch.
    std::swap(overlapping_, now_);
}

}  // namespace engine::detail
