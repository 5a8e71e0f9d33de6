// The outcome simulator: set-up on copies, the outcome before the deal, four of a month, the turn loop and
// the pricing, on positions built by placing cards.

#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "gostop/simulator/SimulatorTestSupport.h"
#include "records/ZanpoGlobalValue.h"
#include "support/LogCapture.h"

namespace {

using Data::Money;
using GostopTest::Bonus;
using GostopTest::Card;
using GostopTest::Cards;
using GostopTest::LiveGame;
using Zanpo::Ingame::GameEndReason;
using Zanpo::Ingame::Engine::GameResultData;
using Zanpo::Ingame::Engine::GameResultType;
using Zanpo::Ingame::Engine::ZanpoCard;

std::string MoneyText(const Money& m) {
    return m.ToDecimalString();
}

TEST(ZanpoResolverTest, BeforeTheDealTheGameIsADraw) {
    LiveGame g;
    g.p.engine().IsDistributedCard = false;
    const GameResultData result = g.resolver.GetGameResult(g.opponent);
    EXPECT_EQ(result.gameResultType, GameResultType::Draw);
    EXPECT_TRUE(result.matchMoney.IsZero());
    EXPECT_EQ(result.matchMoney.unitList, std::vector<int>{0});
    EXPECT_EQ(result.aiMoney, *g.seatInformation[1].userMoney);
}

TEST(ZanpoResolverTest, FourOfAMonthAtTheDeal) {
    struct Case {
        const char* what;
        bool tableFour, userFour, opponentFour;
        GameResultType type;
        const char* money;
    };
    // clang-format off
    const Case cases[] = {
        // 10 points, one carried draw (x2), the mission multiplier 3 not applied: 20 x 1천.
        {"the opponent's hand only", false, false, true, GameResultType::Lose, "20000"},
        {"the user's hand only", false, true, false, GameResultType::Win, "20000"},
        {"both hands", false, true, true, GameResultType::Draw, "0"},
        {"the table", true, false, false, GameResultType::Draw, "0"},
        {"the table and a hand", true, false, true, GameResultType::Draw, "0"},
    };
    // clang-format on
    for (const Case& c : cases) {
        LiveGame g;
        g.match.nagariCount = 1;
        g.missions.multiply = 3;
        auto& engine = g.p.engine();
        const auto four = [](int month) { return Cards({{month, 0}, {month, 1}, {month, 2}, {month, 3}}); };
        for (const ZanpoCard& card : c.tableFour ? four(9) : Cards({{9, 0}, {8, 1}, {7, 2}, {6, 3}}))
            engine.distributed_floor_cards.push_back(card);
        for (const ZanpoCard& card : c.userFour ? four(2) : Cards({{2, 0}, {3, 1}, {4, 2}, {5, 3}}))
            engine.distributed_players_cards[0].push_back(card);
        for (const ZanpoCard& card : c.opponentFour ? four(5) : Cards({{5, 0}, {0, 1}, {1, 2}, {11, 3}}))
            engine.distributed_players_cards[1].push_back(card);
        const GameResultData result = g.resolver.GetGameResult(g.opponent);
        EXPECT_EQ(result.gameResultType, c.type) << c.what;
        EXPECT_EQ(MoneyText(result.matchMoney), c.money) << c.what;
        if (c.type != GameResultType::Draw) {
            EXPECT_TRUE(g.resolver.LastOutcome().isChongTong) << c.what;
            EXPECT_EQ(g.resolver.LastOutcome().result.goCount, 0) << c.what;
            EXPECT_EQ(g.resolver.LastOutcome().result.missionMultiply, 1) << c.what;
        }
        EXPECT_EQ(g.p.seat(0).score, 0) << "the live seats are not scored: " << c.what;
        EXPECT_EQ(g.p.seat(1).score, 0) << c.what;
    }
}

// Seat 1 to play its last card on the last turn: 15 pee captured plus the two of month 5 make 8 points.
void OpponentWinsOnTheLastTurn(LiveGame& g) {
    g.p.Captured(1, Cards({{0, 2},
                           {0, 3},
                           {1, 2},
                           {1, 3},
                           {2, 2},
                           {2, 3},
                           {3, 2},
                           {3, 3},
                           {4, 2},
                           {4, 3},
                           {6, 2},
                           {6, 3},
                           {7, 2},
                           {7, 3},
                           {8, 2}}));
    g.p.Hand(1, Cards({{5, 2}})).Table(Cards({{5, 3}, {11, 2}})).Pile(Cards({{9, 2}}));
    g.p.Turn(1);
}

TEST(ZanpoResolverTest, AnOpponentsWinIsPricedOnTheUsersPilesAndGoes) {
    struct Case {
        const char* what;
        std::vector<ZanpoCard> userPee;
        int userGoes;
        int nagari;
        int mission;
        const char* money;
    };
    // clang-format off
    const Case cases[] = {
        {"no bak: the user has no pee", {}, 0, 0, 1, "8000"},
        {"pee-bak", Cards({{9, 3}, {10, 2}, {10, 3}}), 0, 0, 1, "16000"},
        {"pee-bak and go-bak", Cards({{9, 3}, {10, 2}, {10, 3}}), 1, 0, 1, "32000"},
        {"with a carried draw and the mission's x2", Cards({{9, 3}, {10, 2}, {10, 3}}), 1, 1, 2, "128000"},
    };
    // clang-format on
    for (const Case& c : cases) {
        LiveGame g;
        OpponentWinsOnTheLastTurn(g);
        g.p.Captured(0, c.userPee);
        g.p.seat(0).goCount = c.userGoes;
        g.match.nagariCount = c.nagari;
        g.missions.multiply = c.mission;
        const GameResultData result = g.resolver.GetGameResult(g.opponent);
        EXPECT_EQ(result.gameResultType, GameResultType::Lose) << c.what;
        EXPECT_EQ(g.resolver.LastOutcome().reason, GameEndReason::LastTurn) << c.what;
        EXPECT_EQ(MoneyText(result.matchMoney), c.money) << c.what;
        EXPECT_EQ(result.aiMoney, *g.seatInformation[1].userMoney) << c.what;
    }
}

TEST(ZanpoResolverTest, TheStakeGradeComesFromTheMatchContextAtEachCall) {
    // The card table's global grade is another one: the simulator never reads it.
    const auto globalGrade = Zanpo::ZanpoGlobalValue::curBettingInfo;
    auto other = std::make_shared<Zanpo::Sdb::BettingInfo>();
    other->bettingMoney = Money({1}, {100});  // 100만 a point
    Zanpo::ZanpoGlobalValue::curBettingInfo = other;
    LiveGame g;
    OpponentWinsOnTheLastTurn(g);
    EXPECT_EQ(MoneyText(g.resolver.GetGameResult(g.opponent).matchMoney), "8000");

    // The driver changes its context between calls: the next call prices with the new grade.
    auto dearer = std::make_shared<Zanpo::Sdb::BettingInfo>();
    dearer->bettingMoney = Money({0}, {3000});  // 3천 a point
    g.match.bettingInfo = dearer;
    EXPECT_EQ(MoneyText(g.resolver.GetGameResult(g.opponent).matchMoney), "24000");
    g.match.bettingInfo.reset();
    EXPECT_EQ(MoneyText(g.resolver.GetGameResult(g.opponent).matchMoney), "0") << "no grade prices at zero";
    Zanpo::ZanpoGlobalValue::curBettingInfo = globalGrade;
}

TEST(ZanpoResolverTest, TheSimulatedUserStopsAtOnce) {
    LiveGame g;
    // Seat 0 has 14 pee (5 points); 5/2 takes 5/3 for 16 (7 points) with cards left to play: it may call go,
    // and the auto-play brain stops.
    g.p.Captured(0, Cards({{0, 2},
                           {0, 3},
                           {1, 2},
                           {1, 3},
                           {2, 2},
                           {2, 3},
                           {3, 2},
                           {3, 3},
                           {4, 2},
                           {4, 3},
                           {6, 2},
                           {6, 3},
                           {7, 2},
                           {7, 3}}));
    g.p.Hand(0, Cards({{5, 2}, {9, 0}})).Hand(1, Cards({{11, 0}, {10, 0}})).Table(Cards({{5, 3}, {8, 1}}));
    g.p.Pile(Cards({{9, 3}, {8, 3}, {11, 1}, {10, 2}}));
    g.p.Turn(0);
    const GameResultData result = g.resolver.GetGameResult(g.opponent);
    EXPECT_EQ(result.gameResultType, GameResultType::Win);
    EXPECT_EQ(g.resolver.LastOutcome().reason, GameEndReason::Stop);
    EXPECT_EQ(g.resolver.LastOutcome().result.goCount, 0);
}

TEST(ZanpoResolverTest, AThirdPpukDoesNotEndTheSimulation) {
    LiveGame g;
    // Seat 0 has made two ppuks; its play of 4/2 and the flip of 4/3 make a third.
    g.p.seat(0).AddPpukCount(1);
    g.p.seat(0).AddPpukCount(2);
    g.p.Hand(0, Cards({{4, 2}, {6, 2}})).Hand(1, Cards({{7, 2}, {9, 2}})).Table(Cards({{4, 0}, {11, 2}}));
    g.p.Pile(Cards({{4, 3}, {10, 2}, {6, 3}, {0, 2}}));
    g.p.Turn(0);
    const GameResultData result = g.resolver.GetGameResult(g.opponent);
    EXPECT_NE(g.resolver.LastOutcome().reason, GameEndReason::ThreePpuk);
    EXPECT_EQ(g.resolver.LastOutcome().reason, GameEndReason::Nagari);
    EXPECT_EQ(result.gameResultType, GameResultType::Draw);
}

TEST(ZanpoResolverTest, ACopyTakenBetweenThePickAndThePlayPlaysThePickedCard) {
    // Last turn for seat 0 with 15 pee (6 points). 4/2 captures nothing, but the flip 4/3 kisses it: two pee,
    // 8 points, a win. 2/0 captures the ribbon 2/1, which scores nothing: a draw. The auto-play brain always
    // plays the capture 2/0.
    const auto position = [](LiveGame& g) {
        g.p.Captured(0, Cards({{0, 2},
                               {0, 3},
                               {1, 2},
                               {1, 3},
                               {3, 2},
                               {3, 3},
                               {5, 2},
                               {5, 3},
                               {6, 2},
                               {6, 3},
                               {7, 2},
                               {7, 3},
                               {8, 2},
                               {8, 3},
                               {9, 2}}));
        g.p.Hand(0, Cards({{2, 0}, {4, 2}})).Table(Cards({{2, 1}, {11, 2}})).Pile(Cards({{4, 3}}));
        g.p.Turn(0);
    };
    {
        LiveGame g;
        position(g);
        EXPECT_EQ(g.resolver.GetGameResult(g.opponent).gameResultType, GameResultType::Draw);
    }
    {
        LiveGame g;
        position(g);
        Zanpo::Util::GameUtil::CurSelectedCard.TryWrite(Zanpo::Util::CardData(Card(4, 2), 1, 0));
        EXPECT_EQ(g.resolver.GetGameResult(g.opponent).gameResultType, GameResultType::Draw)
            << "at the start of a turn the seat's brain picks";
        g.p.engine().CurTurnState = Zanpo::Ingame::Engine::TurnState::PutCard;
        EXPECT_EQ(g.resolver.GetGameResult(g.opponent).gameResultType, GameResultType::Win);
        EXPECT_EQ(g.p.engine().CurTurnState, Zanpo::Ingame::Engine::TurnState::PutCard);
        ASSERT_TRUE(g.resolver.CurCardData());
        EXPECT_EQ(*g.resolver.CurCardData()->zanpoCard, Card(4, 2));
    }
}

TEST(ZanpoResolverTest, ACopyTakenOverAPendingDeckChoiceAnswersIt) {
    // Seat 0 has 15 pee (6 points) and played 2/2 on nothing; the flipped 6/3 offers 6/0 or 6/2. Either
    // answer takes the flipped pee: at least 7 points with cards left to flip, so the auto-play brain stops
    // and wins at once. Flipping again over the pending choice would lose 6/3 and the win.
    LiveGame g;
    g.p.Captured(0, Cards({{0, 2},
                           {0, 3},
                           {1, 2},
                           {1, 3},
                           {3, 2},
                           {3, 3},
                           {4, 2},
                           {4, 3},
                           {5, 2},
                           {5, 3},
                           {7, 2},
                           {7, 3},
                           {8, 2},
                           {8, 3},
                           {9, 2}}));
    g.p.Hand(0, Cards({{2, 2}})).Hand(1, Cards({{10, 2}, {11, 2}})).Table(Cards({{6, 0}, {6, 2}, {1, 0}}));
    g.p.Pile(Cards({{6, 3}, {9, 3}, {10, 3}, {11, 3}}));
    g.p.Turn(0);
    auto& engine = g.p.engine();
    engine.CurTurnState = Zanpo::Ingame::Engine::TurnState::PutCard;
    ASSERT_EQ(engine.PlayerPutCard(0, Card(2, 2), 0, false),
              Zanpo::Ingame::Network::PlayerSelectCardResult::COMPLETED);
    ASSERT_EQ(engine.FlipProcess(0, Zanpo::Ingame::Network::TurnResultType::RESULT_OF_NORMAL_CARD),
              Zanpo::Ingame::Network::PlayerSelectCardResult::CHOICE_ONE_CARD_FROM_DECK);
    ASSERT_EQ(engine.CurTurnState, Zanpo::Ingame::Engine::TurnState::FlipCard);

    const GameResultData result = g.resolver.GetGameResult(g.opponent);
    EXPECT_EQ(result.gameResultType, GameResultType::Win);
    EXPECT_EQ(g.resolver.LastOutcome().reason, GameEndReason::Stop);
    // 6/3 and the chosen card: 7 points with 6/0, 8 with the pee 6/2.
    EXPECT_GE(g.resolver.LastOutcome().result.baseScore, 7);
    EXPECT_LE(g.resolver.LastOutcome().result.baseScore, 8);
    EXPECT_EQ(engine._cardQueue.Count(), 3) << "the live pile is untouched";
    EXPECT_EQ(engine.target_cards_to_choice.Count(), 2) << "the live choice is still pending";
}

TEST(ZanpoResolverTest, AnUnplayableAnswerEndsTheSimulationAsADraw) {
    ZanpoTest::LogCapture log;
    LiveGame g;
    // Seat 0 has nothing in hand and no bomb turn, with cards still in the pile.
    g.p.Hand(1, Cards({{7, 2}})).Table(Cards({{4, 0}})).Pile(Cards({{4, 3}, {10, 2}}));
    g.p.Turn(0);
    const GameResultData result = g.resolver.GetGameResult(g.opponent);
    EXPECT_EQ(result.gameResultType, GameResultType::Draw);
    EXPECT_EQ(g.resolver.LastOutcome().reason, GameEndReason::Aborted);
    EXPECT_EQ(log.Count("Invalid BOMB COUNT!!"), 1);
}

// A mid-game position with all 50 cards placed.
void MidGame(LiveGame& g) {
    g.p.Hand(0, Cards({{0, 0}, {1, 1}, {3, 0}, {5, 1}, {7, 2}, {9, 0}, {11, 1}}));
    g.p.Hand(1, Cards({{0, 2}, {2, 0}, {4, 1}, {6, 0}, {8, 0}, {10, 1}, {11, 3}}));
    g.p.Table(Cards({{1, 0}, {2, 2}, {4, 2}, {5, 3}, {7, 0}, {9, 3}}));
    g.p.Captured(0, Cards({{3, 2}, {3, 3}, {6, 2}, {6, 3}, {0, 3}, {1, 2}, {2, 3}}));
    g.p.Captured(1, Cards({{8, 2}, {8, 3}, {10, 2}, {10, 3}, {4, 3}, {5, 2}, {7, 3}}));
    // Fourteen cards and both bonus cards to flip: one per turn for the fourteen hand cards.
    g.p.RestToPile();
    g.p.Turn(0);
}

TEST(ZanpoResolverTest, TheLiveGameIsUntouched) {
    ZanpoTest::LogCapture log;
    LiveGame g;
    MidGame(g);
    ASSERT_TRUE(g.p.IsComplete());
    Zanpo::Util::GameUtil::CurSelectedCard.TryWrite(Zanpo::Util::CardData(Card(0, 0), 0, 1));
    Zanpo::UI::Popup::GoAndStopData go;
    go.isGo = true;
    go.logArray = {"line"};
    Zanpo::Util::GameUtil::CurGoAndStopData.TryWrite(go);
    g.opponent.lastPickIdx = 3;

    const Zanpo::Ingame::Engine::ZanpoEngine before = g.p.engine();
    const auto players = g.p.players;
    const Money userMoney = *g.seatInformation[0].userMoney;
    std::set<std::string> results;
    for (int call = 0; call < 20; ++call) {
        const GameResultData result = g.resolver.GetGameResult(g.opponent);
        results.insert(std::string(Zanpo::Ingame::Engine::ToString(result.gameResultType)) + " " +
                       MoneyText(result.matchMoney));
    }
    EXPECT_EQ(std::memcmp(&before, &g.p.engine(), sizeof before), 0);
    for (int seat = 0; seat < 2; ++seat) {
        EXPECT_EQ(g.p.players[static_cast<std::size_t>(seat)].Agent,
                  players[static_cast<std::size_t>(seat)].Agent);
    }
    EXPECT_EQ(*g.seatInformation[0].userMoney, userMoney);
    EXPECT_EQ(g.opponent.lastPickIdx, 3);
    EXPECT_EQ(g.opponent.LogTextList().Count(), 0);
    ASSERT_TRUE(Zanpo::Util::GameUtil::CurSelectedCard.Get());
    EXPECT_EQ(*Zanpo::Util::GameUtil::CurSelectedCard.Get()->zanpoCard, Card(0, 0));
    ASSERT_TRUE(Zanpo::Util::GameUtil::CurGoAndStopData.Get());
    EXPECT_EQ(Zanpo::Util::GameUtil::CurGoAndStopData.Get()->logArray, std::vector<std::string>{"line"});
    // The brains draw from the engine's random source: the same live state can come to different ends.
    EXPECT_GT(results.size(), 1u);
    EXPECT_EQ(log.CountLevel(DEZoveDaz::Util::LogLevel::Error), 0) << log.Joined();
}

}  // namespace
