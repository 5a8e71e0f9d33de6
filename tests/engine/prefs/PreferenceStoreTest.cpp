/*
 * Checks a typed key-value store kept in an SQLite database: what it reads back, what survives
 * reopening, and what it does with files it cannot use. The helpers work on the file behind the
 * store's back, with plain SQLite calls, raw writes and child processes, to leave it foreign,
 * damaged, locked or abandoned by a killed writer. The tests then open the store on that file and
 * compare the folder's contents before and after. The last tests cover the default path and the
 * store installed for the whole program.
 */
#include "engine/prefs/PreferenceStore.h"

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <map>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

using Runtime::Preferences;
using Runtime::PreferenceStore;
using Runtime::ScopedPreferenceStore;
using ZanpoTest::LogCapture;
using ZanpoTest::TempFolder;

// Binary mode keeps the bytes as they are, which the before-and-after comparisons rely on. A file
// that cannot be opened reads as an empty string.
std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary);
    out << bytes;
}

// Closes the database properly, so SQLite moves a write-ahead log into the main file and removes
// it. A failed ASSERT leaves only this helper, not the test that called it.
void Exec(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
    // The message stays null when the statements succeed, and sqlite3_free accepts null.
    sqlite3_free(message);
    sqlite3_close(db);
}

// Runs the statements in a child process that ends without closing the database, as a killed program
// does: a database in WAL mode keeps what was committed only in its log.
void ExecAndDie(const std::filesystem::path& file, const char* sql) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child uses no test macros: a failed ASSERT would return from here and let a second
        // copy of the test run on. It reports its result through the exit code instead.
        sqlite3* db = nullptr;
        const bool ok = sqlite3_open(file.string().c_str(), &db) == SQLITE_OK &&
                        sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
        // _exit skips destructors and exit handlers, so the database is never closed and its log
        // stays behind.
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// Every file of the folder with its bytes.
std::map<std::string, std::string> Files(const std::filesystem::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        files[entry.path().filename().string()] = ReadFile(entry.path());
    return files;
}

TEST(PreferenceStore, TypedValuesRoundTripAndKeepTheirKind) {
    auto store = PreferenceStore::OpenInMemory();
    // The length is given because the constructor from a plain literal would stop at the zero byte
    // and keep only "a".
    const std::string withNul("a\0b", 3);
    const std::string big(10 * 1024 * 1024, 'x');
    struct StringCase {
        const char* key;
        std::string value;
    };
    const StringCase strings[] = {{"empty", ""},
                                  {"korean", "천만 냥"},
                                  {"nul", withNul},
                                  {"big", big},
                                  {"quote", "'); DROP TABLE preferences; --"}};
    for (const auto& c : strings)
        ASSERT_TRUE(store->SetString(c.key, c.value));
    // The default of 7 is none of the values tried, so a read that falls back to it cannot pass
    // for a stored value.
    for (int v : {0, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
        ASSERT_TRUE(store->SetInt("int", v));
        EXPECT_EQ(store->GetInt("int", 7), v);
    }
    ASSERT_TRUE(store->SetFloat("float", 0.5f));
    EXPECT_EQ(store->GetFloat("float"), 0.5f);
    // The default differs from each value here, which tells a stored empty string apart from a
    // missing key.
    for (const auto& c : strings)
        EXPECT_EQ(store->GetString(c.key, "default"), c.value) << c.key;

    // Missing keys and keys of another kind give the default.
    EXPECT_EQ(store->GetInt("missing", 42), 42);
    EXPECT_EQ(store->GetString("missing", "d"), "d");
    // No conversion takes place between kinds: the stored 0.5 is not rounded to an int, the
    // default comes back.
    EXPECT_EQ(store->GetInt("float", 9), 9);
    EXPECT_EQ(store->GetFloat("korean", 1.5f), 1.5f);
    EXPECT_EQ(store->GetString("int", "d"), "d");

    // A write of another kind replaces the value and its kind.
    ASSERT_TRUE(store->SetInt("korean", 3));
    EXPECT_EQ(store->GetInt("korean"), 3);
    // One key holds one value of one kind, so the former text can no longer be read once an int
    // was written.
    EXPECT_EQ(store->GetString("korean", "gone"), "gone");
}

TEST(PreferenceStore, KeysAreDataNeverSql) {
    auto store = PreferenceStore::OpenInMemory();
    // The keys hold quotes, a whole statement, the LIKE wildcards, nothing at all, and Korean
    // text. Each has to be matched literally.
    const char* hostile[] = {"' OR '1'='1", "x\"; DELETE FROM preferences; --", "%", "_", "", "키"};
    store->SetInt("keep", 1);
    for (const char* key : hostile)
        ASSERT_TRUE(store->SetString(key, key));
    for (const char* key : hostile) {
        EXPECT_TRUE(store->HasKey(key)) << key;
        EXPECT_EQ(store->GetString(key), key);
    }
    EXPECT_FALSE(store->HasKey("%x"));
    // If the key were taken as a pattern, "%" would delete every row. The checks that follow show
    // that "_" and "keep" survive.
    EXPECT_TRUE(store->DeleteKey("%"));
    EXPECT_FALSE(store->HasKey("%"));
    EXPECT_TRUE(store->HasKey("_"));
    EXPECT_EQ(store->GetInt("keep"), 1);
    // Six hostile keys and "keep" make seven; "%" has been deleted, which leaves six.
    EXPECT_EQ(store->Keys().size(), 6u);
    EXPECT_TRUE(store->DeleteAll());
    EXPECT_TRUE(store->Keys().empty());
}

TEST(PreferenceStore, FileStoreKeepsValuesAcrossReopening) {
    TempFolder dir;
    const auto file = dir / "nested" / "prefs.sqlite3";
    {
        // The "nested" folder does not exist yet, so opening the store has to create it. The block
        // closes the store before the file is opened directly below.
        auto store = PreferenceStore::OpenFile(file);
        store->SetString("UserData", "{\"val\":1}");
        store->SetInt("MusicOn", 0);
        store->DeleteKey("MusicOn");
    }
    // The file keeps its write-ahead log mode: a write appends to the log, never rewrites pages in place.
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &raw), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(raw, "PRAGMA journal_mode", -1, &stmt, nullptr);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "wal");
    // The text returned by sqlite3_column_text belongs to the statement, so it is compared before
    // the statement is finalized.
    sqlite3_finalize(stmt);
    sqlite3_close(raw);

    auto store = PreferenceStore::OpenFile(file);
    EXPECT_EQ(store->Path(), file);
    EXPECT_EQ(store->GetString("UserData"), "{\"val\":1}");
    EXPECT_FALSE(store->HasKey("MusicOn"));
}

TEST(PreferenceStore, UnreadableFileIsKeptAsideAndANewStoreStarts) {
    struct Case {
        const char* name;
        // The lambdas below capture nothing, so they convert to this plain function pointer.
        void (*make)(const std::filesystem::path&);
    };
    const Case cases[] = {
        {"garbage",
         [](const std::filesystem::path& p) { WriteFile(p, std::string(5000, '\x7f') + "not sqlite"); }},
        {"foreign table",
         [](const std::filesystem::path& p) {
             sqlite3* db = nullptr;
             sqlite3_open(p.string().c_str(), &db);
             // A valid database whose table has the expected name but not the store's columns, so
             // the name alone must not be enough to accept it.
             sqlite3_exec(db, "CREATE TABLE preferences (name TEXT)", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         }},
        {"a store of ours that fails its integrity check",
         [](const std::filesystem::path& p) {
             {
                 auto store = PreferenceStore::OpenFile(p);
                 for (int i = 0; i < 200; ++i)
                     store->SetString("key" + std::to_string(i),
                                      std::string(300, static_cast<char>('a' + i % 26)));
             }
             // A page in the middle of the table overwritten: the schema on the first page still reads.
             std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
             // With pages of 4096 bytes this is byte 20580, 100 bytes into the sixth page, and the
             // 1000 bytes stay inside that page. The 200 values of 300 characters fill far more
             // than six pages. The store was closed first, so its rows are in this file and not in
             // a log.
             f.seekp(4096 * 5 + 100);
             f << std::string(1000, '\x5a');
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        const auto file = dir / "prefs.sqlite3";
        c.make(file);
        // Has to be read before the store opens, because opening moves the file away and puts a
        // new one in its place.
        const std::string before = ReadFile(file);
        LogCapture log;
        auto store = PreferenceStore::OpenFile(file);
        ASSERT_TRUE(store->SetInt("x", 5));
        EXPECT_EQ(store->GetInt("x"), 5);
        EXPECT_EQ(log.Count("could not be read", false), 1);
        int asideCount = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
            const auto name = entry.path().filename().string();
            // rfind from position 0 is a test for the prefix; it passes over the new store's own
            // files.
            if (name.rfind("prefs.sqlite3.unreadable.", 0) == 0) {
                ++asideCount;
                // Comparing inside EXPECT_TRUE keeps a failure from printing kilobytes of raw
                // bytes.
                EXPECT_TRUE(ReadFile(entry.path()) == before) << "the kept file differs from the original";
            }
        }
        EXPECT_EQ(asideCount, 1);
    }
}

// The file is sound SQLite but holds someone else's tables. In the second case the last row is
// only in the log, so moving the database without its log, or letting SQLite merge the two, would
// lose or change that program's data.
TEST(PreferenceStore, AnotherProgramsDatabaseIsMovedAsideUntouchedWithItsLog) {
    struct Case {
        const char* name;
        bool killedWithLog;
    };
    const Case cases[] = {{"closed", false}, {"its writer killed, the last rows only in its log", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        const auto file = dir / "prefs.sqlite3";
        Exec(file,
             "PRAGMA journal_mode = WAL; CREATE TABLE scores (name TEXT, points INTEGER);"
             "INSERT INTO scores VALUES ('kim', 4654)");
        if (c.killedWithLog) {
            ExecAndDie(file, "INSERT INTO scores VALUES ('lee', 12)");
            // Makes sure the row really is in the log; otherwise this case would be the same as
            // the first.
            ASSERT_GT(std::filesystem::file_size(file.string() + "-wal"), 0u);
        }
        const auto before = Files(dir.Path());
        LogCapture log;
        auto store = PreferenceStore::OpenFile(file);
        ASSERT_TRUE(store->SetInt("x", 5));
        EXPECT_EQ(log.Count("another program's tables (scores)", false), 1) << log.Joined();
        // Each of its files is kept aside under one suffix, the database and its log byte for byte (the
        // log's index, "-shm", is shared memory that every reader updates and rebuilds from the log).
        std::map<std::string, std::string> aside;
        // Cutting the name at the suffix gives the original name back:
        // "prefs.sqlite3-wal.unreadable.1" would become "prefs.sqlite3-wal". The new store's files
        // have no such suffix and are left out.
        for (const auto& [name, bytes] : Files(dir.Path())) {
            const auto at = name.find(".unreadable.");
            if (at != std::string::npos)
                aside[name.substr(0, at)] = bytes;
        }
        ASSERT_EQ(aside.size(), before.size());
        for (const auto& [name, bytes] : before) {
            // Checked first because looking up a missing name with [] would insert an empty entry.
            ASSERT_TRUE(aside.count(name)) << name << " is not kept aside";
            if (name.ends_with("-shm"))
                continue;
            EXPECT_TRUE(aside[name] == bytes) << name << " kept aside differs from the original";
        }
        // The new store starts empty; nothing of the foreign data is taken over.
        EXPECT_EQ(store->Keys(), std::vector<std::string>{"x"});
    }
}

// Holds the store locked from another process for `holdMs`, as another copy of the program writing would.
pid_t HoldLocked(const std::filesystem::path& file, int holdMs) {
    // The pipe lets the caller wait until the lock is really held: the read below blocks until the
    // child has reported. The result is the child's id, which the caller must wait for, or -1 on
    // failure.
    int ready[2];
    if (pipe(ready) != 0)
        return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(ready[0]);
        sqlite3* db = nullptr;
        const bool ok = sqlite3_open(file.string().c_str(), &db) == SQLITE_OK &&
                        sqlite3_exec(db,
                                     "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;"
                                     "UPDATE preferences SET value = value",
                                     nullptr, nullptr, nullptr) == SQLITE_OK;
        const char byte = ok ? 1 : 0;
        (void)!write(ready[1], &byte, 1);
        std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
        sqlite3_close(db);
        _exit(0);
    }
    // The parent must close its own writing end. If the child dies without reporting, the read
    // then meets the end of the pipe, byte stays 0 and the result is -1.
    close(ready[1]);
    char byte = 0;
    (void)!read(ready[0], &byte, 1);
    close(ready[0]);
    return byte == 1 ? child : -1;
}

TEST(PreferenceStore, ALockedStoreIsWaitedForAndNeverTakenForADamagedOne) {
    struct Case {
        const char* name;
        int holdMs;
        int waitMs;
        bool opens;
    };
    // clang-format off
    const Case cases[] = {
        {"released while the opening waits", 2500, 10000, true},
        {"held past the wait",               1500,   300, false},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        const auto file = dir / "prefs.sqlite3";
        // The temporary store is closed at the end of this statement, so it does not hold the file
        // when the child takes its lock.
        PreferenceStore::OpenFile(file)->SetString("UserData", "4654");
        const pid_t holder = HoldLocked(file, c.holdMs);
        ASSERT_GT(holder, 0);
        LogCapture log;
        std::unique_ptr<PreferenceStore> store;
        try {
            // The second argument is how long to wait for a lock: 10000 ms outlast the hold of
            // 2500 ms, while 300 ms run out before 1500 ms and the opening throws.
            store = PreferenceStore::OpenFile(file, {std::chrono::milliseconds(c.waitMs)});
        } catch (const Runtime::PreferenceError& e) {
            EXPECT_NE(std::string(e.what()).find("locked"), std::string::npos) << e.what();
        }
        int status = 0;
        // The holder has to be gone before the store is opened again below, or that opening could
        // meet the lock too.
        waitpid(holder, &status, 0);
        EXPECT_EQ(store != nullptr, c.opens);
        if (!store)
            store = PreferenceStore::OpenFile(file);
        EXPECT_EQ(store->GetString("UserData"), "4654");
        // A lock says nothing about the contents, so no file may have been moved aside in either
        // case.
        for (const auto& [name, bytes] : Files(dir.Path()))
            EXPECT_EQ(name.find("unreadable"), std::string::npos) << name;
        EXPECT_EQ(log.Count("could not be read", false), 0) << log.Joined();
    }
}

TEST(PreferenceStore, DefaultPathFollowsTheDataHome) {
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    // Copied because the pointer from getenv may no longer be valid after setenv.
    const std::string xdg = savedXdg ? savedXdg : "";
    setenv("XDG_DATA_HOME", "/data/home", 1);
    EXPECT_EQ(PreferenceStore::DefaultPath(), "/data/home/zanpo/preferences.sqlite3");
    // A relative data home is passed over and the path falls back to .local/share under HOME.
    setenv("XDG_DATA_HOME", "relative/is/ignored", 1);
    const char* home = std::getenv("HOME");
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(PreferenceStore::DefaultPath(),
              std::filesystem::path(home) / ".local/share/zanpo/preferences.sqlite3");
    if (savedXdg) {
        setenv("XDG_DATA_HOME", xdg.c_str(), 1);
    } else {
        // An unset variable is restored as unset, which is not the same as setting it to an empty
        // string.
        unsetenv("XDG_DATA_HOME");
    }
}

// Installed stores nest: the inner one serves until its scope ends, then the one before it is
// back. The test keeps both stores alive for longer than the scopes that install them.
TEST(Preferences, InstalledStoreServesUntilRemoved) {
    auto a = PreferenceStore::OpenInMemory();
    auto b = PreferenceStore::OpenInMemory();
    ScopedPreferenceStore useA(*a);
    Preferences::Store().SetInt("k", 1);
    {
        ScopedPreferenceStore useB(*b);
        EXPECT_FALSE(Preferences::Store().HasKey("k"));
    }
    EXPECT_EQ(&Preferences::Store(), a.get());
    EXPECT_EQ(a->GetInt("k"), 1);
}

}  // namespace
