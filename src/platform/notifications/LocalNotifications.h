#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/MainThreadQueue.h"
#include "platform/notifications/ILocalNotifications.h"

namespace Platform {

// Local notifications of the desktop, written to a JSON file with their due times (the wall clock's
// local time), so a look at the file shows what the phone would show and when:
//     {"badge":0,"permission":true,
//      "scheduled":[{"id":"Zanpo2-noti-0","title":"...","body":"...","largeIcon":"AppIcon",
//                    "fireAfterSeconds":172800,"repeats":false,"badge":1,"due":"2024-01-03 12:00:00"}],
//      "delivered":[...]}
// A scheduled notification whose time has come counts as delivered. Every change is written at once,
// atomically. A file that cannot be read (not this JSON, or a number out of its range: a badge must be
// from 0 to INT_MAX, a trigger more than 0 seconds) is moved aside (LocalFiles::KeepAside) and a new one
// started; when it cannot be moved, nothing is written over it and every change fails with the reason.
class LocalNotifications final : public ILocalNotifications {
public:
    struct Options {
        std::filesystem::path file;
        int answerFrames = 2;
    };
    explicit LocalNotifications(Options options);

    void RequestPermission(unsigned options, const std::string& explanation,
                           NotificationAnswer onAnswer) override;
    void SetBadge(int count) override;
    int Badge() const override { return badge_; }
    void RemoveAllDelivered() override;
    void CancelAllScheduled() override;
    void Schedule(const NotificationRequest& request, NotificationAnswer onAnswer) override;
    std::vector<PendingNotification> Scheduled() const override;
    std::vector<PendingNotification> Delivered() const override;

private:
    void Load();
    // Moves what is due to the delivered list.
    void Deliver() const;
    bool Write(std::string& error) const;
    // Writes the file; a failure is logged.
    void Save() const;

    Options options_;
    int badge_ = 0;
    bool permission_ = false;
    bool keptInPlace_ = false;  // the unreadable file could not be moved aside
    mutable std::vector<PendingNotification> scheduled_;
    mutable std::vector<PendingNotification> delivered_;
    AnswerPoster answers_;
};

// The store-review prompt of the desktop: there is no store, so it writes "Store review prompt" to the
// log and counts.
class LocalStoreReview final : public IStoreReview {
public:
    void RequestReview() override;
    int Count() const { return count_; }

private:
    int count_ = 0;
};

}  // namespace Platform
