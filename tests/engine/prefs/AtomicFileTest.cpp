/*
 * Checks that AtomicFile::write either replaces a file completely or leaves the old entry as it
 * was, and that no temporary stays behind in either case. Each test works in its own temporary
 * folder and compares both the contents and the full list of names. Child processes supply what
 * the test process should not do to itself: run under a file-size limit, or be a writer that has
 * exited.
 */
#include "engine/core/AtomicFile.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>
#include <string>

#include "tests/engine/prefs/TempFolder.hpp"

using engine::AtomicFile;

namespace {

TEST(AtomicFile, ReplacesTheFileAndLeavesNoTemporary) {
    prefs_test::TempFolder folder;
    const auto file = folder / "data.json";
    std::string error;
    ASSERT_TRUE(AtomicFile::write(file, "first", &error)) << error;
    EXPECT_EQ(folder.read("data.json"), "first");

    ::chmod(file.c_str(), 0640);
    // The explicit length of 15 carries the nul and the text after it; without it the string would
    // end at "second".
    ASSERT_TRUE(AtomicFile::write(file, std::string("second\0with nul", 15), &error)) << error;
    EXPECT_EQ(folder.read("data.json"), std::string("second\0with nul", 15));
    EXPECT_EQ(folder.names(), std::set<std::string>{"data.json"});
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // The mask drops the file type and keeps the permission bits, including the special ones.
    EXPECT_EQ(info.st_mode & 07777, 0640u) << "the replaced file lost its permissions";
}

TEST(AtomicFile, FailedRenameLeavesTheOldEntryAndNoTemporary) {
    prefs_test::TempFolder folder;
    // A folder with something inside cannot be renamed over, even by root.
    std::filesystem::create_directory(folder / "data.json");
    folder.write("data.json/inside", "old");

    std::string error;
    EXPECT_FALSE(AtomicFile::write(folder / "data.json", "new", &error));
    // An error at the rename means the temporary had already been written, so its absence below
    // shows that it was cleaned up.
    EXPECT_NE(error.find("rename"), std::string::npos) << error;
    EXPECT_EQ(folder.read("data.json/inside"), "old");
    EXPECT_EQ(folder.names(), std::set<std::string>{"data.json"});
}

TEST(AtomicFile, FailedWriteLeavesTheOldFileIntact) {
    prefs_test::TempFolder folder;
    folder.write("data.json", "old contents");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A file-size limit makes the write itself fail part way, as a full disk would.
        ::signal(SIGXFSZ, SIG_IGN);
        // The 8192 bytes written below exceed this limit of 1024. With SIGXFSZ ignored, the write
        // returns an error instead of killing the child.
        rlimit limit{1024, 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::string error;
        const bool wrote = AtomicFile::write(folder / "data.json", std::string(8192, 'x'), &error);
        // The exit status carries the verdict, because a failed expectation in the child would not
        // reach the parent. _exit also skips the exit handlers copied by the fork.
        _exit(!wrote && error.find("cannot write") != std::string::npos ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the write did not fail as expected";
    EXPECT_EQ(folder.read("data.json"), "old contents");
    EXPECT_EQ(folder.names(), std::set<std::string>{"data.json"});
}

TEST(AtomicFile, MissingFolderIsNamedInTheError) {
    prefs_test::TempFolder folder;
    std::string error;
    EXPECT_FALSE(AtomicFile::write(folder / "absent" / "data.json", "x", &error));
    EXPECT_NE(error.find((folder / "absent").string()), std::string::npos) << error;
    EXPECT_FALSE(AtomicFile::write(folder / "absent" / "data.json", "x"));  // no error text wanted
}

TEST(AtomicFile, RemovesOnlyTemporariesOfWritersThatAreGone) {
    prefs_test::TempFolder folder;
    // Once the child has exited and been waited for, its id belongs to no running process.
    const pid_t gone = ::fork();
    if (gone == 0) _exit(0);
    ::waitpid(gone, nullptr, 0);

    const auto prefix = AtomicFile::temporaryPrefix(folder / "data.json");
    const std::string dead = prefix + std::to_string(gone) + "-1-0";
    const std::string alive = prefix + std::to_string(::getpid()) + "-1-0";
    const std::string other =
        AtomicFile::temporaryPrefix(folder / "other.json") + std::to_string(gone) + "-1-0";
    for (const auto& name : {dead, alive, other, std::string("data.json")})
        folder.write(name, "x");

    // Only `dead` may go: the writer of `alive` is this very process, `other` belongs to a
    // different target, and data.json is no temporary.
    EXPECT_EQ(AtomicFile::removeStaleTemporaries(folder / "data.json"), 1u);
    EXPECT_EQ(folder.names(), (std::set<std::string>{alive, other, "data.json"}));
}

}  // namespace
