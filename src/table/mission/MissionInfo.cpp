/*
 * Answers questions about a card mission from its list of statuses: who holds the whole set, how
 * many cards a seat has, and what multiplier those cards earn.
 */
#include "table/mission/MissionInfo.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Zanpo::Ingame {

bool JokboMissionInfo::IsAllComplete(bool isMe) const {
    // The empty list needs its own test, since std::all_of is true for an empty range and would
    // report a finished set.
    if (!missionStatus || missionStatus->empty()) {
        return false;
    }
    const JokboStatus owner = isMe ? JokboStatus::MeGet : JokboStatus::OtherGet;
    return std::all_of(missionStatus->begin(), missionStatus->end(),
                       [owner](JokboStatus s) { return s == owner; });
}

int JokboMissionInfo::CountOf(JokboStatus status) const {
    if (!missionStatus) {
        return 0;
    }
    return static_cast<int>(std::count(missionStatus->begin(), missionStatus->end(), status));
}

int JokboMissionInfo::GetMultiplyByEach(int playerIndex) const {
    if (!missionStatus || (playerIndex != 0 && playerIndex != 1)) {
        return 1;
    }
    const int held = CountOf(playerIndex == 0 ? JokboStatus::MeGet : JokboStatus::OtherGet);
    // A few cards at most, but the multiplier is a table value: keep the power inside an int.
    constexpr std::int64_t kMax = std::numeric_limits<int>::max();
    std::int64_t total = 1;
    for (int i = 0; i < held; ++i) {
        // A negative multiplier counts as 0. Both factors fit in an int, so the 64-bit product
        // cannot overflow before it is capped. Three held cards at 2 give 2, 4, then 8.
        total = std::min(total * std::max(completeMultiply, 0), kMax);
    }
    return static_cast<int>(total);
}

}  // namespace Zanpo::Ingame
