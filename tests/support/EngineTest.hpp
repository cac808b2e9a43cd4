#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/headless/HeadlessRunner.hpp"
#include "engine/scene/SceneObject.hpp"

namespace testsupport {

// A fresh engine per test: empty world and clocks, a private data folder for the preference store,
// and a headless runner that steps frames of 1/60 s unless told otherwise.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads a scene from JSON text; fails the test when it is refused.
    void load(const std::string& json, const std::string& name = "test");
    engine::SceneObject* find(const std::string& nameOrPath) const;
    bool logged(engine::Log::Level level, const std::string& text) const;
    // Press at `from`, move in `steps` frames to `to`, release there; a frame after each.
    void dragPointer(engine::Vector2 from, engine::Vector2 to, int steps = 5, int id = -1);

    engine::HeadlessRunner runner;
    std::filesystem::path dataDir;
};

}  // namespace testsupport
