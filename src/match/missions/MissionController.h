#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "gostop/cards/ZanpoCard.h"
#include "gostop/engine/IMissionMultiplySource.h"
#include "records/MissionType.h"
#include "table/board/BoardSeams.h"
#include "table/mission/MissionBoardController.h"
#include "table/mission/MissionInfo.h"

namespace Zanpo::Ingame::Engine {
class ZanpoEngine;
}
namespace Zanpo::Sdb {
class GameSetting;
}

namespace Zanpo::Ingame {

// The bonus mission of each game: draws it, follows it after every turn step from the rules engine,
// tells the table which cards are mission cards and gives each seat's multiplier to the result rules
// (the live game's and the outcome simulator's). Missions:
//   PangPang     each seat's multiplier grows by one for every turn of its whose played and flipped cards
//                both matched (not when the flip made a ppuk);
//   JokBo        one of eleven card sets (the last stands for the four cards of a random month): a seat
//                that captures all of it wins with the drawn multiplier;
//   EachJokbo    one of the first ten sets: every card of it that a seat captured doubles its result;
//   JustMultiply a drawn multiplier for whoever wins.
// The mission boards show it; the table board reads it through IBoardMissionController (the mission
// marks and whether PangPang runs). Main thread only.
class MissionController : public Runtime::Component,
                          public IMissionMultiplySource,
                          public Client::IBoardMissionController {
public:
    using Card = Engine::ZanpoCard;
    using CardSet = std::vector<Card>;

    static constexpr int kJokboSetCount = 11;
    static constexpr int kEachJokboSetCount = 10;

    // Set in the scene.
    Runtime::Ref<MissionBoardController> missionBoardController;

private:
    MissionType _curMissionType = MissionType::None;

public:
    std::shared_ptr<PangPangMissionInfo> _pangPangMissionInfo;
    std::shared_ptr<const Sdb::GameSetting> _gameSetting;
    std::vector<CardSet> _missionJokBoList;
    std::vector<CardSet> _missionJokBoMonthList;
    int missionMonthIndexInJokBo = 10;
    int _curJokboIndex = 0;
    int _curMonthMissionIndex = -1;
    int _jokboMultiply = 1;
    std::shared_ptr<JokboMissionInfo> _jokboMissionInfo;
    std::shared_ptr<JustMultiplyMissionInfo> _justMultiplyMissionInfo;

    MissionType CurMissionType() const { return _curMissionType; }
    // The same, for the table board.
    MissionType GetCurMissionType() const override { return _curMissionType; }

    // Once per scene: the card sets, the rules table, the boards.
    void PreInit();
    // Between games: no mission, every board hidden.
    void Reset();
    // The mission of a new game; a type outside 0..4 throws std::out_of_range naming "missionType".
    void Init(MissionType missionType);
    // After the deal: the current board shows (nothing without a mission).
    void ShowCurBoard();
    // After the deal, at every turn end and after a bonus card from the hand.
    void CheckMission(const Engine::ZanpoEngine& engine);
    int GetTotalMultiply(int playerIndex) const override;
    // A card of the running card-set mission (by number, kind and position); the table board marks it.
    bool IsMissionCard(const Card& card) const override;
    const CardSet& GetCurMissionJokBo() const;

    // The sets as built by PreInit.
    void InitMissionJokBos();

private:
    MissionBoardController* Boards() const;
    int DrawMultiply() const;
};

}  // namespace Zanpo::Ingame
