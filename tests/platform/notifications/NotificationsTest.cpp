// The local notifications of the desktop (a JSON file with due times), the fake of the tests and the
// store-review stand-ins: answers a few frames later, what is kept across processes, and files or
// requests that cannot be used.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "base/WallClock.h"
#include "engine/harness/Harness.h"
#include "platform/notifications/FakeLocalNotifications.h"
#include "platform/notifications/LocalNotifications.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using DEZoveDaz::Util::DateTime;
using namespace Platform;

// Holds what one callback reported. Both fields stay empty until it runs, which lets a test tell
// "no answer yet" from "answered false".
struct Answer {
    std::optional<bool> ok;
    std::optional<std::string> error;
    // The returned function writes through `this`, so the Answer has to stay alive and in place
    // until the callback has run.
    NotificationAnswer Callback() {
        return [this](bool good, const std::optional<std::string>& why) {
            ok = good;
            error = why;
        };
    }
};

// Only the id and the delay vary between reminders; the other values are fixed. The delay counts
// from the moment of scheduling on the test's clock, so 86400 means the same time tomorrow.
NotificationRequest Reminder(const std::string& id, std::int64_t seconds) {
    return NotificationRequest{id, "뉴잔포벨크", "띵동~ 임대료 받을 시간입니다!", "AppIcon", seconds, false,
                               1};
}

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Counts direct entries only. The tests use it to see how many files lie in the temporary folder.
int Entries(const fs::path& folder) {
    int n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder)) {
        ++n;
    }
    return n;
}

// Time stands still at noon on 1 January 2024 unless a test moves the clock, so due times can be
// compared exactly. `scoped` is built from `clock` and therefore has to be declared after it.
struct LocalNotificationsTest : ::testing::Test {
    Runtime::Harness h;
    ZanpoTest::TempFolder folder;
    ZanpoTest::LogCapture log;
    DEZoveDaz::Util::ManualWallClock clock{DateTime(2024, 1, 1, 12, 0, 0)};
    DEZoveDaz::Util::ScopedWallClock scoped{clock};
    fs::path file = folder / "notifications.json";

    // Builds a new service over the same file. A second call stands for a restarted process, which
    // knows only what the first one wrote.
    LocalNotifications Make() { return LocalNotifications({file, 2}); }
    // Schedules and steps until the answer came; whether it is the one expected is the caller's.
    Answer Schedule(ILocalNotifications& n, const NotificationRequest& request) {
        // The callback points at this local, so the helper steps the frames itself and returns
        // once the answer is in. It uses EXPECT because gtest's ASSERT macros need a function that
        // returns void.
        Answer a;
        n.Schedule(request, a.Callback());
        EXPECT_FALSE(a.ok) << "answered inside the call";
        EXPECT_TRUE(h.StepUntil([&] { return a.ok.has_value(); }, 10));
        return a;
    }
};

// Walks through a reminder's whole life: permission, scheduling, replacing, a restart, delivery
// and clearing. Each stage after the restart relies on what the file kept.
TEST_F(LocalNotificationsTest, RemindersAreKeptWithTheirDueTimesAndDeliveredWhenTheyAreDue) {
    {
        // The inner scope destroys the first service, so the next one can take its state only from
        // the file.
        LocalNotifications n = Make();
        Answer permission;
        n.RequestPermission(NotifyBadge | NotifySound | NotifyAlert, "reminders", permission.Callback());
        ASSERT_TRUE(h.StepUntil([&] { return permission.ok.has_value(); }, 10));
        EXPECT_TRUE(*permission.ok);
        n.SetBadge(3);
        EXPECT_TRUE(*Schedule(n, Reminder("Zanpo2-noti-0", 2 * 86400)).ok);
        EXPECT_TRUE(*Schedule(n, Reminder("Zanpo2-noti-1", 5 * 86400)).ok);
        // Replacing drops the old entry and appends the new one. That is why the list read below
        // starts with Zanpo2-noti-1 although Zanpo2-noti-0 was scheduled first.
        EXPECT_TRUE(*Schedule(n, Reminder("Zanpo2-noti-0", 3 * 86400)).ok) << "the same id replaces";
    }
    // Another process reads the same file.
    LocalNotifications n = Make();
    EXPECT_EQ(n.Badge(), 3);
    auto scheduled = n.Scheduled();
    // ASSERT ends the test here if the size is wrong, before the indexed reads below could go out
    // of bounds.
    ASSERT_EQ(scheduled.size(), 2u);
    EXPECT_EQ(scheduled[0].request.id, "Zanpo2-noti-1");
    // Noon on 1 January plus 5 * 86400 seconds is noon on 6 January. The replaced reminder moved
    // from 2 days to 3, so it falls on 4 January instead of 3 January.
    EXPECT_EQ(scheduled[0].due, DateTime(2024, 1, 6, 12, 0, 0));
    EXPECT_EQ(scheduled[1].request.id, "Zanpo2-noti-0");
    EXPECT_EQ(scheduled[1].due, DateTime(2024, 1, 4, 12, 0, 0));
    EXPECT_EQ(scheduled[1].request.body, "띵동~ 임대료 받을 시간입니다!");
    // Checks the raw text too, which pins the spelling of the due time in the file and not just
    // that the service can read back its own output.
    EXPECT_NE(Read(file).find("\"due\": \"2024-01-04 12:00:00\""), std::string::npos) << Read(file);

    // One second past the due time of Zanpo2-noti-0 and two days before the other. No frame is
    // stepped before the question, so the split into delivered and scheduled has to follow the
    // clock alone.
    clock.Set(DateTime(2024, 1, 4, 12, 0, 1));
    ASSERT_EQ(n.Delivered().size(), 1u);
    EXPECT_EQ(n.Delivered()[0].request.id, "Zanpo2-noti-0");
    EXPECT_EQ(n.Scheduled().size(), 1u);
    n.CancelAllScheduled();
    n.RemoveAllDelivered();
    n.SetBadge(0);
    // Each check asks a new service, which shows that the clearing reached the file and not only
    // the memory of `n`.
    EXPECT_TRUE(Make().Scheduled().empty());
    EXPECT_TRUE(Make().Delivered().empty());
    EXPECT_EQ(Make().Badge(), 0);
    EXPECT_EQ(log.CountLevel(DEZoveDaz::Util::LogLevel::Error), 0) << log.Joined();
}

// A refused request still answers through its callback some frames later, like an accepted one;
// the Schedule helper checks that for each case. Zero is the edge: the delay has to be above it.
TEST_F(LocalNotificationsTest, ARequestWithoutAnIdOrATimeFailsAndKeepsNothing) {
    LocalNotifications n = Make();
    const struct {
        NotificationRequest request;
        std::string error;
    } cases[] = {
        {Reminder("", 60), "needs an id"},
        {Reminder("Zanpo2-noti-0", 0), "more than 0 seconds"},
        {Reminder("Zanpo2-noti-0", -5), "more than 0 seconds"},
    };
    for (const auto& c : cases) {
        const Answer a = Schedule(n, c.request);
        EXPECT_FALSE(*a.ok) << c.error;
        EXPECT_NE(a.error.value_or("").find(c.error), std::string::npos) << a.error.value_or("none");
    }
    EXPECT_TRUE(n.Scheduled().empty());
}

TEST_F(LocalNotificationsTest, AnUnreadableFileOrANumberOutOfRangeIsKeptAsideUnderANameOfItsOwn) {
    {
        // Lets the service write a valid file first. The cases then spoil one value each, so
        // nothing else in the file can be the reason for its refusal.
        LocalNotifications n = Make();
        ASSERT_TRUE(*Schedule(n, Reminder("Zanpo2-noti-0", 60)).ok);
    }
    const std::string good = Read(file);
    // Edits a copy of the good text at the first match. The check names the missing spelling if
    // the file's format changes, since std::string::replace throws when given npos.
    auto replace = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return text.replace(at, from.size(), to);
    };
    // The numbers are chosen to look harmless after a careless conversion: 4294967296 is 2^32,
    // whose low 32 bits are 0, and 18446744073709551615 is 2^64 - 1, which fits an unsigned 64-bit
    // integer but not a signed one.
    const std::string cases[] = {
        "not json",
        replace("\"badge\": 0", "\"badge\": 4294967296"),  // beyond an int: was cut to 0
        replace("\"badge\": 0", "\"badge\": -1"),
        replace("\"badge\": 0", "\"badge\": 2.5"),
        replace("\"badge\": 1", "\"badge\": 4294967297"),  // a notification's badge: was cut to 1
        replace("\"fireAfterSeconds\": 60", "\"fireAfterSeconds\": 0"),
        replace("\"fireAfterSeconds\": 60", "\"fireAfterSeconds\": 18446744073709551615"),
    };
    int n = 0;
    for (const std::string& text : cases) {
        // The temporary stream closes at the end of the statement, so the text is complete on disk
        // before the service opens it.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
        log.Clear();
        LocalNotifications broken = Make();
        EXPECT_EQ(broken.Badge(), 0) << text;
        EXPECT_TRUE(broken.Scheduled().empty()) << text;
        EXPECT_EQ(log.Count("cannot be read; it was moved to", false), 1) << text << log.Joined();
        EXPECT_FALSE(fs::exists(file)) << "moved, nothing written yet";
        ++n;
        // The original is gone after each case, so the folder holds exactly one kept file per case
        // so far: 3 after the third. A reused name would overwrite an earlier one and leave the
        // count short.
        EXPECT_EQ(Entries(folder.Path()), n) << "each file kept aside under a name of its own";
    }
    // Directory order is unspecified and the new names are not assumed, so the search compares
    // contents.
    bool found = false;
    for (const auto& e : fs::directory_iterator(folder.Path())) {
        found = found || Read(e.path()) == cases[1];
    }
    EXPECT_TRUE(found) << "the text kept aside is the file as it was";
}

// The name has 240 + 5 = 245 bytes. Linux file systems commonly allow 255, which leaves 10 for
// whatever a moved file's name would add.
TEST_F(LocalNotificationsTest, AnUnreadableFileThatCannotBeMovedIsNeverWrittenOver) {
    // A name so long that no longer name can stand beside it.
    file = folder / (std::string(240, 'n') + ".json");
    std::ofstream(file) << "not json";
    LocalNotifications n = Make();
    EXPECT_EQ(log.Count("cannot be read and stays where it is", false), 1) << log.Joined();
    EXPECT_EQ(log.Count("moved to", false), 0) << "moved is said only of a move that happened";
    // The request has to fail with the reason, because a reminder that cannot be stored would be
    // lost at the next start.
    const Answer a = Schedule(n, Reminder("Zanpo2-noti-0", 60));
    EXPECT_FALSE(*a.ok);
    EXPECT_NE(a.error.value_or("").find("is not written over"), std::string::npos)
        << a.error.value_or("none");
    // SetBadge takes no callback, so the unchanged file is the only evidence that nothing was
    // written.
    n.SetBadge(2);
    EXPECT_EQ(Read(file), "not json");
}

TEST(FakeLocalNotificationsTest, RecordsEveryCallAndAnswersAsScripted) {
    Runtime::Harness h;
    DEZoveDaz::Util::ManualWallClock clock(DateTime(2024, 1, 1, 12, 0, 0));
    DEZoveDaz::Util::ScopedWallClock scoped(clock);
    FakeLocalNotifications n;
    n.SetPermissionAnswer(false, std::string("refused by the player"));
    // Applies to one call only: the first Schedule below fails and the second succeeds.
    n.FailNextSchedule("the system is busy");
    Answer permission;
    Answer failed;
    Answer scheduled;
    n.RequestPermission(7, "", permission.Callback());
    n.SetBadge(0);
    n.Schedule(Reminder("Zanpo2-noti-0", 172800), failed.Callback());
    n.Schedule(Reminder("Zanpo2-noti-1", 432000), scheduled.Callback());
    h.Step(1);
    EXPECT_FALSE(permission.ok) << "answers come after 2 frames";
    // Makes three frames in total, past the two after which the fake answers.
    h.Step(2);
    // An empty optional does not equal false, so this proves both that an answer came and that it
    // was a refusal.
    EXPECT_EQ(permission.ok, false);
    EXPECT_EQ(permission.error, "refused by the player");
    EXPECT_EQ(failed.ok, false);
    EXPECT_EQ(failed.error, "the system is busy");
    EXPECT_EQ(scheduled.ok, true);
    ASSERT_EQ(n.Scheduled().size(), 1u);
    EXPECT_EQ(n.Scheduled()[0].due, DateTime(2024, 1, 6, 12, 0, 0));
    // Delivers what is scheduled without moving the clock, although the reminder is due only on 6
    // January.
    n.DeliverAll();
    EXPECT_EQ(n.Delivered().size(), 1u);
    n.RemoveAllDelivered();
    n.CancelAllScheduled();
    // The log keeps the order of the calls and includes the Schedule that failed. The scripting
    // calls, DeliverAll and the queries leave no entry.
    EXPECT_EQ(
        n.CallLog(),
        "RequestPermission(7) SetBadge(0) Schedule(Zanpo2-noti-0) Schedule(Zanpo2-noti-1) RemoveAllDelivered "
        "CancelAllScheduled");
}

// Three requests are made but only two log lines appear, so the fake counts without logging.
TEST(StoreReviewTest, TheLocalPromptIsALogLineAndBothCount) {
    ZanpoTest::LogCapture log;
    LocalStoreReview local;
    FakeStoreReview fake;
    local.RequestReview();
    local.RequestReview();
    fake.RequestReview();
    EXPECT_EQ(local.Count(), 2);
    EXPECT_EQ(log.Count("Store review prompt"), 2);
    EXPECT_EQ(fake.Count(), 1);
}

}  // namespace
