/*
 * Keeps the badge, the permission and the scheduled and delivered notifications in memory and
 * mirrors them in one JSON file. No timer runs: a notification becomes delivered when a later call
 * runs Deliver, which compares due times with the clock. Calls that change the badge or the lists
 * run it first, then make their change and write the whole file; the two list getters run it
 * without writing. The constructor loads the file, and one whose contents make no sense is moved
 * aside or, failing that, blocks all writing.
 */
#include "platform/notifications/LocalNotifications.h"

#include <algorithm>
#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

#include "base/Log.h"
#include "base/WallClock.h"
#include "platform/core/LocalFiles.h"
#include "platform/core/ServiceSettings.h"

namespace Platform {

using DEZoveDaz::Util::DateTime;
using DEZoveDaz::Util::Log;
using DEZoveDaz::Util::WallClock;
using json = nlohmann::json;

namespace {

// A whole number of the JSON value within [min, max]; nothing for any other value (a fraction, a text,
// a number out of the range, which is refused rather than cut to fit).
std::optional<std::int64_t> IntIn(const json& j, std::int64_t min, std::int64_t max) {
    // Tested first because is_number_integer also holds for unsigned values: 9223372036854775808
    // read as int64 would turn negative, but compared as unsigned it exceeds max and is refused.
    // max must not be negative, or its cast would become a huge limit.
    if (j.is_number_unsigned()) {
        const auto v = j.get<std::uint64_t>();
        if (v <= static_cast<std::uint64_t>(max) && static_cast<std::int64_t>(v) >= min) {
            return static_cast<std::int64_t>(v);
        }
        return std::nullopt;
    }
    if (j.is_number_integer()) {
        const auto v = j.get<std::int64_t>();
        if (v >= min && v <= max) {
            return v;
        }
    }
    return std::nullopt;
}

// Bounded by int so that the reads into int in FromJson and Load cannot cut a value.
constexpr std::int64_t kMaxBadge = std::numeric_limits<int>::max();

// FromJson needs each of these keys, so add or rename one in both places; files saved with the
// earlier keys then no longer load.
json ToJson(const PendingNotification& n) {
    const NotificationRequest& r = n.request;
    return json{{"id", r.id},
                {"title", r.title},
                {"body", r.body},
                {"largeIcon", r.largeIcon},
                {"fireAfterSeconds", r.fireAfterSeconds},
                {"repeats", r.repeats},
                {"badge", r.badge},
                {"due", n.due.ToString()}};
}

std::optional<PendingNotification> FromJson(const json& j) {
    if (!j.is_object()) {
        return std::nullopt;
    }
    PendingNotification n;
    // at() throws for a missing key and get for a wrong kind. Both end as no value, and Load then
    // refuses the whole file.
    try {
        n.request.id = j.at("id").get<std::string>();
        n.request.title = j.at("title").get<std::string>();
        n.request.body = j.at("body").get<std::string>();
        n.request.largeIcon = j.at("largeIcon").get<std::string>();
        const auto fireAfter = IntIn(j.at("fireAfterSeconds"), 1, std::numeric_limits<std::int64_t>::max());
        const auto badge = IntIn(j.at("badge"), 0, kMaxBadge);
        if (!fireAfter || !badge) {
            return std::nullopt;
        }
        n.request.fireAfterSeconds = *fireAfter;
        n.request.repeats = j.at("repeats").get<bool>();
        n.request.badge = static_cast<int>(*badge);
        const std::optional<DateTime> due = DateTime::ParseExact(j.at("due").get<std::string>());
        if (!due) {
            return std::nullopt;
        }
        n.due = *due;
    } catch (const json::exception&) {
        return std::nullopt;
    }
    return n;
}

}  // namespace

LocalNotifications::LocalNotifications(Options options) : options_(std::move(options)) {
    Load();
}

void LocalNotifications::Load() {
    std::string error;
    const std::optional<std::string> text = LocalFiles::ReadWhole(options_.file, error, 1u << 20);
    if (!text) {
        if (!error.empty()) {
            Log::Error("Notifications: " + error + "; starting without notifications");
        }
        return;
    }
    const json j = json::parse(*text, nullptr, false);
    // contains comes before each [] because a const JSON object must not be indexed by a key it
    // lacks. Text that is no JSON gives a discarded value, which is no object and fails here too.
    bool ok = j.is_object() && j.contains("badge") && IntIn(j["badge"], 0, kMaxBadge).has_value() &&
              j.contains("permission") && j["permission"].is_boolean() && j.contains("scheduled") &&
              j["scheduled"].is_array() && j.contains("delivered") && j["delivered"].is_array();
    // Read into local lists first: if the second of three entries is bad, none of them reaches the
    // members.
    std::vector<PendingNotification> scheduled;
    std::vector<PendingNotification> delivered;
    if (ok) {
        for (const auto& [list, into] :
             {std::pair{&j["scheduled"], &scheduled}, std::pair{&j["delivered"], &delivered}}) {
            for (const json& e : *list) {
                auto n = FromJson(e);
                if (!n) {
                    ok = false;
                    break;
                }
                into->push_back(std::move(*n));
            }
        }
    }
    if (!ok) {
        std::string why;
        if (const auto aside = LocalFiles::KeepAside(options_.file, why)) {
            Log::Error("Notifications: " + options_.file.string() + " cannot be read; it was moved to " +
                       aside->string() + " and a new one starts");
        } else {
            // Writing now would put a new file over the one that could not be read.
            keptInPlace_ = true;
            Log::Error("Notifications: " + options_.file.string() +
                       " cannot be read and stays where it is (" + why +
                       "); no notification is kept until it is moved");
        }
        return;
    }
    badge_ = j["badge"].get<int>();
    permission_ = j["permission"].get<bool>();
    scheduled_ = std::move(scheduled);
    delivered_ = std::move(delivered);
}

void LocalNotifications::Deliver() const {
    const DateTime now = WallClock::LocalNow();
    // Splits the list in place with the order kept, the waiting ones in front and the due ones
    // from `due` on. With due times 10, 30, 20 and now 20 it becomes 30, 10, 20, and the last two
    // move over; a time equal to now counts as due.
    auto due = std::stable_partition(scheduled_.begin(), scheduled_.end(),
                                     [now](const PendingNotification& n) { return n.due > now; });
    delivered_.insert(delivered_.end(), due, scheduled_.end());
    scheduled_.erase(due, scheduled_.end());
}

void LocalNotifications::Save() const {
    std::string error;
    if (!Write(error)) {
        Log::Error("Notifications: " + error);
    }
}

bool LocalNotifications::Write(std::string& error) const {
    if (keptInPlace_) {
        error = options_.file.string() + " cannot be read and is not written over";
        return false;
    }
    // Made as arrays from the start, so that an empty list is saved as [] and not as null, which
    // Load would refuse.
    json scheduled = json::array();
    json delivered = json::array();
    for (const auto& n : scheduled_) {
        scheduled.push_back(ToJson(n));
    }
    for (const auto& n : delivered_) {
        delivered.push_back(ToJson(n));
    }
    const json j{
        {"badge", badge_}, {"permission", permission_}, {"scheduled", scheduled}, {"delivered", delivered}};
    std::string text;
    try {
        // dump throws for such a text; caught here, it becomes a failed Schedule or a log line.
        text = j.dump(2);
    } catch (const json::exception& e) {
        error = e.what();  // a text that is not UTF-8
        return false;
    }
    return LocalFiles::WriteAtomically(options_.file, text, error);
}

void LocalNotifications::RequestPermission(unsigned /*options*/, const std::string& /*explanation*/,
                                           NotificationAnswer onAnswer) {
    permission_ = true;
    Save();
    answers_.CallAfterFrames(options_.answerFrames, std::move(onAnswer), true, std::optional<std::string>());
}

void LocalNotifications::SetBadge(int count) {
    Deliver();
    // Load refuses a badge below 0, so a negative count is stored as 0.
    badge_ = std::max(count, 0);
    Save();
}

void LocalNotifications::RemoveAllDelivered() {
    // Those already due must count as delivered by now, or they would escape the clearing and turn
    // up at the next Deliver.
    Deliver();
    delivered_.clear();
    Save();
}

void LocalNotifications::CancelAllScheduled() {
    // Moves the due ones out first, so that cancelling takes only those still waiting.
    Deliver();
    scheduled_.clear();
    Save();
}

void LocalNotifications::Schedule(const NotificationRequest& request, NotificationAnswer onAnswer) {
    std::optional<std::string> failure;
    if (request.id.empty()) {
        failure = "a notification needs an id";
    } else if (request.fireAfterSeconds <= 0) {
        failure = "a time-interval trigger needs a time of more than 0 seconds";
    } else {
        Deliver();
        AddToScheduled(scheduled_, request);
        std::string error;
        if (!Write(error)) {
            // AddToScheduled puts the request last, so this takes out that one.
            scheduled_.pop_back();
            failure = "cannot keep the notification: " + error;
        }
    }
    answers_.CallAfterFrames(options_.answerFrames, std::move(onAnswer), !failure.has_value(), failure);
}

// Reading the list also moves due notifications over. The move is not saved, but the file holds
// the due times, so after a new load Deliver makes it again.
std::vector<PendingNotification> LocalNotifications::Scheduled() const {
    Deliver();
    return scheduled_;
}

std::vector<PendingNotification> LocalNotifications::Delivered() const {
    Deliver();
    return delivered_;
}

// Shows nothing; the request is only counted and logged.
void LocalStoreReview::RequestReview() {
    ++count_;
    Log::Info("Store review prompt");
}

template <>
std::unique_ptr<ILocalNotifications> MakeDefaultService<ILocalNotifications>() {
    return std::make_unique<LocalNotifications>(
        LocalNotifications::Options{ServiceSettings::Current().notificationsFile, 2});
}

template <>
std::unique_ptr<IStoreReview> MakeDefaultService<IStoreReview>() {
    return std::make_unique<LocalStoreReview>();
}

}  // namespace Platform
