/*
 * Gives each new object the next id, counting from 1, and its own lifetime token.
 */
#include "engine/scene/Object.hpp"

namespace engine {

namespace {
std::uint64_t nextId = 1;
}

Object::Object() : id_(nextId++), life_(std::make_shared<const int>(0)) {}

Object::~Object() = default;

}  // namespace engine
