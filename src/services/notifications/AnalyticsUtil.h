#pragma once

#include "records/Money.h"

// The names of the game's analytics events and of their values.
struct AnalyticsEventNames {
    static constexpr const char* BuildingProgress = "BuildingProgress";
    static constexpr const char* MatchCount = "MatchCount";
    static constexpr const char* UserMoney = "UserMoney";
};

struct AnalyticsParameterNames {
    static constexpr const char* BuildingCount = "BuildingCount";
    static constexpr const char* MatchCount = "MatchCount";
    static constexpr const char* UserMoney = "UserMoney";
};

namespace Zanpo::Util {

// The game's three analytics events, sent to the analytics service (nothing answers).
class AnalyticsUtil {
public:
    // "BuildingProgress" with "BuildingCount": after each building bought.
    static void SendBuildingCount(int curUserBuildingCount);
    // "UserMoney" with "UserMoney" = the amount in units of 만.
    static void SendUserMoney(const Data::Money& userMoney);
    // "MatchCount" with "MatchCount" = wins plus losses.
    static void SendMatchCount(int matchCount);
};

}  // namespace Zanpo::Util
