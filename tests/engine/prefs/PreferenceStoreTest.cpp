/*
 * Exercises a file-backed store of int and text preferences, mostly by writing through one
 * PreferenceStore and reading through a second one on the same path, so that the compared values
 * have really passed through the disk. The fixture gives each test its own temporary folder and an
 * empty log, because several tests count log entries. A change marks the store dirty, and
 * writeToDisk or a due autosave takes it to the file and marks the store clean again. The later
 * tests pin the refusals: a write that fails, a write over a file that was not loaded first, and
 * text that cannot be stored.
 */
#include "engine/core/PreferenceStore.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "tests/engine/prefs/TempFolder.hpp"

using engine::Log;
using engine::PreferenceStore;
using namespace std::string_literals;

namespace {

// An empty fragment is found at position 0 of every text, so countLines(level, "") counts all
// entries of that level.
std::size_t countLines(Log::Level level, const std::string& fragment) {
    const auto& all = Log::entries();
    return std::size_t(std::count_if(all.begin(), all.end(), [&](const Log::Entry& e) {
        return e.level == level && e.text.find(fragment) != std::string::npos;
    }));
}

// GoogleTest builds a new fixture object for each test, which makes the folder fresh, but the log
// is shared by the whole process and has to be cleared by hand.
class PreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override { Log::clear(); }

    prefs_test::TempFolder folder;
    // Must stay below folder: members are initialised in the order of their declaration, and this
    // one is built from it. It is a path and no more; the file appears with the first write.
    std::filesystem::path file = folder / "preferences.json";
};

TEST_F(PreferenceStoreTest, IntsAndTextsSurviveAWriteAndANewStoresLoad) {
    // The empty key is a key like the others. INT_MAX would come back changed if numbers passed
    // through a 32-bit float on their way.
    const std::vector<std::pair<std::string, int>> ints = {
        {"zero", 0}, {"minus one", -1}, {"max", INT_MAX}, {"min", INT_MIN}, {"", 42}};
    // Quotes, backslashes and control characters have to be escaped in JSON. The s suffix keeps
    // the zero bytes: "a\0b\0"s has length 4, while a plain literal turned into a string would end
    // after the "a". The unicode key mixes sequences of two, three and four bytes.
    const std::vector<std::pair<std::string, std::string>> texts = {
        {"empty", ""},
        {"quotes \"and\" \\ back\\slashes", "{\"int\": 5}"},
        {"control\n\t\r\x01", "line\nbreak\ttab\x1F"},
        {"nul\0inside"s, "a\0b\0"s},
        {"unicode \xC3\xA9\xE2\x82\xAC\xF0\x9F\x9A\x9A", "\xF4\x8F\xBF\xBF\xEF\xBF\xBF"},
        {"long", std::string(100000, 'q')},
        {"scrambled-looking +/=!@#$%^&*()[]{}<>?~`", "AbC+/=\\\"'z9"},
    };
    {
        // This store lives in its own block, so it is gone before the second one loads and nothing
        // can be handed over in memory.
        PreferenceStore store(file);
        ASSERT_TRUE(store.load());
        for (const auto& [key, value] : ints)
            store.setInt(key, value);
        for (const auto& [key, value] : texts)
            store.setString(key, value);
        ASSERT_TRUE(store.writeToDisk());
    }
    PreferenceStore reread(file);
    ASSERT_TRUE(reread.load());
    EXPECT_FALSE(reread.dirty());
    // 5 + 7 = 12 entries: nothing was lost, added or merged under a shared key.
    EXPECT_EQ(reread.size(), ints.size() + texts.size());
    for (const auto& [key, value] : ints) {
        EXPECT_TRUE(reread.hasKey(key)) << key;
        // The default 7 is none of the stored values, so a key that was not found could not pass
        // for a match.
        EXPECT_EQ(reread.getInt(key, 7), value) << key;
    }
    for (const auto& [key, value] : texts) {
        EXPECT_TRUE(reread.hasKey(key)) << key;
        EXPECT_EQ(reread.getString(key, "default"), value) << key;
    }
    EXPECT_EQ(countLines(Log::Level::Warning, ""), 0u);
    EXPECT_EQ(countLines(Log::Level::Error, ""), 0u);
}

TEST_F(PreferenceStoreTest, WrongTypeOrMissingKeyGivesTheDefault) {
    PreferenceStore store(file);
    store.setInt("number", 5);
    store.setString("word", "hello");
    // Values are not converted between the kinds: the int 5 is not handed out as "5", the caller
    // gets its own default.
    EXPECT_EQ(store.getString("number", "fallback"), "fallback");
    EXPECT_EQ(store.getInt("word", 9), 9);
    EXPECT_EQ(store.getInt("absent", -3), -3);
    EXPECT_EQ(store.getString("absent"), "");
    EXPECT_FALSE(store.hasKey("absent"));

    // A key changes type when set with the other kind, and keeps it through the disk.
    store.setString("number", "now text");
    // This store never called load(). The write is still accepted because no file exists yet that
    // it could overwrite.
    ASSERT_TRUE(store.writeToDisk());
    PreferenceStore reread(file);
    ASSERT_TRUE(reread.load());
    EXPECT_EQ(reread.getString("number"), "now text");
    // A key holds one value of one kind, so the old 5 is gone and not hidden behind the text.
    EXPECT_EQ(reread.getInt("number", 11), 11);
}

TEST_F(PreferenceStoreTest, DeletionsReachTheDisk) {
    PreferenceStore store(file);
    ASSERT_TRUE(store.load());
    store.setInt("a", 1);
    store.setInt("b", 2);
    store.setString("c", "3");
    ASSERT_TRUE(store.writeToDisk());

    // The key is already in the file, so the second write has to replace the content; merging into
    // it would bring "b" back.
    store.deleteKey("b");
    EXPECT_FALSE(store.hasKey("b"));
    ASSERT_TRUE(store.writeToDisk());
    {
        PreferenceStore reread(file);
        ASSERT_TRUE(reread.load());
        EXPECT_EQ(reread.size(), 2u);
        EXPECT_FALSE(reread.hasKey("b"));
        EXPECT_EQ(reread.getString("c"), "3");
    }

    store.deleteAll();
    EXPECT_EQ(store.size(), 0u);
    // An emptied store still writes a file that loads, rather than leaving the old content in
    // place.
    ASSERT_TRUE(store.writeToDisk());
    PreferenceStore reread(file);
    ASSERT_TRUE(reread.load());
    EXPECT_EQ(reread.size(), 0u);
}

TEST_F(PreferenceStoreTest, DirtyMeansChangedSinceTheLastCompletedWrite) {
    PreferenceStore store(file);
    ASSERT_TRUE(store.load());
    EXPECT_FALSE(store.dirty());
    store.setInt("a", 1);
    EXPECT_TRUE(store.dirty());
    ASSERT_TRUE(store.writeToDisk());
    EXPECT_FALSE(store.dirty());

    // Operations that change nothing leave the store clean, so they cost no write.
    store.setInt("a", 1);
    store.deleteKey("absent");
    EXPECT_FALSE(store.dirty());
    // The characters match, but the int 1 becomes the text "1", and a change of kind counts as a
    // change.
    store.setString("a", "1");
    EXPECT_TRUE(store.dirty());
    ASSERT_TRUE(store.writeToDisk());
    store.deleteAll();
    EXPECT_TRUE(store.dirty());
    ASSERT_TRUE(store.writeToDisk());
    // The store is already empty here, so unlike the call before it this one changes nothing.
    store.deleteAll();
    EXPECT_FALSE(store.dirty());
}

TEST_F(PreferenceStoreTest, MissingFileLoadsEmptyWithoutCreatingIt) {
    PreferenceStore store(file);
    // A missing file is a successful load of nothing, without a log entry, so that a first start
    // does not look like an error.
    EXPECT_TRUE(store.load());
    EXPECT_EQ(store.size(), 0u);
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_TRUE(Log::entries().empty());
}

TEST_F(PreferenceStoreTest, AutosaveWritesWhenDirtyAndTheIntervalPassed) {
    // Looks at the file through a store of its own, because the store under test would answer from
    // memory. A result of -1 means that "n" is not on disk.
    auto stored = [&] {
        PreferenceStore reread(file);
        reread.load();
        return reread.getInt("n", -1);
    };
    PreferenceStore store(file);
    ASSERT_TRUE(store.load());

    store.autosave(5.0);
    EXPECT_FALSE(std::filesystem::exists(file)) << "a clean store wrote";

    store.setInt("n", 1);
    store.autosave(10.0);
    EXPECT_EQ(stored(), 1) << "the first change waited for no interval";
    EXPECT_FALSE(store.dirty());

    store.setInt("n", 2);
    // The last write was at 10.0. After 0.5 and 0.999 the default interval is still running; at a
    // difference of exactly 1.0 the write is due.
    store.autosave(10.5);
    store.autosave(10.999);
    EXPECT_EQ(stored(), 1) << "wrote before the interval passed";
    EXPECT_TRUE(store.dirty());
    store.autosave(11.0);
    EXPECT_EQ(stored(), 2);

    store.setInt("n", 3);
    // Only 0.2 has passed since the write at 11.0: too little for the default interval, enough for
    // the 0.1 given here.
    store.autosave(11.2, 0.1);
    EXPECT_EQ(stored(), 3) << "a shorter interval is honoured";

    // With the file removed, a needless write would show, because it would create the file again.
    std::filesystem::remove(file);
    store.autosave(50.0);
    EXPECT_FALSE(std::filesystem::exists(file)) << "a clean store wrote";

    // A real clock that went back (a new session's clock) must not hold writes off for the gap.
    store.setInt("n", 4);
    // The last write was at 11.2, so the time passed comes out negative. Compared with the
    // interval alone, it would block writes until the clock reached about 12.2.
    store.autosave(0.5);
    EXPECT_EQ(stored(), 4);
}

TEST_F(PreferenceStoreTest, FailedWriteKeepsTheStoreDirtyAndLogsOnce) {
    const auto gone = folder / "gone";
    std::filesystem::create_directory(gone);
    PreferenceStore store(gone / "preferences.json");
    ASSERT_TRUE(store.load());
    store.setInt("a", 1);
    // Taking the parent folder away makes the write fail for root too, whom permission bits would
    // not stop.
    std::filesystem::remove(gone);

    EXPECT_FALSE(store.writeToDisk());
    EXPECT_TRUE(store.dirty());
    EXPECT_FALSE(store.writeToDisk());
    store.autosave(1.0);
    store.autosave(3.0);
    EXPECT_EQ(countLines(Log::Level::Error, (gone / "preferences.json").string()), 1u);
    // Counting the whole log also rules out a second message in other words or at another level.
    EXPECT_EQ(Log::entries().size(), 1u);

    std::filesystem::create_directory(gone);
    // The value set before the failures is still held, so the same store can write it without
    // being set again.
    EXPECT_TRUE(store.writeToDisk());
    EXPECT_FALSE(store.dirty());
    PreferenceStore reread(gone / "preferences.json");
    ASSERT_TRUE(reread.load());
    EXPECT_EQ(reread.getInt("a"), 1);
}

TEST_F(PreferenceStoreTest, StoreThatNeverLoadedDoesNotReplaceAnExistingFile) {
    {
        PreferenceStore first(file);
        first.setInt("coins", 500);
        ASSERT_TRUE(first.writeToDisk()) << "with no file there, nothing is lost by writing";
    }
    // The raw bytes are kept, so the later comparison would notice even a rewrite with equal
    // values.
    const std::string before = folder.read("preferences.json");

    PreferenceStore careless(file);
    careless.setInt("coins", 0);
    // A store that has not loaded does not know what the file holds; writing it out would replace
    // the 500 coins with 0.
    EXPECT_FALSE(careless.writeToDisk());
    EXPECT_FALSE(careless.writeToDisk());
    EXPECT_EQ(countLines(Log::Level::Error, "never loaded"), 1u);
    EXPECT_EQ(folder.read("preferences.json"), before);

    ASSERT_TRUE(careless.load());
    // Loading drops the unsaved 0 in favour of the file's 500. From here on the same change may be
    // written, because the store has seen what it replaces.
    EXPECT_EQ(careless.getInt("coins"), 500);
    careless.setInt("coins", 0);
    EXPECT_TRUE(careless.writeToDisk());
}

TEST_F(PreferenceStoreTest, TextThatIsNotUtf8IsRefusedAndTheRestStillSaves) {
    const std::vector<std::string> bad = {
        "\xFF",              // never valid
        "\xC0\x80",          // overlong NUL
        "\xED\xA0\x80",      // surrogate half
        "\xF4\x90\x80\x80",  // past U+10FFFF
        "ok\xE2\x82",        // cut in the middle of a character
    };
    PreferenceStore store(file);
    ASSERT_TRUE(store.load());
    store.setInt("good", 1);
    for (const auto& text : bad) {
        // Cleared on each round so that the count of 2 belongs to this text alone: one error for
        // it as a value, one for it as a key.
        Log::clear();
        store.setString("value", text);
        store.setInt(text, 1);
        EXPECT_FALSE(store.hasKey("value"));
        EXPECT_FALSE(store.hasKey(text));
        EXPECT_EQ(countLines(Log::Level::Error, "not valid UTF-8"), 2u);
    }
    ASSERT_TRUE(store.writeToDisk());
    PreferenceStore reread(file);
    ASSERT_TRUE(reread.load());
    EXPECT_EQ(reread.size(), 1u);
    EXPECT_EQ(reread.getInt("good"), 1);
}

}  // namespace
