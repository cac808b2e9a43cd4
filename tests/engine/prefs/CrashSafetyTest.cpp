/*
 * Kills a process at a random moment while it saves preferences over and over, then checks that
 * the file left behind loads cleanly and is nearly up to date. The writer reports each finished
 * save through a pipe, and the parent compares the last report with the number in the file. All
 * rounds share one folder, so each new writer starts from what its killed predecessor left.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "engine/core/AtomicFile.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/PreferenceStore.hpp"
#include "tests/engine/prefs/TempFolder.hpp"

using engine::Log;
using engine::PreferenceStore;

namespace {

// Large enough that the file spans many pages, so a torn write would show as a damaged file.
const std::string kPadding(200000, 'p');

[[noreturn]] void writeUntilKilled(const std::filesystem::path& file, int report) {
    Log::setEcho(false);
    PreferenceStore store(file);
    store.load();
    store.setString("padding", kPadding);
    for (int i = 0;; ++i) {
        // The number is reported only after its save returned, so every reported number has
        // reached the file. The exit codes 3 and 4 tell a failed save from a failed report.
        store.setInt("n", i);
        if (!store.writeToDisk()) _exit(3);
        if (::write(report, &i, sizeof i) != sizeof i) _exit(4);
    }
}

TEST(CrashSafety, AKilledWriterLeavesOneOfItsLastTwoWrites) {
    prefs_test::TempFolder folder;
    const auto file = folder / "preferences.json";
    // The seed goes into the trace so that a failing run's delays can be drawn again.
    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMs(1, 40);
    SCOPED_TRACE("seed " + std::to_string(seed));

    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int channel[2];
        ASSERT_EQ(::pipe(channel), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(channel[0]);
            // This call never returns, so the child cannot run on into the parent's checks.
            writeUntilKilled(file, channel[1]);
        }
        ::close(channel[1]);

        int last = -1, value = 0;
        // Kill only once a write has completed, so that there is something to survive.
        ASSERT_EQ(::read(channel[0], &value, sizeof value), ssize_t(sizeof value));
        last = value;
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
        ::kill(child, SIGKILL);
        // Reports still in the pipe outlive the writer, so they are drained to find the newest
        // one. The loop ends because the parent has closed its own writing end; otherwise read
        // would wait forever.
        while (::read(channel[0], &value, sizeof value) == ssize_t(sizeof value))
            last = value;
        ::close(channel[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer stopped by itself";

        Log::clear();
        PreferenceStore survivor(file);
        ASSERT_TRUE(survivor.load()) << Log::entries().back().text;
        EXPECT_TRUE(Log::entries().empty());
        // The kill may land after a rename but before its report: the next write counts as completed too.
        const int n = survivor.getInt("n", -1);
        EXPECT_TRUE(n == last || n == last + 1) << "file holds " << n << ", last reported " << last;
        EXPECT_EQ(survivor.getString("padding"), kPadding);

        const auto prefix = engine::AtomicFile::temporaryPrefix(file);
        // rfind with position 0 matches only at the start of the name, so this is a test for the
        // prefix.
        for (const auto& name : folder.names())
            EXPECT_NE(name.rfind(prefix, 0), 0u) << "load left the dead writer's temporary " << name;
    }
}

}  // namespace
