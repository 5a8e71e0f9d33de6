/*
 * Keeps the badge and the notification lists in memory. A call takes effect at once and only its
 * answer waits two frames. Passing time moves nothing: a scheduled notification stays until
 * DeliverAll, a cancel or a replacement.
 */
#include "platform/notifications/FakeLocalNotifications.h"

#include <utility>

namespace Platform {

void FakeLocalNotifications::SetPermissionAnswer(bool granted, std::optional<std::string> error) {
    granted_ = granted;
    permissionError_ = std::move(error);
}

// After SetBadge(0) and CancelAllScheduled the text is "SetBadge(0) CancelAllScheduled".
std::string FakeLocalNotifications::CallLog() const {
    std::string out;
    for (const std::string& c : calls_) {
        out += (out.empty() ? "" : " ") + c;
    }
    return out;
}

void FakeLocalNotifications::RequestPermission(unsigned options, const std::string& /*explanation*/,
                                               NotificationAnswer onAnswer) {
    calls_.push_back("RequestPermission(" + std::to_string(options) + ")");
    // The permission values are read when the answer runs, so a SetPermissionAnswer made within
    // the two frames still counts.
    answers_.AfterFrames(2, [this, onAnswer = std::move(onAnswer)] {
        if (onAnswer) {
            onAnswer(granted_, permissionError_);
        }
    });
}

void FakeLocalNotifications::SetBadge(int count) {
    calls_.push_back("SetBadge(" + std::to_string(count) + ")");
    badge_ = count;
}

void FakeLocalNotifications::RemoveAllDelivered() {
    calls_.push_back("RemoveAllDelivered");
    delivered_.clear();
}

void FakeLocalNotifications::CancelAllScheduled() {
    calls_.push_back("CancelAllScheduled");
    scheduled_.clear();
}

void FakeLocalNotifications::Schedule(const NotificationRequest& request, NotificationAnswer onAnswer) {
    calls_.push_back("Schedule(" + request.id + ")");
    std::optional<std::string> failure;
    // Each queued failure is used up by one Schedule, which then leaves the list untouched; with
    // the queue empty, scheduling succeeds.
    if (!scheduleFailures_.empty()) {
        failure = std::move(scheduleFailures_.front());
        scheduleFailures_.pop_front();
    } else {
        AddToScheduled(scheduled_, request);
    }
    answers_.CallAfterFrames(2, std::move(onAnswer), !failure.has_value(), failure);
}

void FakeLocalNotifications::DeliverAll() {
    delivered_.insert(delivered_.end(), scheduled_.begin(), scheduled_.end());
    scheduled_.clear();
}

}  // namespace Platform
