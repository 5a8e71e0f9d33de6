/*
 * Writes analytics events in two text forms: JSON lines appended to a file, and
 * "Name(key=value,...)" lines for tests. ToJson and ToText visit the same variant, one for each
 * form. The file path builds its whole line in memory first, so an event that cannot be turned
 * into text leaves the file untouched.
 */
#include "platform/analytics/LocalAnalytics.h"

#include <nlohmann/json.hpp>

#include "base/Log.h"
#include "base/WallClock.h"
#include "platform/core/LocalFiles.h"
#include "platform/core/ServiceSettings.h"

namespace Platform {

using DEZoveDaz::Util::Log;

namespace {

nlohmann::json ToJson(const AnalyticsValue& v) {
    return std::visit([](const auto& x) { return nlohmann::json(x); }, v);
}

std::string ToText(const AnalyticsValue& v) {
    struct Visitor {
        std::string operator()(std::int64_t x) const { return std::to_string(x); }
        // JSON's number form keeps a whole double apart from an integer: 3.0 gives "3.0", the
        // integer 3 gives "3".
        std::string operator()(double x) const { return nlohmann::json(x).dump(); }
        std::string operator()(bool x) const { return x ? "true" : "false"; }
        std::string operator()(const std::string& x) const { return "\"" + x + "\""; }
    };
    return std::visit(Visitor{}, v);
}

}  // namespace

void LocalAnalytics::CustomEvent(const std::string& name, const AnalyticsParameters& parameters) {
    // Made an object up front, so an event without parameters writes {} and not null.
    nlohmann::json values = nlohmann::json::object();
    for (const auto& [key, value] : parameters) {
        // A key given twice keeps its last value here, while FakeAnalytics::Lines shows both.
        values[key] = ToJson(value);
    }
    const nlohmann::json line{
        {"time", DEZoveDaz::Util::WallClock::LocalNow().ToString()}, {"event", name}, {"parameters", values}};
    std::string text;
    try {
        // dump throws on text that is not valid UTF-8, so one bad name or value drops this event
        // only.
        text = line.dump();
    } catch (const nlohmann::json::exception& e) {
        Log::Error("Analytics: the event \"" + name + "\" is not sent: " + e.what());
        return;
    }
    std::string error;
    if (!LocalFiles::AppendLine(file_, text, error)) {
        Log::Error("Analytics: the event \"" + name + "\" is not kept: " + error);
    }
}

std::vector<std::string> FakeAnalytics::Lines() const {
    std::vector<std::string> out;
    for (const Event& e : events_) {
        std::string line = e.name + "(";
        for (std::size_t i = 0; i < e.parameters.size(); ++i) {
            line += (i > 0 ? "," : "") + e.parameters[i].first + "=" + ToText(e.parameters[i].second);
        }
        out.push_back(line + ")");
    }
    return out;
}

template <>
std::unique_ptr<IAnalytics> MakeDefaultService<IAnalytics>() {
    return std::make_unique<LocalAnalytics>(ServiceSettings::Current().analyticsFile);
}

}  // namespace Platform
