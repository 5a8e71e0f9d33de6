// The cloud store's stand-ins: the local one is a folder shared by the processes of the machine (each
// plays another device), the fake keeps texts in memory. Synchronising answers a few frames later.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/harness/Harness.h"
#include "platform/cloud/FakeCloudStore.h"
#include "platform/cloud/LocalCloudStore.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using namespace Platform;

// What the events of one store said.
struct Events {
    // One line for each event in order of arrival, such as "user Available <id>" or "changed 1
    // UserData". An empty user id leaves two spaces before the error in brackets, and the expected
    // texts below rely on that.
    std::vector<std::string> lines;
    // Both handlers hold this object's address and are not removed again, so it must stay in place
    // for as long as the store may raise events.
    void Watch(ICloudKeyValueStore& store) {
        store.UserChanged().Add([this](const CloudUser& u, const std::optional<std::string>& error) {
            lines.push_back(std::string("user ") + CloudAccountStatusName(u.accountStatus) + " " + u.userId +
                            (error ? " (" + *error + ")" : ""));
        });
        // The reason is written as its number and each changed key follows after a space, so a
        // test can compare the whole change as one text.
        store.SavedDataChanged().Add([this](const CloudDataChange& c) {
            std::string keys;
            for (const auto& k : c.changedKeys) {
                keys += " " + k;
            }
            lines.push_back("changed " + std::to_string(static_cast<int>(c.reason)) + keys);
        });
    }
};

struct LocalCloudTest : ::testing::Test {
    Runtime::Harness h;
    ZanpoTest::TempFolder folder;
    ZanpoTest::LogCapture log;
    // The options hand this out through a callback that reads it anew, so a test switches the
    // account by assigning here, with no need for a new store.
    std::string user = "local-0123456789abcdef";

    // Stores built from these options share one folder and one account, which is what lets two of
    // them act as two devices.
    LocalCloudStore::Options Options() {
        return {folder / "cloud", [this] { return user; }, 2};
    }
    // The line count is taken before the call to prove that no event fires inside Synchronize. The
    // three frames stepped afterwards give the answer time to arrive, so callers can look at the
    // events at once.
    void Sync(ICloudKeyValueStore& store, Events& events) {
        const std::size_t before = events.lines.size();
        store.Synchronize();
        EXPECT_EQ(events.lines.size(), before) << "answered inside the call";
        h.Step(3);
    }
};

TEST_F(LocalCloudTest, TextsAreKeptPerAccountAndAnotherDevicesWriteIsReported) {
    LocalCloudStore phone(Options());
    LocalCloudStore tablet(Options());
    Events phoneEvents;
    Events tabletEvents;
    phoneEvents.Watch(phone);
    tabletEvents.Watch(tablet);
    Sync(phone, phoneEvents);
    // The cloud is still empty here, so the first synchronisation reports the user and no change.
    EXPECT_EQ(phoneEvents.lines, std::vector<std::string>{"user Available local-0123456789abcdef"});
    ASSERT_TRUE(phone.SetString("UserData", "{\"gameMoney\":1}"));
    EXPECT_EQ(phone.GetString("UserData"), "{\"gameMoney\":1}");

    Sync(tablet, tabletEvents);
    // The change comes after the user event, so it is the last line. Reason 1 marks texts found by
    // a store's first synchronisation, while reason 0 below marks a write by another device after
    // that.
    EXPECT_EQ(tabletEvents.lines.back(), "changed 1 UserData") << "the first sync finds the saved text";
    ASSERT_TRUE(tablet.SetString("UserData", "{\"gameMoney\":2}"));
    Sync(phone, phoneEvents);
    EXPECT_EQ(phoneEvents.lines.back(), "changed 0 UserData");
    EXPECT_EQ(phone.GetString("UserData"), "{\"gameMoney\":2}");
    // A synchronisation reports the user each time, so one more line than before means that the
    // tablet's write is not reported twice.
    const std::size_t seen = phoneEvents.lines.size();
    Sync(phone, phoneEvents);
    EXPECT_EQ(phoneEvents.lines.size(), seen + 1) << "only the user event: nothing changed";

    user = "local-fedcba9876543210";
    // The switch shows at once in GetString, before any synchronisation.
    EXPECT_EQ(phone.GetString("UserData"), std::nullopt) << "another account has its own texts";
    Sync(phone, phoneEvents);
    // The user event being last shows that no change was reported for the new account, which has
    // no texts yet.
    EXPECT_EQ(phoneEvents.lines.back(), "user Available local-fedcba9876543210");
    EXPECT_EQ(log.CountLevel(DEZoveDaz::Util::LogLevel::Error), 0) << log.Joined();
}

TEST_F(LocalCloudTest, NoAccountHostileKeysAndOversizedTextsKeepNothing) {
    LocalCloudStore store(Options());
    Events events;
    events.Watch(store);
    // An empty user id is how the callback says that nobody is signed in.
    user.clear();
    Sync(store, events);
    EXPECT_EQ(events.lines, std::vector<std::string>{"user NoAccount  (no signed-in account)"});
    EXPECT_FALSE(store.SetString("UserData", "x"));
    EXPECT_EQ(store.GetString("UserData"), std::nullopt);
    // The refused write logs this line once, and the read after it does not repeat it.
    EXPECT_EQ(log.Count("Cloud store: no signed-in account; \"UserData\" is not kept"), 1) << log.Joined();

    user = "../../escape";
    EXPECT_FALSE(store.SetString("", "x"));
    // One byte over the limit is the shortest text that has to be refused for its size.
    EXPECT_FALSE(store.SetString("big", std::string(LocalCloudStore::kMaxValueBytes + 1, 'x')));
    ASSERT_TRUE(store.SetString("../../../etc/x", "stays inside"));
    // The account id and the key both hold path separators. Each must become a single path
    // component, so the file lies exactly two levels below the cloud folder: account folder, then
    // file.
    const fs::path kept = store.FileOf(user, "../../../etc/x");
    EXPECT_EQ(kept.parent_path().parent_path(), folder / "cloud") << kept;
    // In the file name a dot becomes %2E and a slash %2F, so "../" turns into "%2E%2E%2F" and can
    // no longer climb a folder.
    EXPECT_EQ(kept.filename(), "%2E%2E%2F%2E%2E%2F%2E%2E%2Fetc%2Fx.txt") << kept;
    EXPECT_EQ(store.GetString("../../../etc/x"), "stays inside");

    // Writing the file directly goes around the limit in SetString, so that the limit on the
    // reading side is tested by itself.
    std::ofstream(store.FileOf(user, "huge"), std::ios::binary)
        << std::string(LocalCloudStore::kMaxValueBytes + 1, 'h');
    EXPECT_EQ(store.GetString("huge"), std::nullopt);
    EXPECT_EQ(log.Count("is larger than 1048576 bytes", false), 1) << log.Joined();
}

TEST(FakeCloudStoreTest, SynchronisingReportsTheAccountAndTheOtherDevicesWrites) {
    Runtime::Harness h;
    FakeCloudStore store;
    Events events;
    events.Watch(store);
    store.WriteFromOtherDevice("UserData", "{\"a\":1}");
    // Each Synchronize takes the next script in order: the first answers after three frames with
    // the default user, the second reports a restricted account after two, and the third stays
    // silent.
    store.ScriptSync({std::nullopt, std::nullopt, 3, false});
    store.ScriptSync(
        {CloudUser{CloudAccountStatus::Restricted, ""}, std::string("parental controls"), 2, false});
    store.ScriptSync({std::nullopt, std::nullopt, 2, true});
    store.Synchronize();
    h.Step(3);
    // The write made by the other device before the first synchronisation is reported with it,
    // after the user event.
    EXPECT_EQ(events.lines,
              (std::vector<std::string>{"user Available fake-cloud-user", "changed 1 UserData"}));
    EXPECT_EQ(store.GetString("UserData"), "{\"a\":1}");
    EXPECT_TRUE(store.SetString("UserData", "{\"a\":2}"));
    store.Synchronize();
    h.Step(2);
    EXPECT_EQ(events.lines.back(), "user Restricted  (parental controls)");
    EXPECT_EQ(store.GetString("UserData"), std::nullopt) << "no account, no texts";
    EXPECT_FALSE(store.SetString("UserData", "{\"a\":3}"));
    store.Synchronize();  // silent
    h.Step(5);
    // Two lines came from the first synchronisation, one from the second and none from the silent
    // third, although that one still counts as a call below.
    EXPECT_EQ(events.lines.size(), 3u);
    EXPECT_EQ(store.SynchronizeCalls(), 3);
    // Only the accepted SetString is listed. The other device's write and the one refused under
    // the restricted account are not.
    EXPECT_EQ(store.Writes(), (std::vector<std::pair<std::string, std::string>>{{"UserData", "{\"a\":2}"}}));
}

}  // namespace
