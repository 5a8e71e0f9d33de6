#pragma once

#include <optional>
#include <vector>

#include "gostop/cards/ZanpoCard.h"

namespace Zanpo::Ingame {

// Who has captured one card of a card-set mission.
enum class JokboStatus { None = 0, MeGet = 1, OtherGet = 2 };

// How a card-set mission has ended on its board, shown once per game.
enum class JokboResult { None = 0, Success = 1, Fail = 2 };

// The state of the running mission that the mission controller changes in place and hands to the
// mission boards. The controller owns the records; a board keeps a pointer to the one it draws.
class MissionInfo {
public:
    virtual ~MissionInfo() = default;
};

// Pang-pang: each seat's multiplier, one more for every turn whose played and flipped cards both matched.
class PangPangMissionInfo : public MissionInfo {
public:
    int meMultiply = 1;     // seat 0
    int otherMultiply = 1;  // seat 1
};

// A card set (one seat must capture all of it) or a per-card set (each captured card multiplies the
// taker's result).
class JokboMissionInfo : public MissionInfo {
public:
    using Card = Engine::ZanpoCard;

    std::vector<Card> missionCards;
    // One status per mission card; none until the first update after the deal.
    std::optional<std::vector<JokboStatus>> missionStatus;
    int completeMultiply = 1;

    // Every mission card belongs to the user (isMe) or to the opponent; false while there are no statuses.
    bool IsAllComplete(bool isMe) const;
    // completeMultiply raised to the number of mission cards the seat holds (seat 0 the user, seat 1 the
    // opponent); 1 without statuses or for another seat.
    int GetMultiplyByEach(int playerIndex) const;
    // Mission cards the seat has captured.
    int CountOf(JokboStatus status) const;
};

// A flat multiplier for whoever wins.
class JustMultiplyMissionInfo : public MissionInfo {
public:
    int multiply = 1;
};

}  // namespace Zanpo::Ingame
