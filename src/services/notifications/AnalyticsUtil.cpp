/*
 * Turns three game figures into custom analytics events, each carrying one named integer. The
 * public methods choose the names and the value; Send asks for the current service on each call.
 */
#include "services/notifications/AnalyticsUtil.h"

#include <cstdint>

#include "platform/analytics/IAnalytics.h"

namespace Zanpo::Util {

namespace {

void Send(const char* event, const char* parameter, std::int64_t value) {
    Platform::Service<Platform::IAnalytics>::Current().CustomEvent(event, {{parameter, value}});
}

}  // namespace

void AnalyticsUtil::SendBuildingCount(int curUserBuildingCount) {
    Send(AnalyticsEventNames::BuildingProgress, AnalyticsParameterNames::BuildingCount, curUserBuildingCount);
}

// 만 is 10,000, so an amount of 30,000,000 goes out as 3000.
void AnalyticsUtil::SendUserMoney(const Data::Money& userMoney) {
    Send(AnalyticsEventNames::UserMoney, AnalyticsParameterNames::UserMoney, userMoney.GetManUnit());
}

void AnalyticsUtil::SendMatchCount(int matchCount) {
    Send(AnalyticsEventNames::MatchCount, AnalyticsParameterNames::MatchCount, matchCount);
}

}  // namespace Zanpo::Util
