/*
 * Kills a process at a random moment while it keeps saving, then checks that the preference file
 * still loads and that its values come from one and the same save. A forked child rewrites the
 * store in a loop and sends each finished iteration number through a pipe. The parent waits for
 * the first number, kills the child, drains the pipe and compares the loaded values with the last
 * number received.
 */
#include "engine/core/Preferences.hpp"
#include "game/boot/Globals.hpp"
#include "game/save/SaveConstants.hpp"
#include "game/save/SaveHelper.hpp"
#include "game/save/SaveManager.hpp"
#include "tests/game/save/SaveStoreFixture.hpp"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <random>
#include <string>
#include <thread>

namespace game {
namespace {

using SaveCrashSafetyTest = testing::SaveStoreTest;

float bestTimeFor(int iteration) {
    return 30.0f + static_cast<float>(iteration % 1000) * 0.25f;
}

// The child saves coins and a best time, writes the store and reports the finished iteration, until it
// is killed. It never returns into the test runner.
[[noreturn]] void saveUntilKilled(const std::filesystem::path& file, int reportFd) {
    engine::Preferences::open(file);
    for (int i = 1; i < 1000000; ++i) {
        // Both values are set from the same iteration before the one save below, so a file that
        // mixes two iterations can be recognised.
        Globals::totalCoins = i;
        SaveManager::SaveCoins();
        Globals::levelBestTimes[0] = bestTimeFor(i);
        SaveManager::SaveLevelStars();
        engine::Preferences::save();
        // Sent only after the save has returned, so a number in the pipe stands for a finished
        // save. _exit skips the exit handlers and buffers inherited from the parent.
        if (::write(reportFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) ::_exit(2);
    }
    ::_exit(0);
}

TEST_F(SaveCrashSafetyTest, KilledWhileSavingLeavesOnlyWholeAgreeingValues) {
    std::random_device entropy;
    // The seed is part of the failure trace, so the same delays can be drawn again, although the
    // exact point of the kill still depends on scheduling.
    const unsigned seed = entropy();
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> killAfterMs(1, 80);
    SCOPED_TRACE("seed " + std::to_string(seed));

    for (int repetition = 0; repetition < 5; ++repetition) {
        // A new file for each round keeps values of an earlier round from satisfying the checks.
        const std::filesystem::path file = folder / ("preferences-" + std::to_string(repetition) + ".json");
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            saveUntilKilled(file, pipeFds[1]);
        }
        ::close(pipeFds[1]);

        int completed = 0;
        // The first report says the child is saving; the kill then comes at a random moment.
        ASSERT_EQ(::read(pipeFds[0], &completed, sizeof completed), static_cast<ssize_t>(sizeof completed));
        std::this_thread::sleep_for(std::chrono::milliseconds(killAfterMs(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // Fails if the child ended by _exit, since then nothing was interrupted.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended on its own";
        int report = 0;
        // Reports may have queued up during the delay, and the last one counts. The loop ends
        // because the child is dead and the parent has closed its own write end, so an empty pipe
        // reads as end of file.
        while (::read(pipeFds[0], &report, sizeof report) == static_cast<ssize_t>(sizeof report)) {
            completed = report;
        }
        ::close(pipeFds[0]);

        engine::Preferences::open(file);
        SCOPED_TRACE("repetition " + std::to_string(repetition) + ", completed " + std::to_string(completed));
        // The write of the iteration after the last report may have finished before the kill.
        for (const std::string& key : {SaveConstants::totalCoins, SaveConstants::yourBest + "0",
                                       SaveConstants::levelStar + "0", SaveConstants::yourBest + "19"}) {
            EXPECT_TRUE(SaveHelper::HasKey(key)) << key;
        }
        SaveManager::LoadCoins();
        SaveManager::LoadLevelStars();
        const int coins = Globals::totalCoins;
        EXPECT_TRUE(coins == completed || coins == completed + 1) << "coins " << coins;
        // Checked against the loaded coins, not the last report: if 41 was reported but the file
        // holds 42 coins, the best time must be that of 42.
        EXPECT_EQ(Globals::levelBestTimes[0], bestTimeFor(coins)) << "best time of the same write";
        EXPECT_EQ(Globals::levelStars[0], 0);
    }
}

}  // namespace
}  // namespace game
