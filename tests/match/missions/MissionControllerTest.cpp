// The per-game missions: the draw of a game's mission, its update from the rules engine after each turn
// step, the mission cards, and the multiplier each seat wins with.
#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/EngineRandom.h"
#include "engine/GameObject.h"
#include "gostop/ScriptedRandom.h"
#include "gostop/engine/GameUtil.h"
#include "gostop/engine/Player.h"
#include "gostop/engine/ZanpoEngine.h"
#include "match/missions/MissionController.h"
#include "support/LogCapture.h"
#include "table/mission/JokboBoard.h"
#include "table/mission/JustMultiplyBoard.h"
#include "table/mission/MissionBoardController.h"
#include "table/mission/PangPangBoard.h"
#include "table/mission/WidgetTestSupport.h"

namespace {

using Zanpo::Ingame::JokboStatus;
using Zanpo::Ingame::MissionBoardController;
using Zanpo::Ingame::MissionController;
using Zanpo::Ingame::MissionType;
using Zanpo::Ingame::Engine::CardStatus;
using Zanpo::Ingame::Engine::PaeType;
using Zanpo::Ingame::Engine::ZanpoCard;
using Zanpo::Ingame::Engine::ZanpoEngine;
using Zanpo::Ingame::Network::CardEventType;
using CardSet = MissionController::CardSet;

// The month number is zero-based, so C(11, KWANG, 0) belongs to the twelfth month set. The casts
// are needed because an int variable does not convert to a byte inside braces without them.
ZanpoCard C(int number, PaeType kind, int position) {
    return {static_cast<std::uint8_t>(number), kind, static_cast<std::uint8_t>(position)};
}

// The comparison is by place: two sets holding the same cards in a different order count as
// different. The size check comes first so that the loop cannot index past the end of b.
bool SameCards(const CardSet& a, const CardSet& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!a[i].IsSame(b[i])) {
            return false;
        }
    }
    return true;
}

// The scripted pick of the rules table's multiplier draw from 2 to 9 (weights 40, 25, 15, 8, 5, 4, 2, 1
// out of 100) that lands on the multiplier.
int PickFor(int multiply) {
    // Each entry is the sum of the weights of the smaller multipliers. For 4 that is 40 + 25 = 65,
    // the first pick that no longer falls to 2 or 3. Entries 0 and 1 only pad the index, and the
    // argument is not checked, so it must lie between 2 and 9.
    const int firstPick[] = {0, 0, 0, 40, 65, 80, 88, 93, 97, 99};
    return firstPick[multiply];
}

// Member order matters. The scene is built before the board and the controller that live in its
// world, and the scripted source before the scope that refers to it. Destruction runs the other
// way round, so the scope ends while its source still exists.
struct MissionFixture : ::testing::Test {
    WidgetTest::WidgetScene s;
    MissionBoardController& boards =
        MissionBoardController::Build(s.w.CreateUiObject("MissionBoard", &s.scene.table));
    MissionController& missions = s.w.CreateObject("MissionController").AddComponent<MissionController>();
    GostopTest::ScriptedRandom random;
    DEZoveDaz::Util::ScopedRandomSource scopedRandom{random};
    ZanpoEngine engine;

    MissionFixture() {
        // The board has to be connected by hand, since no scene builder does it here. The set
        // lists are read right after construction by the first test, so PreInit must have run by
        // then.
        missions.missionBoardController = &boards;
        missions.PreInit();
    }
    void Capture(int seat, std::initializer_list<ZanpoCard> cards) {
        for (ZanpoCard card : cards) {
            // The kookjin gets its status here because C() builds a card without one, and the test
            // that turns it into a pee relies on it. The loop variable is a copy, so the status
            // must be set before the card goes to the floor.
            if (card.IsSame(8, PaeType::YEOL, 0)) {
                card.SetCardStatus(CardStatus::KOOKJIN);
            }
            engine.PlayerAgents[static_cast<std::size_t>(seat)].AddCardToFloor(card);
        }
    }
    // Replaces the scripted draws and forgets the recorded ranges before the controller starts, so
    // that a test which calls this several times sees only the draws of the latest game in
    // intDraws.
    void Init(MissionType type, std::initializer_list<int> draws) {
        random.ints.assign(draws);
        random.intDraws.clear();
        missions.Init(type);
    }
};

TEST_F(MissionFixture, TheMonthSetsAreEachMonthsFourCardsInPositionOrder) {
    // Asserted rather than expected, because the lines below index the list up to 11 and would
    // read past a shorter one.
    ASSERT_EQ(missions._missionJokBoMonthList.size(), 12u);
    for (const CardSet& month : missions._missionJokBoMonthList) {
        EXPECT_EQ(month.size(), 4u);
    }
    using enum PaeType;
    EXPECT_TRUE(SameCards(missions._missionJokBoMonthList[7],
                          {C(7, KWANG, 0), C(7, YEOL, 1), C(7, PEE, 2), C(7, PEE, 3)}));
    EXPECT_TRUE(SameCards(missions._missionJokBoMonthList[8],
                          {C(8, YEOL, 0), C(8, TEE, 1), C(8, PEE, 2), C(8, PEE, 3)}));
    EXPECT_TRUE(SameCards(missions._missionJokBoMonthList[10],
                          {C(10, KWANG, 0), C(10, PEE, 1), C(10, PEE, 2), C(10, PEE, 3)}));
    EXPECT_TRUE(SameCards(missions._missionJokBoMonthList[11],
                          {C(11, KWANG, 0), C(11, YEOL, 1), C(11, TEE, 2), C(11, PEE, 3)}));
    // Ten fixed sets have the indices 0 to 9. Index 10 stands for the month set, whose cards come
    // from the month list instead, which is why missionMonthIndexInJokBo must equal the last
    // index.
    ASSERT_EQ(missions._missionJokBoList.size(), 11u);
    EXPECT_TRUE(SameCards(missions._missionJokBoList[0], {C(1, YEOL, 0), C(3, YEOL, 0), C(7, YEOL, 1)}));
    EXPECT_TRUE(SameCards(missions._missionJokBoList[8], {C(2, KWANG, 0), C(7, KWANG, 0)}));
    EXPECT_EQ(missions.missionMonthIndexInJokBo, 10);
}

TEST_F(MissionFixture, ACardSetMissionDrawsItsSetItsMultiplierAndForTheLastSetAMonth) {
    // The set, the multiplier, then the month when the set is the month set.
    Init(MissionType::JokBo, {10, PickFor(4), 4});
    // The upper bounds are exclusive: a set from 0 to 10, a pick from 0 to 99, a month from 0 to
    // 11. Here 10 selects the month set, the pick 65 gives the multiplier 4, and the last draw
    // gives month 4.
    EXPECT_EQ(random.intDraws, (std::vector<std::pair<int, int>>{{0, 11}, {0, 100}, {0, 12}}));
    EXPECT_EQ(missions._jokboMultiply, 4);
    EXPECT_TRUE(SameCards(missions.GetCurMissionJokBo(), missions._missionJokBoMonthList[4]));
    // Every game that draws the month set draws its month again.
    Init(MissionType::JokBo, {10, PickFor(9), 7});
    EXPECT_EQ(missions._jokboMultiply, 9);
    EXPECT_TRUE(SameCards(missions.GetCurMissionJokBo(), missions._missionJokBoMonthList[7]));
    // Set 3 is a fixed one, so two draws are enough. The month index must fall back to -1, or the
    // month 7 of the game before would still decide the cards.
    Init(MissionType::JokBo, {3, PickFor(2)});
    EXPECT_EQ(missions._curMonthMissionIndex, -1);
    EXPECT_TRUE(SameCards(missions.GetCurMissionJokBo(), missions._missionJokBoList[3]));

    // The per-card set never draws the month set and always doubles.
    Init(MissionType::EachJokbo, {9});
    // A single draw whose bound is 10 instead of 11 leaves index 10 out of reach. No pick for the
    // multiplier is requested either, as this mission type has a fixed 2.
    EXPECT_EQ(random.intDraws, (std::vector<std::pair<int, int>>{{0, 10}}));
    EXPECT_EQ(missions._jokboMultiply, 2);
    EXPECT_EQ(missions._curMonthMissionIndex, -1);
    EXPECT_TRUE(SameCards(missions.GetCurMissionJokBo(), missions._missionJokBoList[9]));
}

TEST_F(MissionFixture, AFlatMultiplierIsDrawnOnceAndGoesToTheBoardAtOnce) {
    Init(MissionType::JustMultiply, {PickFor(6)});
    EXPECT_EQ(missions.GetTotalMultiply(0), 6);
    EXPECT_EQ(missions.GetTotalMultiply(1), 6);
    // The board already has its info although neither CheckMission nor ShowCurBoard has run, so
    // Init itself must pass the multiplier on.
    ASSERT_NE(boards.justMultiplyBoard->justMultiplyMissionInfo, nullptr);
    EXPECT_EQ(boards.justMultiplyBoard->justMultiplyMissionInfo->multiply, 6);
    // Turn steps change nothing.
    engine.same_card_count_with_player = 1;
    engine.same_card_count_with_deck = 1;
    missions.CheckMission(engine);
    EXPECT_EQ(missions.GetTotalMultiply(0), 6);
}

TEST_F(MissionFixture, AMissionTypeOutsideTheEnumerationIsRefusedAndChangesNothing) {
    // A running mission is set up first, so that a refused call which still altered the state
    // would show as a changed type.
    Init(MissionType::PangPang, {});
    for (int bad : {5, -1, 100}) {
        try {
            missions.Init(static_cast<MissionType>(bad));
            // Records the failure without leaving the test, so the remaining values are still
            // tried.
            ADD_FAILURE() << bad << " was taken";
        } catch (const std::out_of_range& e) {
            EXPECT_NE(std::string(e.what()).find("missionType"), std::string::npos);
        }
        EXPECT_EQ(missions.CurMissionType(), MissionType::PangPang);
    }
}

TEST_F(MissionFixture, PangPangCountsATurnWhosePlayAndFlipBothMatchedWithoutAPpuk) {
    struct Case {
        const char* what;
        int playerMatches;
        int deckMatches;
        std::vector<CardEventType> flipEvents;
        int seat;
        int me;
        int other;
    };
    // A counted step takes the acting seat from 1 to 2 and leaves the other at 1. Two cards
    // matched by the flip count the same as one, as the second row shows with deckMatches 2.
    const Case cases[] = {
        {"the user's play and flip matched", 1, 1, {}, 0, 2, 1},
        {"the opponent's", 1, 2, {}, 1, 1, 2},
        {"a kiss still counts", 1, 1, {CardEventType::KISS}, 0, 2, 1},
        {"the flip made a ppuk", 1, 1, {CardEventType::PPUK}, 0, 1, 1},
        {"the first-turn ppuk", 2, 1, {CardEventType::NONE, CardEventType::PPUK_FIRST}, 1, 1, 1},
        {"a bomb turn plays no card", 0, 1, {}, 0, 1, 1},
        {"the flip missed", 1, 0, {}, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZanpoTest::LogCapture log;
        // The engine and the controller are shared by the cases, so each case starts a new mission
        // to bring both multipliers back to 1. Without it a 2 from one row would carry over into
        // the next.
        Init(MissionType::PangPang, {});
        boards.ShowBoard();
        // Drops the events of the previous case. The loop below only appends, so an old PPUK would
        // otherwise still be in the list.
        engine.ClearTurnData();
        engine.same_card_count_with_player = static_cast<std::uint8_t>(c.playerMatches);
        engine.same_card_count_with_deck = static_cast<std::uint8_t>(c.deckMatches);
        for (CardEventType e : c.flipEvents) {
            engine.flipped_card_event_type.push_back(e);
        }
        // The seat whose turn it is gets the credit, so this index decides which of the two
        // multipliers grows.
        engine.currentPlayerIndex = c.seat;
        missions.CheckMission(engine);
        EXPECT_EQ(missions.GetTotalMultiply(0), c.me);
        EXPECT_EQ(missions.GetTotalMultiply(1), c.other);
        // The board follows a counted step only.
        EXPECT_EQ(boards.pangPangBoard->mePangSection->lastMultiply, c.me);
        EXPECT_EQ(boards.pangPangBoard->otherPangSection->lastMultiply, c.other);
        // The log line is expected only when both matches are there and the last flip event is
        // something other than a kiss. In the first-turn row the list is NONE, PPUK_FIRST, so the
        // last entry decides. The bomb row has no matched play and logs nothing.
        const bool ppuk = c.playerMatches > 0 && c.deckMatches > 0 && !c.flipEvents.empty() &&
                          c.flipEvents.back() != CardEventType::KISS;
        EXPECT_EQ(log.Count("PPUk...."), ppuk ? 1 : 0);
    }
}

TEST_F(MissionFixture, ACardSetPaysOnlyASeatHoldingAllOfIt) {
    using enum PaeType;
    Init(MissionType::JokBo, {0, PickFor(5)});  // godori: (1, YEOL, 0), (3, YEOL, 0), (7, YEOL, 1)
    // Before the first update there are no statuses.
    EXPECT_EQ(missions.GetTotalMultiply(0), 1);
    EXPECT_EQ(missions.GetTotalMultiply(1), 1);
    missions.CheckMission(engine);
    ASSERT_TRUE(missions._jokboMissionInfo->missionStatus);
    // The status list has one entry per card of the set, in the order of the set, and starts with
    // nobody holding any of the three.
    EXPECT_EQ(*missions._jokboMissionInfo->missionStatus, std::vector<JokboStatus>(3, JokboStatus::None));
    EXPECT_EQ(missions._jokboMissionInfo->completeMultiply, 5);

    Capture(0, {C(1, YEOL, 0), C(3, YEOL, 0)});
    missions.CheckMission(engine);
    // Two of the three cards pay nothing: the multiplier of 5 comes only with the third card, and
    // there is no partial reward.
    EXPECT_EQ(missions.GetTotalMultiply(0), 1);
    Capture(0, {C(7, YEOL, 1)});
    missions.CheckMission(engine);
    EXPECT_EQ(missions.GetTotalMultiply(0), 5);
    EXPECT_EQ(missions.GetTotalMultiply(1), 1);

    // A fresh engine empties both floors while the mission goes on. The statuses must therefore be
    // worked out again from the engine at each check, not added to those of seat 0.
    engine = ZanpoEngine();
    Capture(1, {C(1, YEOL, 0), C(3, YEOL, 0), C(7, YEOL, 1)});
    missions.CheckMission(engine);
    EXPECT_EQ(*missions._jokboMissionInfo->missionStatus, std::vector<JokboStatus>(3, JokboStatus::OtherGet));
    EXPECT_EQ(missions.GetTotalMultiply(0), 1);
    EXPECT_EQ(missions.GetTotalMultiply(1), 5);
}

TEST_F(MissionFixture, APerCardSetDoublesPerMissionCardTheSeatHolds) {
    using enum PaeType;
    Init(MissionType::EachJokbo, {1});  // cheong-dan: (5, TEE, 1), (8, TEE, 1), (9, TEE, 1)
    EXPECT_EQ(missions.GetTotalMultiply(0), 1);
    missions.CheckMission(engine);
    EXPECT_EQ(missions.GetTotalMultiply(0), 1);
    Capture(0, {C(5, TEE, 1), C(9, TEE, 1)});
    Capture(1, {C(8, TEE, 1)});
    missions.CheckMission(engine);
    // One factor of 2 per card held: two cards give seat 0 a 4, one card gives seat 1 a 2. The
    // whole set in one hand gives 2 x 2 x 2 = 8 further down.
    EXPECT_EQ(missions.GetTotalMultiply(0), 4);
    EXPECT_EQ(missions.GetTotalMultiply(1), 2);
    engine = ZanpoEngine();
    Capture(0, {C(5, TEE, 1), C(8, TEE, 1), C(9, TEE, 1)});
    missions.CheckMission(engine);
    EXPECT_EQ(missions.GetTotalMultiply(0), 8);
    EXPECT_EQ(missions.GetTotalMultiply(1), 1);
}

TEST_F(MissionFixture, TheKookjinTurnedIntoADoublePeeNoLongerCountsForTheMonthSet) {
    using enum PaeType;
    Init(MissionType::JokBo, {10, PickFor(3), 8});
    Capture(0, {C(8, YEOL, 0), C(8, TEE, 1), C(8, PEE, 2), C(8, PEE, 3)});
    missions.CheckMission(engine);
    EXPECT_EQ(missions.GetTotalMultiply(0), 3);
    // The card leaves the animal cards of seat 0, so the first entry of the set, (8, YEOL, 0),
    // loses its holder. The set is then incomplete and the multiplier drops from 3 to 1.
    engine.PlayerAgents[0].MoveKookjinToPee();
    missions.CheckMission(engine);
    EXPECT_EQ((*missions._jokboMissionInfo->missionStatus)[0], JokboStatus::None);
    EXPECT_EQ(missions.GetTotalMultiply(0), 1);
}

TEST_F(MissionFixture, MissionCardsAreThoseOfARunningCardSetByIdentity) {
    using enum PaeType;
    // The card carries a status that a plain mission card lacks. It must still be found, so the
    // lookup has to compare number, kind and position only.
    ZanpoCard godoriWithAStatus = C(3, YEOL, 0);
    godoriWithAStatus.SetCardStatus(CardStatus::GODORI);
    const struct {
        MissionType type;
        std::initializer_list<int> draws;
        bool godori;
    } cases[] = {
        {MissionType::JokBo, {0, 0}, true},      {MissionType::EachJokbo, {0}, true},
        {MissionType::JokBo, {1, 0}, false},     {MissionType::PangPang, {}, false},
        {MissionType::JustMultiply, {0}, false}, {MissionType::None, {}, false},
    };
    for (const auto& c : cases) {
        Init(c.type, c.draws);
        EXPECT_EQ(missions.IsMissionCard(godoriWithAStatus), c.godori) << static_cast<int>(c.type);
        // Same month as the godori card but another kind, and in none of the sets drawn here, so a
        // lookup by month alone would be caught.
        EXPECT_FALSE(missions.IsMissionCard(C(3, TEE, 1)));
    }
}

TEST_F(MissionFixture, TheResultRulesTakeTheWinnersMultiplierExceptOnFourOfAMonth) {
    std::array<Zanpo::Ingame::Network::Player, 2> players{
        Zanpo::Ingame::Network::Player(0, Zanpo::Ingame::Network::PlayerType::HUMAN),
        Zanpo::Ingame::Network::Player(1, Zanpo::Ingame::Network::PlayerType::AI)};
    engine.BindPlayers(players);
    Init(MissionType::EachJokbo, {0});
    Capture(1, {C(1, PaeType::YEOL, 0), C(3, PaeType::YEOL, 0)});
    missions.CheckMission(engine);
    // The first argument is the winner and the second the loser. Seat 1 holds two cards of the
    // per-card set, so it wins with 4, while seat 0 with none gets 1. With the four-of-a-month
    // flag set, the 4 of seat 1 is left out and the result is 1.
    const auto opponentWins =
        Zanpo::Util::GameUtil::GetResultData(players[1], players[0], players[0], 0, false, missions);
    EXPECT_EQ(opponentWins.missionMultiply, 4);
    const auto userWins =
        Zanpo::Util::GameUtil::GetResultData(players[0], players[1], players[0], 0, false, missions);
    EXPECT_EQ(userWins.missionMultiply, 1);
    const auto fourOfAMonth =
        Zanpo::Util::GameUtil::GetResultData(players[1], players[0], players[0], 0, true, missions);
    EXPECT_EQ(fourOfAMonth.missionMultiply, 1);
}

TEST_F(MissionFixture, ResetEndsTheMissionAndHidesTheBoards) {
    Init(MissionType::JustMultiply, {PickFor(7)});
    missions.ShowCurBoard();
    EXPECT_TRUE(boards.justMultiplyBoard->gameObject().activeSelf());
    missions.Reset();
    EXPECT_EQ(missions.CurMissionType(), MissionType::None);
    // The flat 7 drawn above must be gone, since a finished mission may not multiply the next
    // result.
    EXPECT_EQ(missions.GetTotalMultiply(0), 1);
    EXPECT_FALSE(boards.justMultiplyBoard->gameObject().activeSelf());
    EXPECT_EQ(boards.boardAnimator->GetCurrentAnimatorStateInfo().name, "Reset");
    // Without a mission nothing shows.
    s.ClearSounds();
    missions.ShowCurBoard();
    EXPECT_EQ(s.CountSound("Mission_Open"), 0);
}

}  // namespace
