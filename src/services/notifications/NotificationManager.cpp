/*
 * Schedules reminders when the player leaves and withdraws them on return, and asks for a store
 * review once. PreInit must run first: until it has set _isInit, pause, quit and ShowRateApp do
 * nothing. Leaving leads to ClearAndSetLocalNotifications, which builds one request per interval
 * from the record PreInit kept; resuming leads to Clear alone.
 */
#include "services/notifications/NotificationManager.h"

#include <memory>
#include <utility>

#include "base/Log.h"
#include "engine/prefs/PreferenceStore.h"

namespace ZIDer::Notification {

using DEZoveDaz::Util::Log;
using Platform::ILocalNotifications;
using Platform::Service;

namespace {

// Made on first use. ResetForTesting replaces the object, so a reference taken from Instance()
// before it must not be used afterwards.
std::unique_ptr<NotificationManager>& Held() {
    static std::unique_ptr<NotificationManager> instance = std::make_unique<NotificationManager>();
    return instance;
}

ILocalNotifications& Notifications() {
    return Service<ILocalNotifications>::Current();
}

constexpr const char* kPermissionExplanation = "임대료를 받을 시간을 알려 드립니다.";

}  // namespace

NotificationManager& NotificationManager::Instance() {
    return *Held();
}

void NotificationManager::ResetForTesting() {
    Held() = std::make_unique<NotificationManager>();
}

NotificationInfo NotificationManager::StartupInfo() {
    NotificationInfo info;
    info.isEnable = true;
    info.appIconFileName = "AppIcon";
    info.soundName = "Notification.wav";
    info.appName = "뉴잔포벨크";
    info.pushMessage = "띵동~ 임대료 받을 시간입니다! 임대료 받고 잔포 한판!";
    info.intervalDays = {2, 5, 10, 15};
    return info;
}

void NotificationManager::PreInit(NotificationInfo notificationInfo) {
    // A second call changes nothing: the first record stays and permission is not asked for again.
    if (_isInit) {
        return;
    }
    _notificationInfo = std::move(notificationInfo);
    Notifications().RequestPermission(
        Platform::NotifyBadge | Platform::NotifySound | Platform::NotifyAlert, kPermissionExplanation,
        [](bool ok, const std::optional<std::string>& error) {
            // The answer is only logged; scheduling does not look at it.
            if (!ok) {
                Log::Info("Notifications: permission refused" + (error ? ": " + *error : std::string()));
            }
        });
    Clear();
    _isInit = true;
}

void NotificationManager::Clear() {
    ILocalNotifications& n = Notifications();
    n.SetBadge(0);
    n.RemoveAllDelivered();
    n.CancelAllScheduled();
}

void NotificationManager::OnApplicationPause(bool paused) {
    if (!_isInit) {
        return;
    }
    if (paused) {
        ClearAndSetLocalNotifications();
    } else {
        Clear();
    }
}

void NotificationManager::OnApplicationQuit() {
    if (_isInit) {
        ClearAndSetLocalNotifications();
    }
}

void NotificationManager::ClearAndSetLocalNotifications() {
    // Clearing comes before the enabled check, so a disabled record still cancels what was
    // scheduled. It also keeps a pause followed by a quit from leaving two sets of reminders.
    Clear();
    if (!_notificationInfo.isEnable) {
        return;
    }
    for (std::size_t i = 0; i < _notificationInfo.intervalDays.size(); ++i) {
        // The id comes from the position, not the days: the start-up's four intervals give
        // "Zanpo2-noti-0" to "Zanpo2-noti-3".
        const std::string id = kIdFormat + std::to_string(i);
        // Widened before multiplying: 15 days give 1,296,000 seconds, but a 32-bit product would
        // overflow from 24,856 days on.
        const std::int64_t seconds = static_cast<std::int64_t>(_notificationInfo.intervalDays[i]) * 86400;
        Notifications().Schedule(
            CreateNotification(id, seconds), [id](bool ok, const std::optional<std::string>& error) {
                if (ok) {
                    Log::Info("ScheduleNoti Success: " + id);
                } else {
                    Log::Error("ScheduleNoti failed: " + id + (error ? ", " + *error : ""));
                }
            });
    }
}

Platform::NotificationRequest NotificationManager::CreateNotification(const std::string& notiId,
                                                                      std::int64_t fireAfterSec) const {
    Platform::NotificationRequest request;
    request.id = notiId;
    request.title = _notificationInfo.appName;
    request.body = _notificationInfo.pushMessage;
    request.largeIcon = _notificationInfo.appIconFileName;
    request.fireAfterSeconds = fireAfterSec;
    // Each reminder fires once; the next time the app is left, a fresh set is scheduled.
    request.repeats = false;
    request.badge = 1;
    return request;
}

bool NotificationManager::ShowRateApp() {
    if (!_isInit) {
        return false;
    }
    Runtime::PreferenceStore& prefs = Runtime::Preferences::Store();
    if (prefs.GetInt(kReviewOnceKey, 0) == 1) {
        return false;
    }
    // The flag is stored before the prompt opens, and a failed write means no prompt. Otherwise
    // the next call would find no flag and could ask again.
    if (!prefs.SetInt(kReviewOnceKey, 1)) {
        Log::Error("Review prompt: \"ReviewOnce\" could not be kept; the prompt is not opened");
        return false;
    }
    Service<Platform::IStoreReview>::Current().RequestReview();
    return true;
}

}  // namespace ZIDer::Notification
