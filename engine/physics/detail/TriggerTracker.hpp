#pragma once

#include <btBulletDynamicsCommon.h>

#include <compare>
#include <functional>
#include <tuple>
#include <vector>

#include "engine/physics/BodyId.hpp"
#include "engine/physics/TriggerEvent.hpp"
#include "engine/physics/detail/BodyRecord.hpp"

namespace engine::detail {

// Turns the contact manifolds of trigger objects into entered / exited events, once per collider pair.
class TriggerTracker {
  public:
    using RecordOf = std::function<const BodyRecord*(BodyId)>;

    // Reads the overlaps the last collision pass found and appends the changes since the previous call.
    void update(btDispatcher& dispatcher, const RecordOf& recordOf, std::vector<TriggerEvent>& out);

  private:
    struct Pair {
        BodyId trigger;
        int triggerCollider = 0;
        BodyId other;
        int otherCollider = 0;

        auto key() const {
            return std::tuple(trigger.slot, trigger.generation, triggerCollider, other.slot, other.generation,
                              otherCollider);
        }
        friend bool operator<(const Pair& a, const Pair& b) { return a.key() < b.key(); }
        friend bool operator==(const Pair& a, const Pair& b) { return a.key() == b.key(); }
    };

    std::vector<Pair> overlapping_;
    // Scratch kept between steps so a step allocates nothing once they have grown.
    std::vector<Pair> now_, entered_, exited_;
};

}  // namespace engine::detail
