#pragma once

// The outcome simulator on positions built by placing cards: live seats with their money, both brains, a
// stake grade, fixed carried draws and mission multipliers.

#include <array>
#include <memory>

#include "gostop/brains/AutoPlayLogic.h"
#include "gostop/brains/HardAi.h"
#include "gostop/engine/EngineTestSupport.h"
#include "gostop/simulator/ZanpoResolver.h"
#include "playerdata/AnswerSlots.h"
#include "playerdata/ZanpoGlobalValue.h"

namespace GostopTest {

class FixedMissionMultiply final : public Zanpo::Ingame::IMissionMultiplySource {
public:
    int multiply = 1;
    int GetTotalMultiply(int) const override { return multiply; }
};

// A live game: the position, each seat's money, the brains, the stake grade (1천 a point) and the simulator.
struct LiveGame {
    LiveGame() : scope(random) {
        set.MakeAllCards();
        auto grade = std::make_shared<Zanpo::Sdb::BettingInfo>();
        grade->gradeName = "하수";
        grade->bettingMoney = Data::Money({0}, {1000});
        previousGrade = Zanpo::ZanpoGlobalValue::curBettingInfo;
        Zanpo::ZanpoGlobalValue::curBettingInfo = grade;
        *seatInformation[0].userMoney = Data::Money({1}, {3000});  // 3000만
        *seatInformation[1].userMoney = Data::Money({1}, {7000});  // 7000만
        ClearSlots();
    }
    ~LiveGame() {
        Zanpo::ZanpoGlobalValue::curBettingInfo = previousGrade;
        ClearSlots();
    }
    LiveGame(const LiveGame&) = delete;
    LiveGame& operator=(const LiveGame&) = delete;

    static void ClearSlots() {
        Zanpo::Util::GameUtil::CurSelectedCard.Clear();
        Zanpo::Util::GameUtil::CurChoiceCardData.Clear();
        Zanpo::Util::GameUtil::CurGoAndStopData.Clear();
        Zanpo::Util::GameUtil::CurKookjinData.Clear();
    }

    DEZoveDaz::Util::SeededRandomSource random{7};
    DEZoveDaz::Util::ScopedRandomSource scope;
    Position p;
    AllCardGenerateManager set;
    std::array<Zanpo::Ingame::Client::UserInformation, 2> seatInformation;
    Zanpo::Ingame::AutoPlayLogic autoPlay{p.engine()};
    Zanpo::Ingame::HardAi opponent{p.engine(), p.players[1], p.players[0], set};
    Zanpo::Ingame::FixedNagariCount nagari{0};
    FixedMissionMultiply missions;
    Zanpo::Ingame::Engine::ZanpoResolver resolver{p.engine(), p.players, seatInformation,
                                                  autoPlay,   nagari,    missions};
    std::shared_ptr<Zanpo::Sdb::BettingInfo> previousGrade;
};

}  // namespace GostopTest
