// The reminders, the review prompt and the analytics events over the scripted services.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/harness/Harness.h"
#include "engine/prefs/PreferenceStore.h"
#include "platform/analytics/LocalAnalytics.h"
#include "platform/notifications/FakeLocalNotifications.h"
#include "services/notifications/AnalyticsUtil.h"
#include "services/notifications/NotificationManager.h"
#include "support/LogCapture.h"

namespace {

using ZIDer::Notification::NotificationInfo;
using ZIDer::Notification::NotificationManager;

// The fakes are declared before the scopes that install them, so on teardown the scopes go first
// and no installed service outlives its object. The manager is one instance for the whole process,
// so it is reset before and after each test; both resets run while the fakes are still installed.
struct NotificationManagerTest : ::testing::Test {
    Platform::FakeLocalNotifications notifications;
    Platform::FakeStoreReview review;
    Platform::FakeAnalytics analytics;
    Platform::ScopedService<Platform::ILocalNotifications> useNotifications{notifications};
    Platform::ScopedService<Platform::IStoreReview> useReview{review};
    Platform::ScopedService<Platform::IAnalytics> useAnalytics{analytics};
    std::unique_ptr<Runtime::PreferenceStore> prefs = Runtime::PreferenceStore::OpenInMemory();
    Runtime::ScopedPreferenceStore usePrefs{*prefs};
    Runtime::Harness h;
    ZanpoTest::LogCapture log;

    NotificationManagerTest() { NotificationManager::ResetForTesting(); }
    ~NotificationManagerTest() override { NotificationManager::ResetForTesting(); }

    // Runs the set-up, lets three frames pass for its answers and then empties the call log, so a
    // test sees just the calls it causes itself.
    NotificationManager& Started(bool enabled = true) {
        NotificationInfo info = NotificationManager::StartupInfo();
        info.isEnable = enabled;
        NotificationManager& m = NotificationManager::Instance();
        m.PreInit(info);
        h.Step(3);
        notifications.ClearCalls();
        return m;
    }
    // Joins id and delay, as in "Zanpo2-noti-0@172800", so one comparison checks the order, the
    // ids and the times together.
    std::vector<std::string> ScheduledIds() const {
        std::vector<std::string> ids;
        for (const auto& n : notifications.Scheduled()) {
            ids.push_back(n.request.id + "@" + std::to_string(n.request.fireAfterSeconds));
        }
        return ids;
    }
};

TEST_F(NotificationManagerTest, PreInitAsksPermissionAndClearsOncePerProcess) {
    NotificationManager& m = NotificationManager::Instance();
    m.PreInit(NotificationManager::StartupInfo());
    // The second call must add nothing to the log, which holds one set of set-up calls.
    m.PreInit(NotificationManager::StartupInfo());
    EXPECT_EQ(notifications.CallLog(),
              "RequestPermission(7) SetBadge(0) RemoveAllDelivered CancelAllScheduled");
}

TEST_F(NotificationManagerTest, EachPauseSchedulesTheFourRemindersAfreshAndAResumeClearsThem) {
    NotificationManager& m = Started();
    m.OnApplicationPause(true);
    // Pausing twice must still leave four reminders and not eight, because a pause cancels the
    // earlier ones before it schedules.
    m.OnApplicationPause(true);
    // The delays are 2, 5, 10 and 15 days in seconds: 2 * 86400 = 172800.
    const std::vector<std::string> four = {"Zanpo2-noti-0@172800", "Zanpo2-noti-1@432000",
                                           "Zanpo2-noti-2@864000", "Zanpo2-noti-3@1296000"};
    EXPECT_EQ(ScheduledIds(), four);
    const Platform::NotificationRequest first = notifications.Scheduled().front().request;
    EXPECT_EQ(first.title, "뉴잔포벨크");
    EXPECT_EQ(first.body, "띵동~ 임대료 받을 시간입니다! 임대료 받고 잔포 한판!");
    EXPECT_EQ(first.largeIcon, "AppIcon");
    EXPECT_EQ(first.badge, 1);
    EXPECT_FALSE(first.repeats);
    // The success lines are written when the scheduling is answered, some frames later. Two pauses
    // give two lines for the last reminder.
    h.Step(3);
    EXPECT_EQ(log.Count("ScheduleNoti Success: Zanpo2-noti-3"), 2);

    m.OnApplicationPause(false);
    EXPECT_TRUE(notifications.Scheduled().empty());
    // Quitting schedules the same four without a pause before it.
    m.OnApplicationQuit();
    EXPECT_EQ(ScheduledIds(), four);
}

TEST_F(NotificationManagerTest, NothingIsScheduledBeforeTheSetUpOrWhenDisabled) {
    // Before PreInit neither call may reach the notification service, so the log stays empty.
    NotificationManager::Instance().OnApplicationPause(true);
    NotificationManager::Instance().OnApplicationQuit();
    EXPECT_EQ(notifications.CallLog(), "");

    NotificationManager& m = Started(/*enabled=*/false);
    m.OnApplicationPause(true);
    // Disabling stops the scheduling but not the clearing, so reminders from an earlier time do
    // not stay behind.
    EXPECT_EQ(notifications.CallLog(), "SetBadge(0) RemoveAllDelivered CancelAllScheduled");
    EXPECT_TRUE(notifications.Scheduled().empty());
}

TEST_F(NotificationManagerTest, AFailedScheduleIsAnErrorLine) {
    NotificationManager& m = Started();
    // The failure hits the next request, which is the first of the four, so the error line names
    // reminder 0 and carries the service's reason.
    notifications.FailNextSchedule("no room");
    m.OnApplicationPause(true);
    h.Step(3);
    EXPECT_EQ(log.Count("ScheduleNoti failed: Zanpo2-noti-0, no room"), 1);
}

TEST_F(NotificationManagerTest, TheReviewPromptOpensOncePerInstallation) {
    EXPECT_FALSE(NotificationManager::Instance().ShowRateApp());  // before the set-up
    NotificationManager& m = Started();
    // The refused call above did not use up the single prompt, so this first one after the set-up
    // still opens it.
    EXPECT_TRUE(m.ShowRateApp());
    EXPECT_FALSE(m.ShowRateApp());
    EXPECT_EQ(review.Count(), 1);
    EXPECT_EQ(prefs->GetInt("ReviewOnce"), 1);
    // The reset drops what the manager holds in memory while the preference store stays, so it is
    // the saved ReviewOnce flag that refuses the prompt below.
    NotificationManager::ResetForTesting();  // a later process of the same installation
    EXPECT_FALSE(Started().ShowRateApp());
    EXPECT_EQ(review.Count(), 1);
}

TEST(AnalyticsUtil, TheThreeEventsCarryTheirValues) {
    Platform::FakeAnalytics analytics;
    Platform::ScopedService<Platform::IAnalytics> use(analytics);
    Zanpo::Util::AnalyticsUtil::SendBuildingCount(2);
    // The money is sent in units of 만 (10000): group 2 counts 12 * 10000 and group 1 adds 3000,
    // which makes 123000.
    Zanpo::Util::AnalyticsUtil::SendUserMoney(Data::Money({1, 2}, {3000, 12}));  // 12억 3000만
    Zanpo::Util::AnalyticsUtil::SendMatchCount(41);
    EXPECT_EQ(analytics.Lines(),
              (std::vector<std::string>{"BuildingProgress(BuildingCount=2)", "UserMoney(UserMoney=123000)",
                                        "MatchCount(MatchCount=41)"}));
}

}  // namespace
