/*
 * Tests a key/value store kept in a SQLite file: typed values, defaults, conversions between
 * types, odd keys, recovery from bad files, failing writes and a killed process. Tests open stores
 * on a path in a temporary folder, often closing one and opening another to see what reached the
 * disk. RawExec and WriteFile change the file behind the store's back, and the captured log shows
 * how the store reported trouble. Most of the recovery tests depend on order: prepare the file,
 * note its bytes, clear the log, then open the store.
 */
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "../TestWorld.h"
#include "platform/core/Log.h"
#include "platform/store/PreferenceStore.h"

#ifndef PREFS_KILL_CHILD_PATH
#error "PREFS_KILL_CHILD_PATH must name the built PrefsKillChild program"
#endif

namespace fs = std::filesystem;
using Kind = PreferenceStore::Kind;
using StoredValue = std::variant<int32_t, float, std::string>;

namespace {

// A variant holds one alternative at a time, so exactly one of the three setters runs.
void Put(PreferenceStore& store, const std::string& key, const StoredValue& value) {
    if (auto* i = std::get_if<int32_t>(&value)) store.SetInt(key, *i);
    if (auto* f = std::get_if<float>(&value)) store.SetFloat(key, *f);
    if (auto* s = std::get_if<std::string>(&value)) store.SetString(key, *s);
}

// Must agree with Put: the kind named here is the one that Put's setter is expected to store.
Kind KindOf(const StoredValue& value) {
    if (std::holds_alternative<int32_t>(value)) return Kind::Int;
    if (std::holds_alternative<float>(value)) return Kind::Float;
    return Kind::String;
}

// Bit-for-bit, so -0.0f and infinities are told apart from their look-alikes: the bits are the point.
bool SameFloat(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }  // NOLINT(bugprone-suspicious-memory-comparison)

// Reads the value back through the getter of its own type and through All(), and checks both.
void ExpectStored(const PreferenceStore& store, const std::string& key, const StoredValue& expected) {
    SCOPED_TRACE("key " + key);
    EXPECT_TRUE(store.HasKey(key));
    EXPECT_EQ(store.GetKind(key), KindOf(expected));
    if (auto* i = std::get_if<int32_t>(&expected)) {
        // The fallbacks -1, -1.0f and "<absent>" are not among the values the tests pass here, so
        // a getter that wrongly fell back would fail the comparison.
        EXPECT_EQ(store.GetInt(key, -1), *i);
    }
    if (auto* f = std::get_if<float>(&expected)) {
        float got = store.GetFloat(key, -1.0f);
        EXPECT_TRUE(SameFloat(got, *f)) << "got " << got << ", want " << *f;
    }
    if (auto* s = std::get_if<std::string>(&expected)) {
        EXPECT_EQ(store.GetString(key, "<absent>"), *s);
    }
}

void WriteFile(const std::string& path, const std::string& bytes) {
    // Binary mode keeps the bytes exact and trunc drops what was there. The stream closes on
    // return, so the bytes are in the file before a store opens it.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Runs SQL on the file through a connection of its own, the way another tool (or a player) might.
void RawExec(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    // A failed ASSERT leaves this helper only; the calling test carries on.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "") << " in: " << sql;
    // SQLite allocates the message, so it must be freed with sqlite3_free, which accepts null when
    // there was no error.
    sqlite3_free(error);
    sqlite3_close(db);
}

// WAL mode is recorded in the database file, so a separate connection can see what the store
// chose. Returns "" if opening, preparing or stepping fails.
std::string RawJournalMode(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_stmt* statement = nullptr;
    std::string mode;
    if (sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
        mode = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    // The text belongs to the statement, so it is copied into mode before this call. The statement
    // must go before the connection, because sqlite3_close refuses to close while one is still
    // open.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return mode;
}

// A folder and the log; each test opens its own stores on `path_`.
class PreferenceStoreTest : public WorldTest {
protected:
    // The world is told to make no store, so nothing holds path_ open except what a test opens
    // itself.
    PreferenceStoreTest() : WorldTest({.engine = false, .store = false, .components = false}) {}

    std::string path_ = (dir / "prefs.sqlite3").string();
};

TEST_F(PreferenceStoreTest, ValuesKeepTheirTypeAcrossReopen) {
    const std::vector<std::pair<std::string, StoredValue>> cases = {
        {"int.zero", int32_t{0}},
        {"int.max", std::numeric_limits<int32_t>::max()},
        {"int.min", std::numeric_limits<int32_t>::min()},
        {"float.fraction", 0.1f},
        {"float.whole", 3.0f},  // must stay a float, not come back as the int 3
        {"float.negative.zero", -0.0f},
        {"float.max", FLT_MAX},
        {"float.denormal", std::numeric_limits<float>::denorm_min()},
        {"float.infinity", -std::numeric_limits<float>::infinity()},
        {"string.empty", std::string()},
        {"string.numeric", std::string("12")},  // must stay a string, not become the int 12
        {"string.utf8", std::string("Привет, ателье ✂")},
        {"string.embedded.nul", std::string("a\0b", 3)},
        {"string.long", std::string(100000, 'x')},
        {"type.changes", std::string("was an int first")},
    };
    {
        PreferenceStore store(path_);
        // Gives the key an int first, so the string that Put writes next has to replace both value
        // and type.
        store.SetInt("type.changes", 5);
        for (const auto& [key, value] : cases) Put(store, key, value);
        for (const auto& [key, value] : cases) ExpectStored(store, key, value);
    }

    // The first store went out of scope above, so these values come from the file and not from
    // anything it kept in memory.
    PreferenceStore reopened(path_);
    EXPECT_FALSE(reopened.WasRecovered());
    for (const auto& [key, value] : cases) ExpectStored(reopened, key, value);

    // All() lists entries by key, while the cases are grouped by type, so a sorted copy lines up
    // with it index by index.
    std::vector<std::pair<std::string, StoredValue>> sorted = cases;
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<PreferenceStore::Entry> all = reopened.All();
    ASSERT_EQ(all.size(), sorted.size());
    for (size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE("All()[" + std::to_string(i) + "]");
        const auto& [key, value] = sorted[i];
        EXPECT_EQ(all[i].key, key);
        EXPECT_EQ(all[i].kind, KindOf(value));
        if (auto* v = std::get_if<int32_t>(&value)) {
            EXPECT_EQ(all[i].intValue, *v);
        }
        if (auto* v = std::get_if<float>(&value)) {
            EXPECT_TRUE(SameFloat(all[i].floatValue, *v));
        }
        if (auto* v = std::get_if<std::string>(&value)) {
            EXPECT_EQ(all[i].stringValue, *v);
        }
    }

    EXPECT_EQ(RawJournalMode(path_), "wal");
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(PreferenceStoreTest, AbsentAndDeletedKeysGiveDefaults) {
    PreferenceStore store(path_);
    store.SetInt("deleted.int", 9);
    store.SetString("deleted.string", "");
    // Both deleted keys held real entries, one of them an empty string, so deletion must differ
    // from storing an empty value.
    store.DeleteKey("deleted.int");
    store.DeleteKey("deleted.string");
    store.DeleteKey("never.set");  // deleting nothing is not an error

    for (const char* key : {"never.set", "deleted.int", "deleted.string"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(store.HasKey(key));
        EXPECT_EQ(store.GetKind(key), Kind::None);
        EXPECT_EQ(store.GetInt(key), 0);
        EXPECT_EQ(store.GetInt(key, -7), -7);
        EXPECT_EQ(store.GetFloat(key), 0.0f);
        EXPECT_EQ(store.GetFloat(key, 1.5f), 1.5f);
        EXPECT_EQ(store.GetString(key), "");
        EXPECT_EQ(store.GetString(key, "fallback"), "fallback");
    }
    EXPECT_TRUE(store.All().empty());
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(PreferenceStoreTest, CrossTypeReads) {
    // The defaults equal none of the converted results, so a result shows whether the value was
    // converted or the default was returned. Ints and floats convert to each other, with fractions
    // cut toward zero (-2.9 gives -2). A string is never parsed as a number, nor a number turned
    // into text.
    constexpr int32_t kIntDefault = -99;
    constexpr float kFloatDefault = -99.5f;
    const std::string kStringDefault = "default";
    struct Case {
        StoredValue stored;
        int32_t asInt;
        float asFloat;
        std::string asString;
    };
    const std::vector<Case> cases = {
        {int32_t{7}, 7, 7.0f, kStringDefault},
        {int32_t{-3}, -3, -3.0f, kStringDefault},
        {2.9f, 2, 2.9f, kStringDefault},
        {-2.9f, -2, -2.9f, kStringDefault},
        {0.5f, 0, 0.5f, kStringDefault},
        {-0.5f, 0, -0.5f, kStringDefault},
        // Whole parts no int32 can hold are clamped rather than left to an undefined cast.
        {1e10f, std::numeric_limits<int32_t>::max(), 1e10f, kStringDefault},
        {-std::numeric_limits<float>::infinity(), std::numeric_limits<int32_t>::min(), -std::numeric_limits<float>::infinity(),
         kStringDefault},
        {std::string("12"), kIntDefault, kFloatDefault, "12"},
        {std::string("2.5"), kIntDefault, kFloatDefault, "2.5"},
        {std::string(), kIntDefault, kFloatDefault, ""},
    };
    PreferenceStore store(path_);
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        std::string key = "cross." + std::to_string(i);
        SCOPED_TRACE(key);
        Put(store, key, c.stored);
        EXPECT_EQ(store.GetInt(key, kIntDefault), c.asInt);
        EXPECT_TRUE(SameFloat(store.GetFloat(key, kFloatDefault), c.asFloat));
        EXPECT_EQ(store.GetString(key, kStringDefault), c.asString);
        EXPECT_EQ(store.GetKind(key), KindOf(c.stored));  // a cross-type read never changes what is stored
    }
}

TEST_F(PreferenceStoreTest, KeysAreCaseSensitiveAndStoredVerbatim) {
    // The list mixes keys that differ by case alone, quotes, SQL fragments, a parameter name, the
    // LIKE wildcards % and _, non-ASCII text, an empty key and one with a NUL inside. Pasting a
    // key into SQL text, or matching it loosely, would break at least one of them.
    const std::vector<std::string> keys = {
        "First_L",    "first_l",   "FIRST_L", "it's", "say \"hi\"", "'; DROP TABLE prefs; --", "x' OR '1'='1", "?1", "a%", "a_",
        "semi;colon", "tab\there", "ключ",    "",     "a",          std::string("a\0b", 3),
    };
    PreferenceStore store(path_);
    // Values look like SQL too; they must come back as plain text.
    for (const std::string& key : keys) store.SetString(key, "'); DELETE FROM prefs; -- " + key);

    for (const std::string& key : keys) EXPECT_EQ(store.GetString(key), "'); DELETE FROM prefs; -- " + key) << key;
    EXPECT_FALSE(store.HasKey("first_L"));
    // This key is longer than the stored "a" and shorter than the stored "a\0b". A comparison that
    // stops at the NUL would take it for "a".
    EXPECT_FALSE(store.HasKey(std::string("a\0", 2)));

    store.DeleteKey("first_l");
    EXPECT_TRUE(store.HasKey("First_L"));
    EXPECT_TRUE(store.HasKey("FIRST_L"));
    EXPECT_FALSE(store.HasKey("first_l"));

    // Removing the one deleted key leaves what All() must list, so this also shows that its
    // neighbours in other cases survived.
    std::vector<std::string> expected = keys;
    expected.erase(std::find(expected.begin(), expected.end(), "first_l"));
    std::sort(expected.begin(), expected.end());  // std::string orders by unsigned byte, as dump-prefs must
    std::vector<std::string> listed;
    for (const auto& entry : store.All()) listed.push_back(entry.key);
    EXPECT_EQ(listed, expected);
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(PreferenceStoreTest, UnusableFilesAreMovedAsideAndAFreshStoreStarts) {
    struct Case {
        const char* name;
        // Builds the file at the given path before the store under test opens it.
        std::function<void(const std::string& path)> make;
        bool movedAside;
    };
    const std::vector<Case> cases = {
        {"garbage bytes with journal files",
         [](const std::string& path) {
             WriteFile(path, std::string(5000, '\x5a') + "not a database at all");
             WriteFile(path + "-wal", "stale wal bytes");
             WriteFile(path + "-shm", "stale shm bytes");
         },
         true},
        {"valid header, damaged data pages",
         [](const std::string& path) {
             {
                 // The inner scope closes this store first, so its rows are in the main file when
                 // the bytes are overwritten. 200 values of 100 bytes need several pages, so page
                 // 2 exists.
                 PreferenceStore store(path);
                 for (int i = 0; i < 200; ++i) store.SetString("key." + std::to_string(i), std::string(100, 'v'));
             }
             std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
             // With 4096-byte pages, the 3000 bytes written from offset 4112 end at 7112, still
             // inside page 2. The header on page 1 stays valid, so the damage shows only when the
             // data is examined.
             file.seekp(4096 + 16);  // inside page 2, past nothing that sits on page 1
             file << std::string(3000, '\xa5');
         },
         true},
        {"some other program's prefs table",
         [](const std::string& path) { RawExec(path, "CREATE TABLE prefs(a, b); INSERT INTO prefs VALUES(1, 2);"); }, true},
        {"empty file is just a new database", [](const std::string& path) { WriteFile(path, ""); }, false},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the files of the case before, including copies that were moved aside.
        for (const auto& entry : fs::directory_iterator(dir)) fs::remove(entry.path());
        c.make(path_);
        // The bytes must be read before the store opens the path, since afterwards a fresh
        // database stands there.
        const std::string original = Read(path_);
        const bool hadWal = fs::exists(path_ + "-wal");
        const std::string originalWal = Read(path_ + "-wal");
        log.Clear();

        {
            PreferenceStore store(path_);
            EXPECT_EQ(store.WasRecovered(), c.movedAside);
            store.SetInt("after", 1);
            EXPECT_EQ(store.GetInt("after"), 1);
            if (!c.movedAside) {
                EXPECT_EQ(store.MovedAsidePath(), "");
                EXPECT_TRUE(log.Errors().empty());
                // Leaves the block, closing the store, and goes on to the next case; what follows
                // applies to moved files.
                continue;
            }

            const std::string moved = store.MovedAsidePath();
            const std::string prefix = path_ + ".corrupt-";
            // rfind with position 0 can match only at the start, so this tests for the prefix. The
            // rest of the name must be digits.
            ASSERT_EQ(moved.rfind(prefix, 0), 0u) << moved;
            EXPECT_TRUE(std::all_of(moved.begin() + prefix.size(), moved.end(), ::isdigit)) << moved;
            EXPECT_EQ(Read(moved), original) << "moved-aside file must be the untouched original";
            if (hadWal) {
                // The journal has to move under the matching name, or the copy would lose changes
                // still held in it and the fresh database could meet a stale journal.
                EXPECT_EQ(Read(moved + "-wal"), originalWal);
            }

            std::vector<std::string> errors = log.Errors();
            ASSERT_EQ(errors.size(), 1u);
            // The moved file's name also begins with path_, so the trailing space makes sure that
            // the original path itself is in the message.
            EXPECT_NE(errors[0].find(path_ + " "), std::string::npos) << errors[0];
            EXPECT_NE(errors[0].find(moved), std::string::npos) << errors[0];
            // The one entry is "after", written above.
            EXPECT_EQ(store.All().size(), 1u) << "the fresh store starts empty";
        }
        PreferenceStore reopened(path_);
        EXPECT_FALSE(reopened.WasRecovered());
        EXPECT_EQ(reopened.GetInt("after"), 1);
    }
}

// Unlike a damaged file, these causes say nothing against the data, so moving the file aside would
// cost the player their progress. The store must log one error, work in memory for the session and
// leave the file as it was.
TEST_F(PreferenceStoreTest, AFailureThatMayPassLeavesTheFileAloneAndRunsInMemory) {
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> cause;  // set up after the store holds the player's progress
        std::function<void()> undo;
    };
    rlimit oldLimit{};
    getrlimit(RLIMIT_FSIZE, &oldLimit);
    std::vector<Case> cases = {
        // Opening in WAL mode has to size the "-shm" file; a disk that is full refuses it.
        {"a full disk",
         [](const std::string&) {
             // Exceeding the file size limit raises SIGXFSZ, which ends the process by default.
             // With the signal ignored, the write fails with an error that the store can handle.
             signal(SIGXFSZ, SIG_IGN);
             rlimit tiny{0, RLIM_INFINITY};
             setrlimit(RLIMIT_FSIZE, &tiny);
         },
         [&] {
             // The limit is restored before the signal's default action, so no write can meet the
             // zero limit while the signal is deadly.
             setrlimit(RLIMIT_FSIZE, &oldLimit);
             signal(SIGXFSZ, SIG_DFL);
         }},
        {"a \"-shm\" that cannot be written", [](const std::string& path) { fs::create_directory(path + "-shm"); }, [] {}},
    };
    if (geteuid() != 0)  // the superuser writes to read-only files
        cases.push_back({"a read-only file", [](const std::string& path) { fs::permissions(path, fs::perms::owner_read); }, [] {}});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // remove_all, because one case leaves a directory named like the "-shm" file.
        for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
        {
            // Closing this store puts the progress on disk before the bytes are noted and the
            // cause is set up.
            PreferenceStore store(path_);
            store.SetInt("progress", 7);
        }
        const std::string original = Read(path_);
        c.cause(path_);
        log.Clear();
        {
            PreferenceStore store(path_);
            // Undone right after opening, because the size limit holds for the whole process. The
            // store stays temporary all the same: it made that choice when it opened.
            c.undo();
            EXPECT_FALSE(store.WasRecovered());
            EXPECT_TRUE(store.IsTemporary());
            store.SetInt("session", 1);  // the session still plays
            EXPECT_EQ(store.GetInt("session"), 1);
            std::vector<std::string> errors = log.Errors();
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_NE(errors[0].find("left as it is"), std::string::npos) << errors[0];
        }
        for (const auto& entry : fs::directory_iterator(dir))
            EXPECT_EQ(entry.path().string().find(".corrupt-"), std::string::npos) << entry.path();
        // The session's write must not have reached the file.
        EXPECT_EQ(Read(path_), original);

        // The read-only and "-shm" cases have an empty undo, so their causes are removed here,
        // before the store opens again.
        fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_write);
        fs::remove_all(path_ + "-shm");
        PreferenceStore later(path_);  // once the cause is gone, everything is back
        EXPECT_FALSE(later.IsTemporary());
        EXPECT_EQ(later.GetInt("progress"), 7);
    }
}

TEST_F(PreferenceStoreTest, RepeatedRecoveryNeverOverwritesAnEarlierCopy) {
    std::vector<std::string> moved;
    for (const char* bytes : {"first garbage", "second garbage", "third garbage"}) {
        // Overwrites the fresh database that the previous round left at path_. The 200 leading
        // bytes are padding, cut off again when the copies are read.
        WriteFile(path_, std::string(200, '#') + bytes);
        PreferenceStore store(path_);
        ASSERT_TRUE(store.WasRecovered());
        moved.push_back(store.MovedAsidePath());
    }
    std::sort(moved.begin(), moved.end());
    // After sorting, equal names would be neighbours, and unique returns the end only if it found
    // none.
    EXPECT_EQ(std::unique(moved.begin(), moved.end()), moved.end()) << "each bad file gets its own name";
    std::vector<std::string> contents;
    contents.reserve(moved.size());
    for (const std::string& path : moved) contents.push_back(Read(path).substr(200));
    // Names need not sort in the order the copies were made, so the contents are sorted before
    // comparing.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first garbage", "second garbage", "third garbage"}));
}

TEST_F(PreferenceStoreTest, UnopenablePathKeepsTheSessionWorkingInMemory) {
    // SQLite creates a missing file but not a missing folder, so opening fails and there is
    // nothing to move aside.
    const std::string path = (dir / "missing-folder/prefs.sqlite3").string();
    PreferenceStore store(path);
    EXPECT_FALSE(store.WasRecovered());
    EXPECT_EQ(store.Path(), path);
    std::vector<std::string> errors = log.Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(path), std::string::npos) << errors[0];

    store.SetString("session", "only");
    EXPECT_EQ(store.GetString("session"), "only");
    EXPECT_FALSE(fs::exists(dir / "missing-folder"));
}

TEST_F(PreferenceStoreTest, PathIsNeverReadAsAnSqliteUri) {
    // Read as a URI this names a private in-memory database and nothing would reach the disk. Only relative names
    // can start with "file:", so the test runs inside its temporary folder.
    const fs::path previous = fs::current_path();
    // The working directory belongs to the whole process. The checks before it is restored are
    // EXPECTs, which don't leave the test early.
    fs::current_path(dir);
    const std::string path = "file:odd?mode=memory&cache=shared";
    { PreferenceStore(path).SetInt("kept", 3); }
    EXPECT_TRUE(fs::is_regular_file(dir / path));
    // Both stores are temporaries that close at the end of their statement, so the 3 can only come
    // from the disk.
    EXPECT_EQ(PreferenceStore(path).GetInt("kept"), 3);
    fs::current_path(previous);
}

TEST_F(PreferenceStoreTest, FailedWritesAreLoggedAndKeepTheOldValue) {
    PreferenceStore store(path_);
    store.SetInt("level", 1);
    store.SetFloat("volume", 0.75f);
    // Another connection makes every change fail, as a full disk would.
    RawExec(path_,
            "CREATE TRIGGER no_insert BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'disk is full'); END;"
            "CREATE TRIGGER no_delete BEFORE DELETE ON prefs BEGIN SELECT RAISE(ABORT, 'disk is full'); END;");

    // Three failing calls, a replacement, a new key and a deletion, must log one line apiece,
    // naming the key in quotes and giving SQLite's reason.
    store.SetInt("level", 2);
    store.SetString("new.key", "x");
    store.DeleteKey("level");
    std::vector<std::string> errors = log.Errors();
    ASSERT_EQ(errors.size(), 3u);
    for (const auto& [line, key] : {std::pair{errors[0], "\"level\""}, {errors[1], "\"new.key\""}, {errors[2], "\"level\""}}) {
        EXPECT_NE(line.find(key), std::string::npos) << line;
        EXPECT_NE(line.find("disk is full"), std::string::npos) << line;
    }
    EXPECT_EQ(store.GetInt("level"), 1);
    EXPECT_FALSE(store.HasKey("new.key"));

    // NaN has no SQLite form: refused loudly rather than stored as nothing.
    log.Clear();
    store.SetFloat("volume", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(store.GetFloat("volume"), 0.75f);

    // Once writes can succeed again the same store carries on.
    RawExec(path_, "DROP TRIGGER no_insert; DROP TRIGGER no_delete;");
    log.Clear();
    // The store is not reopened: earlier failures must not leave it stuck.
    store.SetInt("level", 3);
    EXPECT_EQ(store.GetInt("level"), 3);
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(PreferenceStoreTest, ValuesEditedOnDiskAreNeverTrusted) {
    { PreferenceStore create(path_); }
    RawExec(path_,
            "INSERT INTO prefs VALUES('big', 5000000000), ('small', -5000000000), ('blob', x'00ff'), "
            "('huge', 1e300), ('fine', 4)");
    // The store before this one was opened just to create the table, which the raw INSERT needs;
    // the insert gives two values a row, so it relies on the table having two columns.
    PreferenceStore store(path_);
    log.Clear();

    // 5000000000 is above the int32 maximum of 2147483647, so it is clamped, as 1e300 is to
    // FLT_MAX. A blob has no kind here and reads as absent.
    EXPECT_EQ(store.GetInt("big"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(store.GetInt("small"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(store.GetFloat("huge"), FLT_MAX);
    EXPECT_EQ(store.GetKind("blob"), Kind::None);
    EXPECT_EQ(store.GetString("blob", "d"), "d");
    // One line for each of the five reads above; the blob is read twice and so counts twice.
    EXPECT_EQ(log.Errors().size(), 5u) << "each untrusted value read names itself in the log";

    std::vector<std::string> listed;
    for (const auto& entry : store.All()) listed.push_back(entry.key);
    // Values out of range are still listed, but the blob is left out.
    EXPECT_EQ(listed, (std::vector<std::string>{"big", "fine", "huge", "small"}));
}

// Returns what the child printed up to the first newline, or "" on EOF or after `timeoutMs` of silence.
std::string ReadLine(int fd, int timeoutMs) {
    std::string line;
    char c;
    // Reads one byte at a time, so nothing after the newline is taken from the pipe. The timeout
    // starts again with each byte. When it runs out, a partial line is dropped; at end of file,
    // what has arrived is returned.
    while (line.empty() || line.back() != '\n') {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, timeoutMs) <= 0) return "";
        if (read(fd, &c, 1) != 1) return line;
        line += c;
    }
    return line;
}

// The child writes through a store of its own, reports "written" and is killed while still
// running, so it gets no chance to close the database. Reopening must bring back the writes,
// including an overwrite and a deletion.
TEST_F(PreferenceStoreTest, WritesSurviveSigkill) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    ASSERT_NE(pid, -1);
    if (pid == 0) {
        // The child's standard output becomes the pipe; both original descriptors can then be
        // closed.
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        execl(PREFS_KILL_CHILD_PATH, PREFS_KILL_CHILD_PATH, path_.c_str(), static_cast<char*>(nullptr));
        // Reached only if execl fails. _exit ends the copy of the test process at once, without
        // running its exit handlers or flushing buffers it shares with the parent.
        _exit(127);
    }
    // While the parent held the write end open, a child that died early would never show as end of
    // file, and ReadLine would wait for its timeout.
    close(fds[1]);
    // Generous: only there so a broken child fails the test instead of hanging it.
    std::string line = ReadLine(fds[0], 30000);
    close(fds[0]);
    // Killing and reaping come before the checks on the line, so a failed check leaves no child
    // behind.
    kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_EQ(line, "written\n") << "child " << PREFS_KILL_CHILD_PATH << " did not report its writes";
    // A child that had exited by itself would not count as signalled, and its store might have
    // closed normally, which would prove nothing.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    // The changes still sit in the WAL: reopening has to recover them from there.
    EXPECT_TRUE(fs::exists(path_ + "-wal"));

    PreferenceStore store(path_);
    EXPECT_FALSE(store.WasRecovered());
    EXPECT_EQ(store.GetInt("kill.int"), 42);
    EXPECT_EQ(store.GetFloat("kill.float"), -2.5f);
    EXPECT_EQ(store.GetString("kill.string"), "still here");
    // The later of two writes to the key must win, and the deleted key must stay deleted, so the
    // changes are recovered in full and in order.
    EXPECT_EQ(store.GetInt("kill.overwritten"), 2);
    EXPECT_FALSE(store.HasKey("kill.deleted"));
}

}  // namespace
