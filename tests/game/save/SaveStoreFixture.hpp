#pragma once

#include "engine/core/Preferences.hpp"
#include "tests/support/GameState.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace game::testing {

// Gives each test an empty preference store in a folder of its own, and the game's process-wide state
// as a fresh process has it.
class SaveStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testsupport::resetGameState();
        std::string pattern = (std::filesystem::temp_directory_path() / "offroad-save-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        preferencesFile = folder / "preferences.json";
        engine::Preferences::open(preferencesFile);
    }

    void TearDown() override {
        // Written now so that no later flush (next open, process exit) aims at the removed folder.
        engine::Preferences::save();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    std::filesystem::path folder;
    std::filesystem::path preferencesFile;
};

}  // namespace game::testing
