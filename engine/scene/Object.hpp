#pragma once

#include <cstdint>
#include <memory>

namespace engine {

// Identity and lifetime of everything a scene holds (scene objects and components). Handles watch the
// lifetime token, so they test false once the target is really destroyed.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique for the whole run; never reused.
    std::uint64_t instanceId() const { return id_; }
    std::weak_ptr<const void> lifeToken() const { return life_; }

private:
    std::uint64_t id_;
    std::shared_ptr<const int> life_;
};

}  // namespace engine
