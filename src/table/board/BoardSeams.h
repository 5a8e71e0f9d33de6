#pragma once

#include <memory>
#include <vector>

#include "engine/Asset.h"
#include "engine/Math.h"
#include "gostop/cards/ZanpoCard.h"
#include "gostop/engine/PlayerAgent.h"
#include "records/MissionType.h"

// What the table board needs from the match flow and its neighbours, as small interfaces, so that the
// board stands below the match subsystem: the turn manager, the mission controller, the hint marks, the
// turn timer and the shake question each implement one.
namespace Zanpo::Ingame::Client {

// The match driver as the board sees it. The board writes lastCardPos at every landing of a played or
// flipped card; the driver places its card-event banners from it.
class ITurnManager {
public:
    virtual ~ITurnManager() = default;
    // The rules engine's state of a seat (0 or 1), for the piles' mini scores.
    virtual const Engine::PlayerAgent& GetPlayerAgent(int playerIndex) const = 0;

    // World position where the last played or flipped card landed.
    Runtime::Vector2 lastCardPos;
};

// The game's mission as the board sees it: which cards carry the mission mark, and which mission runs.
class IBoardMissionController {
public:
    virtual ~IBoardMissionController() = default;
    virtual bool IsMissionCard(const Engine::ZanpoCard& card) const = 0;
    virtual MissionType GetCurMissionType() const = 0;
};

// The hint marks of the user's hand; the board makes one at its set-up and forwards to it.
class IHintMarkController {
public:
    virtual ~IHintMarkController() = default;
    virtual void RefreshHintMark() = 0;
    virtual void HideHintMark() = 0;
};

// The user's turn countdown; the board stops it when the shake question opens.
class ICardTimer {
public:
    virtual ~ICardTimer() = default;
    virtual void StopTimer() = 0;
};

// The shake question ("AskShakingPopup"): the touched card, its hand slot and the faces of the hand's
// cards of that month, in hand order. The popup writes the answer slot itself.
class IAskShakingPopup {
public:
    virtual ~IAskShakingPopup() = default;
    virtual void UpdateData(const Engine::ZanpoCard& zanpoCard, int cardSlot,
                            const std::vector<std::shared_ptr<Runtime::Sprite>>& sprites) = 0;
};

}  // namespace Zanpo::Ingame::Client
