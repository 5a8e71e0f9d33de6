/*
 * Holds the scheduling step shared by the in-memory and the file-backed notifications, so that
 * both replace by id alike.
 */
#include "platform/notifications/ILocalNotifications.h"

#include <algorithm>

#include "base/WallClock.h"

namespace Platform {

void AddToScheduled(std::vector<PendingNotification>& scheduled, const NotificationRequest& request) {
    scheduled.erase(std::remove_if(scheduled.begin(), scheduled.end(),
                                   [&](const PendingNotification& n) { return n.request.id == request.id; }),
                    scheduled.end());
    // Must stay at the end: LocalNotifications takes an unsaved request out with pop_back.
    scheduled.push_back({request, DEZoveDaz::Util::WallClock::LocalNow().AddSeconds(
                                      static_cast<double>(request.fireAfterSeconds))});
}

}  // namespace Platform
