#pragma once

// The outcome simulator on positions built by placing cards: live seats with their money, both brains, a
// stake grade, fixed carried draws and mission multipliers.

#include <array>
#include <memory>

#include "gostop/brains/AutoPlayLogic.h"
#include "gostop/brains/LevelAi.h"
#include "gostop/engine/AnswerSlots.h"
#include "gostop/engine/EngineTestSupport.h"
#include "gostop/simulator/ZanpoResolver.h"

namespace GostopTest {

class FixedMissionMultiply final : public Zanpo::Ingame::IMissionMultiplySource {
public:
    int multiply = 1;
    int GetTotalMultiply(int) const override { return multiply; }
};

// A live game: the position, each seat's money, the brains, the match context and the simulator.
struct LiveGame {
    LiveGame() : scope(random) {
        set.MakeAllCards();
        auto grade = std::make_shared<Zanpo::Sdb::BettingInfo>();
        grade->gradeName = "하수";
        grade->bettingMoney = Data::Money({0}, {1000});
        match.bettingInfo = grade;
        match.missions = &missions;
        *seatInformation[0].userMoney = Data::Money({1}, {3000});  // 3000만
        *seatInformation[1].userMoney = Data::Money({1}, {7000});  // 7000만
        ClearSlots();
    }
    ~LiveGame() { ClearSlots(); }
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
    FixedMissionMultiply missions;
    // The match driver's context: the stake grade (1천 a point), no carried draws, the missions above.
    Zanpo::Ingame::MatchContext match;
    Zanpo::Ingame::Engine::ZanpoResolver resolver{p.engine(), p.players, seatInformation, autoPlay, match};
};

}  // namespace GostopTest
