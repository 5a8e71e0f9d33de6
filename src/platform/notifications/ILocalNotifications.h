#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "platform/core/Service.h"

namespace Platform {

// What a notification may do, for the permission request.
enum NotificationPermission : unsigned { NotifyBadge = 1u, NotifySound = 2u, NotifyAlert = 4u };

// One local notification with a time-interval trigger: due `fireAfterSeconds` after it was scheduled.
struct NotificationRequest {
    std::string id;
    std::string title;
    std::string body;
    std::string largeIcon;  // the Android large icon's resource name
    std::int64_t fireAfterSeconds = 0;
    bool repeats = false;
    int badge = 0;
};

struct PendingNotification {
    NotificationRequest request;
    DEZoveDaz::Util::DateTime due;  // local wall-clock time
};

using NotificationAnswer = std::function<void(bool ok, const std::optional<std::string>& error)>;

// What scheduling does to a list of scheduled notifications: a scheduled one with the request's id is
// taken out, and the request goes at the end, due `fireAfterSeconds` from now (local wall-clock time).
void AddToScheduled(std::vector<PendingNotification>& scheduled, const NotificationRequest& request);

// The platform's local notifications. Requests with an answer get it on the main thread a few frames
// later; the others take effect at once.
class ILocalNotifications {
public:
    virtual ~ILocalNotifications() = default;

    // `options` is a set of NotificationPermission bits; `explanation` is shown before the platform's
    // own question where the platform has one.
    virtual void RequestPermission(unsigned options, const std::string& explanation,
                                   NotificationAnswer onAnswer) = 0;
    virtual void SetBadge(int count) = 0;
    virtual int Badge() const = 0;
    virtual void RemoveAllDelivered() = 0;
    virtual void CancelAllScheduled() = 0;
    // A request with the id of a scheduled one replaces it. Fails for a trigger of no time.
    virtual void Schedule(const NotificationRequest& request, NotificationAnswer onAnswer) = 0;

    virtual std::vector<PendingNotification> Scheduled() const = 0;
    virtual std::vector<PendingNotification> Delivered() const = 0;
};

// The platform's store-review prompt.
class IStoreReview {
public:
    virtual ~IStoreReview() = default;
    virtual void RequestReview() = 0;
};

template <>
std::unique_ptr<ILocalNotifications> MakeDefaultService<ILocalNotifications>();
template <>
std::unique_ptr<IStoreReview> MakeDefaultService<IStoreReview>();

}  // namespace Platform
