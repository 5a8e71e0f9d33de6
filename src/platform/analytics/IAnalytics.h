#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/Service.h"

namespace Platform {

using AnalyticsValue = std::variant<std::int64_t, double, bool, std::string>;
using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsValue>>;

// The analytics service: custom events with a name and named values. Nothing answers.
class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    virtual void CustomEvent(const std::string& name, const AnalyticsParameters& parameters) = 0;
};

template <>
std::unique_ptr<IAnalytics> MakeDefaultService<IAnalytics>();

}  // namespace Platform
