/*
 * Drives the static save manager against a preference store that each test controls, and compares
 * the records it holds with the text it leaves in that store. A test seeds the store first, then
 * calls PreInit, which reads or defaults the records and writes them back, and then edits a record
 * through GetData and calls SaveData. Since the manager's state outlives a test, it has to be
 * reset before each new PreInit. The last part needs real files and permission bits, so it runs
 * its checks in forked child processes that report back as text.
 */
#include "foundation/save/GameDataManager2.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "TestRecords.h"
#include "base/WallClock.h"
#include "engine/prefs/PreferenceStore.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

using DEZoveDaz::Data::FastJson;
using DEZoveDaz::Data::GameDataManager;
using DEZoveDaz::Data::GameDataManager2;
using DEZoveDaz::Util::DateTime;
using DEZoveDaz::Util::LogLevel;
using DEZoveDaz::Util::ManualWallClock;
using DEZoveDaz::Util::ScopedWallClock;
using Runtime::PreferenceStore;
using Runtime::ScopedPreferenceStore;
using SaveTest::Outcome;
using SaveTest::Profile;
using SaveTest::Streak;
using ZanpoTest::LogCapture;
using ZanpoTest::TempFolder;

// Gives each test an empty in-memory store and a clock stopped at 2024-06-01 08:30:05, so the time
// in backup key names is known beforehand.
class SaveStore : public ::testing::Test {
protected:
    SaveStore() : store_(PreferenceStore::OpenInMemory()), useStore_(*store_), useClock_(clock_) {
        // The manager is static, so records of an earlier test would still be held and Start would
        // change nothing. The destructor resets it again while the store and clock members still
        // exist.
        GameDataManager2::ResetForTesting();
    }
    ~SaveStore() override { GameDataManager2::ResetForTesting(); }

    // A default record whose values differ from the constructor's, so the tests can see which one a
    // field came from.
    static std::shared_ptr<Profile> Defaults() {
        auto d = std::make_shared<Profile>();
        // The constructor gives true here, an empty name, a count of 0 and the list {0, 30}; each
        // value below differs from its counterpart.
        d->isFirstAccessGame.val = false;
        d->userName.val = "guest";
        d->plainCount = 99;
        d->nextCanEarnMoneyTime = DateTime(2030, 1, 1);
        d->gameMoney->unitList = {0, 77};
        return d;
    }

    void Start(GameDataManager2::SaveCloudAction cloud = {}) {
        GameDataManager2::PreInit(Defaults(), std::make_shared<Outcome>(), std::move(cloud));
    }

    // The declaration order matters: members are built from top to bottom, so the store and the
    // clock exist before the scoped objects that refer to them, and are destroyed after them.
    std::unique_ptr<PreferenceStore> store_;
    ScopedPreferenceStore useStore_;
    ManualWallClock clock_{DateTime(2024, 6, 1, 8, 30, 5)};
    ScopedWallClock useClock_;
};

TEST_F(SaveStore, FirstStartHoldsTheDefaultsAndStoresThem) {
    Start();
    auto profile = GameDataManager2::GetData<Profile>();
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->userName.val, "guest");
    EXPECT_EQ(store_->GetString("Profile"), FastJson::Serialize(*profile));
    // An optional without a value is still written, as null, so the key is present in the text.
    EXPECT_EQ(store_->GetString("Outcome"), "{\"result\":null}");
    EXPECT_EQ(GameDataManager2::ShortTypeName<Profile>(), "Profile");
}

TEST_F(SaveStore, MissingOrNullFieldsTakeTheDefaultRecordsValue) {
    store_->SetString("Profile",
                      "{\"diamond\":{\"val\":5},\"userName\":null,\"gameMoney\":null,\"old\":[1,{\"x\":2}]}");
    Start();
    auto p = GameDataManager2::GetData<Profile>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->diamond.val, 5);                // from the text
    EXPECT_EQ(p->userName.val, "guest");         // null: the default record's wrapper
    EXPECT_EQ(p->isFirstAccessGame.val, false);  // missing wrapper: the default record's
    ASSERT_NE(p->gameMoney, nullptr);
    EXPECT_EQ(p->gameMoney->unitList, (std::vector<int>{0, 77}));
    // Plain values are never none: a missing one keeps the constructor's value.
    EXPECT_EQ(p->plainCount, 0);
    // This is the constructor's time, not the 2030 date of the default record.
    EXPECT_EQ(p->nextCanEarnMoneyTime, DateTime(2024, 1, 1, 9, 0, 0));
    // The stored text was rewritten at once in the current form, with every key.
    const std::string stored = store_->GetString("Profile");
    EXPECT_EQ(stored, FastJson::Serialize(*p));
    EXPECT_NE(stored.find("\"isFirstAccessGame\":{\"val\":false}"), std::string::npos);
    // A key the record does not know, even one with a nested value, is skipped on reading and so
    // is gone after the rewrite.
    EXPECT_EQ(stored.find("\"old\""), std::string::npos);
}

TEST_F(SaveStore, LaterPreInitChangesNothing) {
    int calls = 0;
    Start();
    auto held = GameDataManager2::GetData<Profile>();
    auto other = std::make_shared<Profile>();
    other->userName.val = "other";
    GameDataManager2::PreInit(other, std::make_shared<Outcome>(),
                              [&](const std::string&, const std::string&) { ++calls; });
    // Compares pointers: the second PreInit must leave the very same object in place, since
    // callers may still hold it.
    EXPECT_EQ(GameDataManager2::GetData<Profile>(), held);
    // Passing true asks for the cloud hand-over, so a callback taken from the second PreInit would
    // raise the count here.
    GameDataManager2::SaveData<Profile>(true);  // no cloud hand-over was kept
    EXPECT_EQ(calls, 0);
}

TEST_F(SaveStore, SaveWritesTheTextAndHandsItToTheCloudWhenAsked) {
    std::vector<std::pair<std::string, std::string>> cloud;
    Start([&](const std::string& key, const std::string& text) { cloud.emplace_back(key, text); });
    auto p = GameDataManager2::GetData<Profile>();
    p->diamond.val = 40;
    GameDataManager2::SaveData<Profile>(false);
    EXPECT_TRUE(cloud.empty());
    EXPECT_EQ(FastJson::Deserialize<Profile>(store_->GetString("Profile")).diamond.val, 40);
    p->diamond.val = 41;
    GameDataManager2::SaveData<Profile>(true);
    ASSERT_EQ(cloud.size(), 1u);
    EXPECT_EQ(cloud[0].first, "Profile");
    EXPECT_EQ(cloud[0].second, store_->GetString("Profile"));
    GameDataManager2::SaveData<int>(true);  // a type that is not held: nothing
    EXPECT_EQ(cloud.size(), 1u);
}

TEST_F(SaveStore, NothingHappensBeforePreInit) {
    EXPECT_EQ(GameDataManager2::GetData<Profile>(), nullptr);
    GameDataManager2::SaveData<Profile>(true);
    // The save before PreInit must not create even an empty entry, which a later start would take
    // for a stored record.
    EXPECT_TRUE(store_->Keys().empty());
    EXPECT_EQ(GameDataManager::GetData<Profile>(), nullptr);  // the older store is never filled
}

TEST_F(SaveStore, SetDataReplacesTheRecordWithoutWriting) {
    Start();
    const std::string before = store_->GetString("Profile");
    auto restored = std::make_shared<Profile>();
    restored->diamond.val = 1234;
    GameDataManager2::SetData(restored, true);
    // The manager holds the caller's object itself, so later edits through either pointer reach
    // the next save.
    EXPECT_EQ(GameDataManager2::GetData<Profile>(), restored);
    // Only SaveData brings the store up to date: 1234 is in memory here but appears in the text
    // only after the call below.
    EXPECT_EQ(store_->GetString("Profile"), before);
    GameDataManager2::SaveData<Profile>(false);
    EXPECT_EQ(FastJson::Deserialize<Profile>(store_->GetString("Profile")).diamond.val, 1234);
}

TEST_F(SaveStore, UnreadableTextIsKeptUnderABackupKeyAndTheDefaultIsUsed) {
    // The texts fail at different depths: some are not complete JSON, others are well formed but
    // hold a value the field cannot take, such as 99999999999 for an int whose maximum is
    // 2147483647, or a name missing from the enum's table.
    const std::string cases[] = {"",
                                 "null",
                                 "{",
                                 "garbage",
                                 "{\"diamond\":{\"val\":99999999999}}",
                                 "{\"nextCanEarnMoneyTime\":\"yesterday\"}",
                                 "{\"streak\":{\"val\":\"Bogus\"}}"};
    for (const auto& text : cases) {
        SCOPED_TRACE(text);
        // Both steps are needed in each round: without the reset PreInit would do nothing, and
        // without the deletion the previous round's backup would hold the key name, pushing this
        // one to a suffixed name.
        GameDataManager2::ResetForTesting();
        store_->DeleteAll();
        store_->SetString("Profile", text);
        LogCapture log;
        Start();
        auto p = GameDataManager2::GetData<Profile>();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->userName.val, "guest");
        // The key is built from the stopped clock. The fallback text equals none of the cases, so
        // an absent backup cannot pass as a kept one.
        EXPECT_EQ(store_->GetString("Profile.unreadable.20240601-083005", "<missing>"), text);
        EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
        EXPECT_EQ(log.Count("\"Profile.unreadable.20240601-083005\"", false), 1) << log.Joined();
        EXPECT_EQ(store_->GetString("Profile"), FastJson::Serialize(*p));
    }
}

TEST_F(SaveStore, BackupKeysNeverOverwriteEachOther) {
    store_->SetString("Profile.unreadable.20240601-083005", "older copy");
    store_->SetString("Profile", "{broken");
    Start();
    // Both copies want the same name because the clock does not move; the newer one gets the
    // suffix -2 and the older one stays as it was.
    EXPECT_EQ(store_->GetString("Profile.unreadable.20240601-083005"), "older copy");
    EXPECT_EQ(store_->GetString("Profile.unreadable.20240601-083005-2"), "{broken");
}

TEST_F(SaveStore, ARecordStoredAsAnotherKindIsKeptAsideWholeAndTheDefaultUsed) {
    // Pairs a typed write with a typed read of the backup key. The read falls back to -1, which
    // neither case stores, so it holds only if the value was kept under its own kind rather than
    // turned into text.
    struct Case {
        const char* name;
        std::function<void(PreferenceStore&)> store;
        std::function<bool(PreferenceStore&, const std::string&)> keptWhole;
    };
    const Case cases[] = {
        {"an int", [](PreferenceStore& s) { s.SetInt("Profile", 4654); },
         [](PreferenceStore& s, const std::string& key) { return s.GetInt(key, -1) == 4654; }},
        {"a float", [](PreferenceStore& s) { s.SetFloat("Profile", 2.5f); },
         [](PreferenceStore& s, const std::string& key) { return s.GetFloat(key, -1.0f) == 2.5f; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameDataManager2::ResetForTesting();
        store_->DeleteAll();
        c.store(*store_);
        LogCapture log;
        Start();
        EXPECT_EQ(GameDataManager2::GetData<Profile>()->userName.val, "guest");
        const std::string kept = "Profile.unreadable.20240601-083005";
        EXPECT_TRUE(c.keptWhole(*store_, kept)) << "the stored value is not kept aside as it was";
        EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
        EXPECT_EQ(log.Count("\"" + kept + "\"", false), 1) << log.Joined();
        EXPECT_EQ(store_->GetString("Profile"), FastJson::Serialize(*GameDataManager2::GetData<Profile>()));
    }
}

TEST_F(SaveStore, ASaveThatDoesNotReachTheStoreIsAnErrorAndCallsTheFailureAction) {
    auto standIn = PreferenceStore::OpenStandIn("the file stays locked");
    {
        LogCapture quiet;  // the stand-in reports this write as not kept too
        // The separate capture ends with this block, so the line logged for this write is not
        // among those counted further down.
        standIn->SetString("Profile", "{\"diamond\":{\"val\":4654}}");
    }
    ScopedPreferenceStore useStandIn(*standIn);
    std::vector<std::string> failed;
    // Set before Start, because the write-back during PreInit already reports failures.
    GameDataManager2::SetSaveFailedAction([&](const std::string& key) { failed.push_back(key); });
    LogCapture log;
    Start();
    // The game runs on what the store held; the start's write-back of both records failed.
    EXPECT_EQ(GameDataManager2::GetData<Profile>()->diamond.val, 4654);
    EXPECT_EQ(failed, (std::vector<std::string>{"Profile", "Outcome"}));
    GameDataManager2::GetData<Profile>()->diamond.val = 4700;
    GameDataManager2::SaveData<Profile>(false);
    EXPECT_EQ(failed.size(), 3u);
    // One line comes from the start's write-back and one from the explicit save; the failure for
    // Outcome names another key and is not counted.
    EXPECT_EQ(log.Count("key \"Profile\" is held for this run only", false), 2) << log.Joined();
    // A save that reaches its store calls nothing.
    ScopedPreferenceStore useFile(*store_);
    GameDataManager2::SaveData<Profile>(false);
    EXPECT_EQ(failed.size(), 3u);
}

// Runs `check` in a child process that the permission bits bind: as the user nobody when the tests run
// as root (whom they do not stop). The child's answer: empty when the check held, else what went wrong.
std::string AsUnprivilegedChild(const std::function<std::string()>& check) {
    int answer[2];
    if (pipe(answer) != 0)
        return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(answer[0]);
        std::string text;
        // The group is given up first: once the user is no longer root, the process may not change
        // its group.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) {
            text = "cannot become the user nobody";
        } else {
            text = check();
        }
        (void)!write(answer[1], text.data(), text.size());
        // Leaves without running exit handlers or destructors, which would act on the test
        // runner's state copied by fork.
        _exit(0);
    }
    // The parent must close its own write end, or the read loop below would never see the end of
    // the pipe and would hang.
    close(answer[1]);
    std::string text;
    char buffer[256];
    ssize_t n;
    // Reads to the end before waiting, so a child with an answer larger than the pipe's buffer is
    // not stuck in write while the parent waits for it.
    while ((n = read(answer[0], buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(n));
    close(answer[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // A crash in the check ends the child by a signal; without this test its empty answer would
    // look like success.
    if (!WIFEXITED(status))
        return "the child died: " + text;
    return text;
}

// Reads in binary mode so the comparison covers the exact bytes; a file that cannot be opened
// gives an empty string.
std::string ReadBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SaveStoreOnDisk, AStoreThatCannotBeWrittenIsReadAndEverySaveFailsAloud) {
    struct Case {
        const char* name;
        bool folderReadOnly;
        bool logOfAKilledWriter;  // the last save only in the log, its index gone
    };
    // clang-format off
    const Case cases[] = {
        {"a read-only file",                            false, false},
        {"a read-only folder",                          true,  false},
        {"a read-only folder, the log of a killed run", true,  true},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        TempFolder scratch;
        const auto file = dir / "prefs.sqlite3";
        const std::string saved = "{\"diamond\":{\"val\":4654}}";
        if (c.logOfAKilledWriter) {
            const pid_t writer = fork();
            ASSERT_GE(writer, 0);
            if (writer == 0) {
                auto store = PreferenceStore::OpenFile(file);
                store->SetString("Profile", "{\"diamond\":{\"val\":1}}");
                store->SetString("Profile", saved);
                _exit(0);  // no close: the last save stays in the log
            }
            int status = 0;
            waitpid(writer, &status, 0);
            // With the index gone, a reader has to rebuild it from the log, which it cannot do
            // inside a folder it may not write to.
            std::filesystem::remove(file.string() + "-shm");
            ASSERT_GT(std::filesystem::file_size(file.string() + "-wal"), 0u);
        } else {
            PreferenceStore::OpenFile(file)->SetString("Profile", saved);
        }
        // Only one obstacle is set up per case: files stay writable (0666) when the folder is
        // locked, and the folder stays open (0777) when the files are read-only.
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
            chmod(entry.path().c_str(), c.folderReadOnly ? 0666 : 0444);
        chmod(dir.Path().c_str(), c.folderReadOnly ? 0555 : 0777);
        // The child may run as another user and still has to create its temporary files here.
        chmod(scratch.Path().c_str(), 0777);
        const std::string before = ReadBytes(file);

        const std::string answer = AsUnprivilegedChild([&]() -> std::string {
            setenv("TMPDIR", scratch.Path().c_str(), 1);
            LogCapture log;
            std::unique_ptr<PreferenceStore> store;
            try {
                store = PreferenceStore::OpenFile(file);
            } catch (const std::exception& e) {
                return std::string("not opened: ") + e.what();
            }
            if (!store->IsReadOnly())
                return "not opened read-only";
            ScopedPreferenceStore use(*store);
            GameDataManager2::ResetForTesting();
            int failures = 0;
            GameDataManager2::SetSaveFailedAction([&](const std::string&) { ++failures; });
            GameDataManager2::PreInit(std::make_shared<Profile>(), std::make_shared<Outcome>());
            auto p = GameDataManager2::GetData<Profile>();
            if (p->diamond.val != 4654)
                return "the game does not run on the stored record: " + std::to_string(p->diamond.val);
            p->diamond.val = 4700;
            GameDataManager2::SaveData<Profile>(false);
            // Three failures are due: Profile and Outcome in the write-back of PreInit, then
            // Profile in the explicit save. Only two of them name Profile, hence the 2 below.
            if (failures != 3)
                return "failed saves reported: " + std::to_string(failures);
            if (log.Count("write of key \"Profile\" failed", false) != 2)
                return "no error line for each failed save: " + log.Joined();
            if (store->GetString("Profile") != saved)
                return "the store changed";
            GameDataManager2::ResetForTesting();
            // Closing the store comes before the look into the scratch folder, since its private
            // copy is expected to last as long as the store is open.
            store.reset();
            if (!std::filesystem::is_empty(scratch.Path()))
                return "the private copy was left behind";
            return {};
        });
        EXPECT_EQ(answer, "");
        // Compared as a bool so that a mismatch does not print the raw database bytes.
        EXPECT_TRUE(ReadBytes(file) == before) << "the store's file changed";
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
            EXPECT_EQ(entry.path().filename().string().find("unreadable"), std::string::npos);
        // Gives the owner write access again, without which an ordinary user could not delete the
        // folder's entries.
        chmod(dir.Path().c_str(), 0755);
    }
}

}  // namespace
