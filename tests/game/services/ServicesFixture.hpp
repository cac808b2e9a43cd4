#pragma once

#include <string>

#include "tests/support/GameTest.hpp"

namespace game::testing {

// The engine with every component type registered.
class ServicesTest : public testsupport::GameTest {
  protected:
    // A scene of root objects, each given as "name" and its components' JSON.
    static std::string objects(const std::string& list) { return R"({"objects": [)" + list + "]}"; }
    static std::string object(const std::string& name, const std::string& components) {
        return R"({"name": ")" + name + R"(", "components": [)" + components + "]}";
    }
};

}  // namespace game::testing
