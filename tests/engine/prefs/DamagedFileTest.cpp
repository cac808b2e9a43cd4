/*
 * Gives PreferenceStore files that it cannot use and checks that it starts empty, keeps the bad
 * file under a new name and says so in the log. The parameterised cases cover damaged contents;
 * the other tests cover taken names, missing permissions, special files and a full disk.
 * isAsideName recognises the names of kept files, and keptAside and warnings collect what the
 * checks count. Tests that need lower rights or a resource limit fork a child, whose log and store
 * are invisible to the parent, so the child judges them itself and sends back a text or an exit
 * status.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <ctime>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/PreferenceStore.hpp"
#include "tests/engine/prefs/TempFolder.hpp"

using engine::Log;
using engine::PreferenceStore;
using namespace std::string_literals;

namespace {

const std::string kGood = R"({"format": 1, "entries": {"coins": {"int": 5}, "name": {"text": "truck"}}})";

struct DamageCase {
    // Doubles as the test name, so it must be unique and hold only letters and digits.
    const char* name;
    std::string contents;
    const char* said;  // what the warning must say was wrong
};

// GoogleTest finds this through the argument's namespace and prints the short name instead of the
// raw contents, which run to megabytes in one case.
void PrintTo(const DamageCase& c, std::ostream* out) {
    *out << c.name;
}

// TruncatedJson reads kGood while this table is initialised, so kGood must stay above it: globals
// of one file are initialised from top to bottom. The range cases sit one past each end, since the
// largest 32-bit integer is 2147483647 and the smallest -2147483648.
const std::vector<DamageCase> kDamage = {
    {"EmptyFile", "", "not valid JSON"},
    {"NotJson", "coins=5\n", "not valid JSON"},
    {"TruncatedJson", kGood.substr(0, kGood.size() / 2), "not valid JSON"},
    {"NotUtf8Inside", "{\"format\": 1, \"entries\": {\"a\": {\"text\": \"\xFF\"}}}", "not valid JSON"},
    {"TopLevelArray", "[1, 2]", "wrong shape"},
    {"NoFormat", R"({"entries": {}})", "no \"format\""},
    {"FutureFormat", R"({"format": 2, "entries": {}})", "unsupported format 2"},
    {"UnknownMember", R"({"format": 1, "entries": {}, "extra": 0})", "unexpected member \"extra\""},
    {"EntriesNotObject", R"({"format": 1, "entries": [1]})", "\"entries\""},
    {"EntryNeitherKind", R"({"format": 1, "entries": {"a": {"float": 1.5}}})", "bad entry \"a\""},
    {"EntryBothKinds", R"({"format": 1, "entries": {"a": {"int": 1, "text": "1"}}})", "bad entry \"a\""},
    {"EntryNotObject", R"({"format": 1, "entries": {"a": 5}})", "bad entry \"a\""},
    {"TextNotString", R"({"format": 1, "entries": {"a": {"text": 5}}})", "bad entry \"a\""},
    {"IntWithFraction", R"({"format": 1, "entries": {"a": {"int": 1.5}}})", "not a 32-bit integer"},
    {"IntAboveRange", R"({"format": 1, "entries": {"a": {"int": 2147483648}}})", "not a 32-bit integer"},
    {"IntBelowRange", R"({"format": 1, "entries": {"a": {"int": -2147483649}}})", "not a 32-bit integer"},
    {"IntPastInt64", R"({"format": 1, "entries": {"a": {"int": 99999999999999999999}}})",
     "not a 32-bit integer"},
    {"NumberBeyondDouble", R"({"format": 1, "entries": {"a": {"int": 1e400}}})", "number overflow"},
    {"NegativeNumberBeyondDouble", R"({"format": -1e310, "entries": {}})", "number overflow"},
    {"EntryNested100000Deep",
     R"({"format": 1, "entries": {"a": )" + std::string(100000, '[') + std::string(100000, ']') + "}}",
     "deeper than"},
    {"EntryNestedJustTooDeep",
     R"({"format": 1, "entries": {"a": {"int": )" + std::string(20, '[') + std::string(20, ']') + "}}}",
     "deeper than"},
    {"OnlyBrackets", std::string(200000, '['), "deeper than"},
    {"LargerThanAnyStore", std::string(9u << 20, ' '), "too large"},
};

// "preferences.json.damaged-yyyymmdd-hhmmss" with an optional "-n".
bool isAsideName(const std::string& name) {
    const std::string prefix = "preferences.json.damaged-";
    if (name.rfind(prefix, 0) != 0) return false;
    const std::string rest = name.substr(prefix.size());
    auto digits = [&](std::size_t from, std::size_t count) {
        // The length is checked first, so a short name fails here instead of being read past its
        // end.
        if (rest.size() < from + count) return false;
        for (std::size_t i = from; i < from + count; ++i)
            if (!std::isdigit(static_cast<unsigned char>(rest[i]))) return false;
        return true;
    };
    // If `rest` is exactly eight digits, rest[8] is the terminating nul, which is allowed to be
    // read and is not '-'.
    if (!digits(0, 8) || rest[8] != '-' || !digits(9, 6)) return false;
    if (rest.size() == 15) return true;
    // At least one digit must follow the second dash: "-2" passes, a lone "-" does not. The plain
    // form is 8 + 1 + 6 = 15 characters long.
    return rest[15] == '-' && rest.size() > 16 && digits(16, rest.size() - 16);
}

std::vector<std::string> keptAside(const prefs_test::TempFolder& folder) {
    std::vector<std::string> kept;
    for (const auto& name : folder.names())
        if (isAsideName(name)) kept.push_back(name);
    return kept;
}

std::vector<std::string> warnings() {
    std::vector<std::string> lines;
    for (const auto& e : Log::entries())
        if (e.level == Log::Level::Warning) lines.push_back(e.text);
    return lines;
}

class DamagedFileTest : public ::testing::TestWithParam<DamageCase> {
  protected:
    // The tests count warnings exactly, so lines from earlier tests must not remain.
    void SetUp() override { Log::clear(); }
    // `file` is built from `folder`, so `folder` has to be declared first.
    prefs_test::TempFolder folder;
    std::filesystem::path file = folder / "preferences.json";
};

TEST_P(DamagedFileTest, IsKeptAsideAndTheStoreStartsEmpty) {
    const auto& damage = GetParam();
    folder.write("preferences.json", damage.contents);

    PreferenceStore store(file);
    EXPECT_FALSE(store.load());
    EXPECT_EQ(store.size(), 0u);
    // Starting empty does not count as a change, so nothing is due for saving until a value is
    // set.
    EXPECT_FALSE(store.dirty());
    EXPECT_FALSE(std::filesystem::exists(file));

    const auto kept = keptAside(folder);
    // Exactly one kept file with the same bytes, and none at the old path, shows that the damaged
    // file was moved and not copied or rewritten.
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(folder.read(kept[0]), damage.contents);

    const auto lines = warnings();
    ASSERT_EQ(lines.size(), 1u);
    // The single warning has to name the file, the reason and the place it was moved to.
    EXPECT_NE(lines[0].find(file.string()), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(damage.said), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find((folder / kept[0]).string()), std::string::npos) << lines[0];

    store.setInt("coins", 7);
    ASSERT_TRUE(store.writeToDisk());
    // Saving a new store must leave the kept file alone; it is read again after the write for that
    // reason.
    EXPECT_EQ(folder.read(kept[0]), damage.contents);
    PreferenceStore reread(file);
    EXPECT_TRUE(reread.load());
    EXPECT_EQ(reread.getInt("coins"), 7);
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedFileTest, ::testing::ValuesIn(kDamage),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DamagedFileNaming, ANameAlreadyTakenIsNeverOverwritten) {
    prefs_test::TempFolder folder;
    // Occupy the plain names for the next few seconds so the store must take a numbered one.
    std::vector<std::string> occupied;
    // Names for five seconds from now are taken, so the load still meets a taken one if the clock
    // ticks on before it runs. Each file has its own text, which would reveal an overwrite.
    const std::time_t now = std::time(nullptr);
    for (int s = 0; s < 5; ++s) {
        const std::time_t when = now + s;
        std::tm parts{};
        ::gmtime_r(&when, &parts);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &parts);
        occupied.push_back("preferences.json.damaged-"s + stamp);
        folder.write(occupied.back(), "occupied " + std::to_string(s));
    }
    // A second round in the same second finds the first numbered name taken as well and needs
    // another.
    for (int round = 1; round <= 2; ++round) {
        const std::string damaged = "damaged round " + std::to_string(round);
        folder.write("preferences.json", damaged);
        PreferenceStore store(folder / "preferences.json");
        EXPECT_FALSE(store.load());
        bool found = false;
        // The number in the name is not fixed, so the kept file is found by its contents.
        for (const auto& name : keptAside(folder))
            found = found || folder.read(name) == damaged;
        EXPECT_TRUE(found) << "round " << round;
    }
    for (int s = 0; s < 5; ++s)
        EXPECT_EQ(folder.read(occupied[std::size_t(s)]), "occupied " + std::to_string(s));
    // Five occupied names and one new file per round make seven.
    EXPECT_EQ(keptAside(folder).size(), occupied.size() + 2);
}

// Runs `check` in a child process without root's power to read anything, so that file permissions
// bite; the child answers with an empty text on success or what went wrong.
std::string runUnprivileged(const std::function<std::string()>& check) {
    int channel[2];
    if (::pipe(channel) != 0) return "pipe failed";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        std::string answer;
        // The group has to be changed before the user, because a process that is no longer root
        // may not change its group. Without root the child keeps its user, which file permissions
        // already bind.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            answer = "cannot drop root";
        else
            answer = check();
        // An empty answer writes zero bytes, which is no error, so success reaches the parent as a
        // bare end of file.
        if (::write(channel[1], answer.data(), answer.size()) < 0) _exit(2);
        _exit(0);
    }
    ::close(channel[1]);
    std::string answer;
    char buffer[512];
    // The pipe is read to its end before the wait, so a long answer cannot block the child on a
    // full pipe. The end comes when the child exits, as the parent's own writing end is closed.
    for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        answer.append(buffer, std::size_t(got));
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child that crashed before answering would otherwise look like success, since its text is
    // empty too.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) answer += " (child did not exit cleanly)";
    return answer;
}

class UnreadableFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::clear();
        // The unprivileged child must reach the folder.
        ::chmod(folder.path().c_str(), 0755);
        ::mkdir(dir.c_str(), 0755);
        folder.write("user/preferences.json", kGood);
        ::chmod(file.c_str(), 0);
    }
    prefs_test::TempFolder folder;
    // The file lives in a subfolder whose owner and mode each test can change without touching the
    // temporary folder itself.
    std::filesystem::path dir = folder / "user";
    std::filesystem::path file = dir / "preferences.json";
};

TEST_F(UnreadableFileTest, IsMovedAsideWhenTheFolderAllowsIt) {
    if (::geteuid() == 0) {
        // Renaming needs write permission on the folder, not on the file. As root, the child
        // switches to this user id, so the folder is handed over to it.
        ASSERT_EQ(::chown(dir.c_str(), 65534, 65534), 0);
    }
    const std::string problem = runUnprivileged([&]() -> std::string {
        PreferenceStore store(file);
        if (store.load()) return "load succeeded";
        if (store.size() != 0) return "store not empty";
        // The log is checked here because lines logged in the child never reach the parent's copy.
        if (!Log::contains(Log::Level::Warning, "Permission denied")) return "no warning says why";
        if (!Log::contains(Log::Level::Warning, "moved it to")) return "no warning says where";
        store.setInt("fresh", 1);
        if (!store.writeToDisk()) return "fresh write failed";
        return "";
    });
    EXPECT_EQ(problem, "");
    std::vector<std::string> kept;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (isAsideName(entry.path().filename().string())) kept.push_back(entry.path());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(prefs_test::TempFolder::readFile(kept[0]), kGood);
    PreferenceStore reread(file);
    EXPECT_TRUE(reread.load());
    EXPECT_EQ(reread.getInt("fresh"), 1);
}

TEST_F(UnreadableFileTest, ThatCannotBeMovedIsNeverWrittenOver) {
    ::chmod(dir.c_str(), 0555);
    // Without write permission on the folder, the file can be neither read nor renamed. The store
    // must then refuse to save, as saving would replace data it never saw.
    const std::string problem = runUnprivileged([&]() -> std::string {
        PreferenceStore store(file);
        if (store.load()) return "load succeeded";
        if (!Log::contains(Log::Level::Warning, "cannot be moved aside")) return "no warning about the move";
        store.setInt("coins", 0);
        if (store.writeToDisk()) return "wrote over the unread file";
        // The refused save above and these two autosaves must leave one error line between them,
        // not three.
        store.autosave(1.0);
        store.autosave(5.0);
        std::size_t errors = 0;
        for (const auto& e : Log::entries())
            errors += e.level == Log::Level::Error;
        if (errors != 1) return "expected one error line, got " + std::to_string(errors);
        if (!Log::contains(Log::Level::Error, file.string())) return "the error does not name the file";
        return "";
    });
    EXPECT_EQ(problem, "");
    EXPECT_EQ(folder.read("user/preferences.json"), kGood);
    // A count of one shows that neither a temporary nor a moved copy appeared in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()),
              1);
}

// A FIFO would block a plain read until some writer came; a link to /dev/zero would read until memory ran
// out.
TEST(SpecialFile, InPlaceOfTheStoreIsSetAsideAtOnce) {
    for (const char* kind : {"fifo", "zero", "folder"}) {
        Log::clear();
        prefs_test::TempFolder folder;
        const auto file = folder / "preferences.json";
        // The s suffix makes this a comparison of text; two plain char pointers would be compared
        // by address.
        if (kind == "fifo"s) {
            ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
        }
        if (kind == "zero"s) std::filesystem::create_symlink("/dev/zero", file);
        if (kind == "folder"s) std::filesystem::create_directory(file);
        PreferenceStore store(file);
        EXPECT_FALSE(store.load()) << kind;
        EXPECT_EQ(store.size(), 0u) << kind;
        EXPECT_EQ(keptAside(folder).size(), 1u) << kind;
        const auto lines = warnings();
        ASSERT_EQ(lines.size(), 1u) << kind;
        EXPECT_NE(lines[0].find("not a regular file"), std::string::npos) << lines[0];
        // With the odd entry moved away, the path is free for an ordinary file.
        store.setInt("coins", 3);
        EXPECT_TRUE(store.writeToDisk()) << kind;
    }
}

// A full disk fails every autosave the same way; the log says so once, not once a second.
TEST(FullDisk, TheSameWriteErrorIsLoggedOnce) {
    prefs_test::TempFolder folder;
    const pid_t child = ::fork();
    if (child == 0) {
        // In a child: the file size limit stands in for a full disk and must not outlive this test.
        PreferenceStore store(folder / "preferences.json");
        // Loading comes before the limit and the log is cleared after it, so only errors from the
        // autosaves are counted.
        store.load();
        ::signal(SIGXFSZ, SIG_IGN);
        // Sixteen bytes are fewer than even a small store needs with its "format" and "entries"
        // members, so every save fails.
        rlimit limit{16, 16};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(3);
        Log::clear();
        // The seconds are passed in, so nothing sleeps. The value changes each time, which gives
        // every autosave something to write.
        for (int second = 0; second < 30; ++second) {
            store.setInt("coins", second);
            store.autosave(double(second));
        }
        int errors = 0;
        for (const auto& e : Log::entries())
            errors += e.level == Log::Level::Error;
        // A failed save must leave the store dirty, or the change would never be tried again.
        if (!store.dirty()) _exit(4);
        // The cap keeps the status at 110 or less, within the 8 bits a parent receives; 266 errors
        // uncapped would give 276 and arrive as 20.
        _exit(errors == 1 ? 0 : 10 + std::min(errors, 100));
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "exit 4: saved though the disk is full; 10 + n: n errors logged";
}

}  // namespace
