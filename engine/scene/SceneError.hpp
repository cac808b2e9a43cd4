#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A scene or prefab file that cannot be loaded: the message names the file, the object path and the field.
class SceneError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
