#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/MainThreadQueue.h"
#include "platform/notifications/ILocalNotifications.h"

namespace Platform {

// The notifications of the tests: in memory, due times from the wall clock, every call recorded
// ("SetBadge(0)", "RemoveAllDelivered", "CancelAllScheduled", "Schedule(id)", "RequestPermission(7)").
// Answers come after 2 frames; the permission can be refused and the next schedules made to fail.
class FakeLocalNotifications final : public ILocalNotifications {
public:
    void SetPermissionAnswer(bool granted, std::optional<std::string> error = std::nullopt);
    // The next Schedule fails with that error (queued).
    void FailNextSchedule(std::string error) { scheduleFailures_.push_back(std::move(error)); }
    const std::vector<std::string>& Calls() const { return calls_; }
    std::string CallLog() const;
    void ClearCalls() { calls_.clear(); }

    void RequestPermission(unsigned options, const std::string& explanation,
                           NotificationAnswer onAnswer) override;
    void SetBadge(int count) override;
    int Badge() const override { return badge_; }
    void RemoveAllDelivered() override;
    void CancelAllScheduled() override;
    void Schedule(const NotificationRequest& request, NotificationAnswer onAnswer) override;
    std::vector<PendingNotification> Scheduled() const override { return scheduled_; }
    std::vector<PendingNotification> Delivered() const override { return delivered_; }

    // Delivers every scheduled notification (as if their times had come).
    void DeliverAll();

private:
    bool granted_ = true;
    std::optional<std::string> permissionError_;
    std::deque<std::string> scheduleFailures_;
    std::vector<std::string> calls_;
    int badge_ = 0;
    std::vector<PendingNotification> scheduled_;
    std::vector<PendingNotification> delivered_;
    AnswerPoster answers_;
};

// Counts the review prompts.
class FakeStoreReview final : public IStoreReview {
public:
    void RequestReview() override { ++count_; }
    int Count() const { return count_; }

private:
    int count_ = 0;
};

}  // namespace Platform
