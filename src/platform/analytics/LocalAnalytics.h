#pragma once

#include <filesystem>

#include "platform/analytics/IAnalytics.h"

namespace Platform {

// Analytics of the desktop: every event is one line appended to a JSON-lines file,
//     {"time":"2024-01-01 12:00:00","event":"UserMoney","parameters":{"UserMoney":30}}
// (the wall clock's local time). A line that cannot be written is an error line in the log; the game
// goes on.
class LocalAnalytics final : public IAnalytics {
public:
    explicit LocalAnalytics(std::filesystem::path file) : file_(std::move(file)) {}
    void CustomEvent(const std::string& name, const AnalyticsParameters& parameters) override;

private:
    std::filesystem::path file_;
};

// The analytics of the tests: the events in memory, and "Name(key=value,...)" lines.
class FakeAnalytics final : public IAnalytics {
public:
    struct Event {
        std::string name;
        AnalyticsParameters parameters;
    };
    void CustomEvent(const std::string& name, const AnalyticsParameters& parameters) override {
        events_.push_back({name, parameters});
    }
    const std::vector<Event>& Events() const { return events_; }
    std::vector<std::string> Lines() const;
    void Clear() { events_.clear(); }

private:
    std::vector<Event> events_;
};

}  // namespace Platform
