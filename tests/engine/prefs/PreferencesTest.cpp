/*
 * Tests where preferences are kept and the static Preferences interface over a single store per
 * process. DataDirectory picks the folder from OFFROAD_DATA_DIR, XDG_DATA_HOME and HOME, in that
 * order, and the default preferences file goes there. Environment and store are shared by the
 * whole process, so the environment is restored after the first test, and the tests about first
 * use and exit run in a child process. Results are read back through a separate PreferenceStore,
 * which sees the file and not the memory of the shared one.
 */
#include "engine/core/Preferences.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/DataDirectory.hpp"
#include "engine/core/PreferenceStore.hpp"
#include "tests/engine/prefs/TempFolder.hpp"
#include "tests/support/FreshProcess.hpp"

using engine::DataDirectory;
using engine::Preferences;
using engine::PreferenceStore;

namespace {

// Unset and set to "" are different states of the environment, and the cases below need both;
// nullopt stands for unset.
void setOrClear(const char* name, const std::optional<std::string>& value) {
    if (value)
        ::setenv(name, value->c_str(), 1);
    else
        ::unsetenv(name);
}

TEST(DataDirectory, FollowsTheEnvironmentAndCreatesPrivateFolders) {
    prefs_test::TempFolder folder;
    const std::string root = folder.path().string();
    struct Case {
        std::optional<std::string> own, xdg, home;
        std::string expected;
    };
    // An empty OFFROAD_DATA_DIR counts as unset, and a relative XDG_DATA_HOME is passed over in
    // favour of HOME. The "offroad" subfolder is added under the two shared locations, not under
    // the program's own variable. A trailing slash is dropped: root/slash/ becomes root/slash.
    const std::vector<Case> cases = {
        {root + "/own/deep", root + "/xdg", root + "/home", root + "/own/deep"},
        {std::string(""), root + "/xdg", root + "/home", root + "/xdg/offroad"},
        {std::nullopt, root + "/xdg", root + "/home", root + "/xdg/offroad"},
        {std::nullopt, std::string("relative/xdg"), root + "/home", root + "/home/.local/share/offroad"},
        {std::nullopt, std::nullopt, root + "/home2", root + "/home2/.local/share/offroad"},
        {root + "/slash/", std::nullopt, std::nullopt, root + "/slash"},
    };
    // Put back afterwards: later tests of this process read them.
    struct SavedEnvironment {
        std::vector<std::pair<const char*, std::optional<std::string>>> saved;
        SavedEnvironment() {
            for (const char* name : {"OFFROAD_DATA_DIR", "XDG_DATA_HOME", "HOME"}) {
                const char* value = std::getenv(name);
                // The text is copied because the pointer from getenv may go stale at the next
                // setenv. The names are literals, so for them the pointer is enough.
                saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
            }
        }
        // Being a destructor, this also runs when an ASSERT leaves the test early.
        ~SavedEnvironment() {
            for (const auto& [name, value] : saved)
                setOrClear(name, value);
        }
    } savedEnvironment;
    for (const auto& c : cases) {
        setOrClear("OFFROAD_DATA_DIR", c.own);
        setOrClear("XDG_DATA_HOME", c.xdg);
        setOrClear("HOME", c.home);
        const auto path = DataDirectory::path();
        EXPECT_EQ(path, c.expected);
        struct stat info {};
        ASSERT_EQ(::stat(c.expected.c_str(), &info), 0) << c.expected << " was not created";
        EXPECT_TRUE(S_ISDIR(info.st_mode));
        // The mask drops the file type bits from st_mode; 0700 leaves access to the owner alone.
        EXPECT_EQ(info.st_mode & 0777, 0700u) << c.expected;
    }
    struct stat info {};
    ASSERT_EQ(::stat((root + "/home2/.local").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u) << "a created parent is not private";
}

class PreferencesTest : public ::testing::Test {
protected:
    // A child process inherits this variable, so its default file also lands in the test's folder.
    void SetUp() override { ::setenv("OFFROAD_DATA_DIR", folder.path().c_str(), 1); }
    // Gives -1 both when the file is missing and when the key is, which serves as "not saved"
    // below.
    static int storedInt(const std::filesystem::path& file, const std::string& key) {
        PreferenceStore store(file);
        store.load();
        return store.getInt(key, -1);
    }
    prefs_test::TempFolder folder;
};

// The store is opened once per process, so "first use" is only first in a process of its own.
TEST_F(PreferencesTest, FirstUseOpensTheDefaultFileInTheDataDirectory) {
    testsupport::expectInFreshProcess([this] {
        Preferences::setInt("coins", 12);
        Preferences::setString("name", "truck");
        EXPECT_EQ(Preferences::store().file(), folder / "preferences.json");
        EXPECT_EQ(Preferences::getInt("coins"), 12);
        EXPECT_EQ(Preferences::getString("name"), "truck");
        EXPECT_TRUE(Preferences::hasKey("name"));
        EXPECT_FALSE(std::filesystem::exists(folder / "preferences.json")) << "wrote before being asked";

        Preferences::save();
        EXPECT_EQ(storedInt(folder / "preferences.json", "coins"), 12);

        Preferences::deleteKey("coins");
        EXPECT_FALSE(Preferences::hasKey("coins"));
        Preferences::deleteAll();
        EXPECT_EQ(Preferences::store().size(), 0u);
        Preferences::save();
        EXPECT_EQ(storedInt(folder / "preferences.json", "coins"), -1);
        // The copy ends without the fixture's clean-up.
        std::error_code ignored;
        std::filesystem::remove_all(folder.path(), ignored);
    });
}

TEST_F(PreferencesTest, OpeningAnotherFileSavesTheChangesOfTheFirst) {
    Preferences::open(folder / "first.json");
    Preferences::setInt("a", 1);
    Preferences::open(folder / "second.json");
    // No save() was called, so opening the second file must have written the first.
    EXPECT_EQ(storedInt(folder / "first.json", "a"), 1);
    EXPECT_EQ(Preferences::store().file(), folder / "second.json");
    EXPECT_FALSE(Preferences::hasKey("a"));
}

TEST_F(PreferencesTest, NormalExitFlushesUnsavedChanges) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Preferences::open(folder / "prefs.json");
        Preferences::setInt("coins", 99);
        // std::exit runs the exit handlers and static destructors, and the flush has to happen
        // there. It does not destroy the fixture, so the child leaves the folder for the parent to
        // read.
        std::exit(0);
    }
    int status = 0;
    // The parent reads the file only after the child has ended. WIFEXITED tells a normal exit from
    // death by a signal, where no flush would be expected.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(storedInt(folder / "prefs.json", "coins"), 99);
}

}  // namespace
