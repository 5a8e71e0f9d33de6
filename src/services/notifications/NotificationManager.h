#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/notifications/ILocalNotifications.h"

namespace ZIDer::Notification {

// What the reminders say and when they come.
struct NotificationInfo {
    bool isEnable = false;
    std::vector<int> intervalDays;  // one reminder per entry, due that many days after the app was left
    std::string appName;            // the title
    std::string pushMessage;        // the body
    std::string soundName;          // not used by the scheduling
    std::string appIconFileName;    // the Android large icon
};

// The local reminder notifications: scheduled each time the app is paused or quits, cleared when it
// comes back; and the store-review prompt, shown at most once per installation (the preference
// "ReviewOnce"). Main thread only. The app's pause and quit notices reach OnApplicationPause and
// OnApplicationQuit (through NotificationNotices, which the program makes at its set-up).
class NotificationManager {
public:
    static constexpr const char* kReviewOnceKey = "ReviewOnce";
    static constexpr const char* kIdFormat = "Zanpo2-noti-";

    // The process-wide manager.
    static NotificationManager& Instance();
    // A new process-wide manager (tests).
    static void ResetForTesting();

    // The reminders the start-up passes: enabled, 2, 5, 10 and 15 days, the game's title and text.
    static NotificationInfo StartupInfo();

    // Once per process: keeps the record, asks for permission (badge, sound, alert), badge 0, removes
    // the delivered notifications and cancels the scheduled ones.
    void PreInit(NotificationInfo notificationInfo);
    bool IsInit() const { return _isInit; }

    void OnApplicationPause(bool paused);
    void OnApplicationQuit();

    // Clears everything, then schedules one reminder per interval (none when disabled).
    void ClearAndSetLocalNotifications();
    Platform::NotificationRequest CreateNotification(const std::string& notiId,
                                                     std::int64_t fireAfterSec) const;

    // Opens the store-review prompt once per installation: true when it opened now.
    bool ShowRateApp();

private:
    void Clear();

    NotificationInfo _notificationInfo;
    bool _isInit = false;
};

}  // namespace ZIDer::Notification
