/*
 * Deals known card orders into ZanpoEngine and reads its state back, then checks how turns pass
 * and when a game counts as ending. A Table pairs an engine with the two Player objects that a
 * deal binds to its PlayerAgents, and expected cards are written as number/position strings, so a
 * failure shows the cards themselves. Turn tests either step a dealt Table through
 * MoveToNextPlayer or build a mid-game state with Position, and the last one plays on a copied
 * engine.
 */
#include <gtest/gtest.h>

#include <memory>

#include "base/RandomUtil.h"
#include "gostop/engine/EngineTestSupport.h"
#include "gostop/engine/ZanpoEngine.h"
#include "support/LogCapture.h"

namespace {

using GostopTest::Bonus;
using GostopTest::Card;
using GostopTest::Cards;
using GostopTest::GenerationOrder;
using GostopTest::OrderWith;
using GostopTest::Position;
using GostopTest::Text;
using Zanpo::Ingame::Engine::AllCardGenerateManager;
using Zanpo::Ingame::Engine::PaeType;
using Zanpo::Ingame::Engine::TurnState;
using Zanpo::Ingame::Engine::ZanpoCard;
using Zanpo::Ingame::Engine::ZanpoEngine;
using Zanpo::Ingame::Network::Player;
using Zanpo::Ingame::Network::PlayerType;
using CardList = AllCardGenerateManager::CardList;

struct Table {
    // Kept on the heap so that the engine, and the PlayerAgents that the players point to after a
    // deal, keep their addresses even if the Table itself is moved.
    std::unique_ptr<ZanpoEngine> engine = std::make_unique<ZanpoEngine>();
    std::array<Player, 2> players = {Player(0, PlayerType::HUMAN), Player(1, PlayerType::AI)};
};

std::string Positions(const CardList& order, std::initializer_list<int> indices) {
    CardList cards;
    for (int i : indices)
        cards.push_back(order[static_cast<std::size_t>(i)]);
    return Text(cards);
}

// Walks the slots in their own order and drops the slot borders, so an empty slot leaves no trace
// in the text.
std::string TableText(const ZanpoEngine& e) {
    std::string text;
    for (const auto& slot : e.floorManager.Slots()) {
        for (const ZanpoCard& card : slot.cards)
            text +=
                (text.empty() ? "" : " ") + std::to_string(card.number) + "/" + std::to_string(card.position);
    }
    return text;
}

TEST(EngineDealTest, DealsTheShuffledPositionsToTableSeatsAndPile) {
    for (int first : {0, 1}) {
        Table t;
        const CardList order = GenerationOrder();
        t.engine->StartGameWithOrder(t.players, first, order);
        const ZanpoEngine& e = *t.engine;
        const int other = 1 - first;
        // The deal runs in two rounds: four table cards, five for the first seat and five for the
        // other (indices 0 to 13), then the same again (14 to 27). The packets follow the starting
        // player, not seat 0.
        EXPECT_EQ(Text(e.distributed_floor_cards), Positions(order, {0, 1, 2, 3, 14, 15, 16, 17}));
        EXPECT_EQ(Text(e.distributed_players_cards[static_cast<std::size_t>(first)]),
                  Positions(order, {4, 5, 6, 7, 8, 18, 19, 20, 21, 22}));
        EXPECT_EQ(Text(e.distributed_players_cards[static_cast<std::size_t>(other)]),
                  Positions(order, {9, 10, 11, 12, 13, 23, 24, 25, 26, 27}));
        // Fifty cards less 8 on the table and 2 times 10 in the hands leave 22, with index 28 on
        // top.
        EXPECT_EQ(e._cardQueue.Count(), 22);
        EXPECT_TRUE(e._cardQueue[0].IsSame(order[28]));
        EXPECT_EQ(e.currentPlayerIndex, first);
        EXPECT_EQ(e.firstPlayerIndex, first);
        EXPECT_TRUE(e.IsDistributedCard);
        EXPECT_EQ(t.players[0].Agent, &e.PlayerAgents[0]);
        EXPECT_EQ(t.players[1].Agent, &e.PlayerAgents[1]);
        // Generation order deals month runs: 0/0..0/3 on the table, months 1 and 4 to the first seat...
        EXPECT_EQ(TableText(e), "0/0 0/1 0/2 0/3 3/2 3/3 4/0 4/1");
        EXPECT_EQ(Text(e.PlayerAgents[static_cast<std::size_t>(first)].HandCards),
                  "1/0 1/1 1/2 1/3 2/0 4/2 4/3 5/0 5/1 5/2");
    }
}

TEST(EngineDealTest, HandsAreSortedByMonthKeepingTheDealtOrderWithinAMonth) {
    Table t;
    // The cards not named here fill the free places in their old order. Thirteen places are free
    // before index 20, and they use up what is left of months 0 to 3, so indices 20 to 22 hold
    // 4/0, 4/1 and 4/2.
    const CardList order = OrderWith(GenerationOrder(), {{4, Card(9, 3)},
                                                         {5, Card(2, 1)},
                                                         {6, Card(9, 0)},
                                                         {7, Card(2, 0)},
                                                         {8, Bonus(1)},
                                                         {18, Card(9, 2)},
                                                         {19, Card(0, 0)}});
    t.engine->StartGameWithOrder(t.players, 0, order);
    // The sort has to be stable: 2/1 was dealt before 2/0 and stays ahead of it, and month 9 keeps
    // 9/3 9/0 9/2 instead of going by position.
    const std::string hand = Text(t.engine->PlayerAgents[0].HandCards);
    // Dealt: 9/3 2/1 9/0 2/0 13/1, then 9/2 0/0 and three cards of month 4.
    EXPECT_EQ(hand, "0/0 2/1 2/0 4/0 4/1 4/2 9/3 9/0 9/2 13/1")
        << "a dealt bonus card stays in the hand, last";
}

TEST(EngineDealTest, BonusCardsDealtToTheTableGoToTheFirstSeatAndAreReplaced) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, ZanpoCard>> placed;
        int first;
        const char* firstSeatPee;
        // Replaced bonus cards count too. In the last row index 3 is a bonus card, its replacement
        // at 28 is the other one, and the card at 29 finally stays, which makes 8 + 2 = 10.
        int dealtFloor;
    };
    // clang-format off
    const Case cases[] = {
        {"one bonus card on the table", {{2, Bonus(0)}}, 0, "13/0", 9},
        {"both on the table", {{0, Bonus(1)}, {15, Bonus(0)}}, 1, "13/1 13/0", 10},
        {"the replacement is the other bonus card", {{3, Bonus(0)}, {28, Bonus(1)}}, 0, "13/0 13/1", 10},
    };
    // clang-format on
    for (const Case& c : cases) {
        Table t;
        ZanpoTest::LogCapture log;
        const CardList order = OrderWith(GenerationOrder(), c.placed);
        t.engine->StartGameWithOrder(t.players, c.first, order);
        const ZanpoEngine& e = *t.engine;
        const auto* pee = e.PlayerAgents[static_cast<std::size_t>(c.first)].FindCardsOrNull(PaeType::PEE);
        ASSERT_NE(pee, nullptr) << c.name;
        EXPECT_EQ(Text(*pee), c.firstSeatPee) << c.name;
        EXPECT_EQ(e.distributed_floor_cards.Count(), c.dealtFloor) << c.name;
        // The distributed list records what was dealt, while floorManager holds what lies on the
        // table now, so only this count is back at 8.
        EXPECT_EQ(e.floorManager.CardCount(), 8) << c.name;
        for (const auto& slot : e.floorManager.Slots()) {
            for (const ZanpoCard& card : slot.cards)
                EXPECT_FALSE(card.IsBonusCard()) << c.name;
        }
        // Replacements come off the pile: with 10 cards dealt to the table, 22 - (10 - 8) = 20 are
        // left.
        EXPECT_EQ(e._cardQueue.Count(), 22 - (c.dealtFloor - 8)) << c.name;
        EXPECT_EQ(log.Count("Invalid floor card count!!"), 0) << c.name;
    }
}

TEST(EngineDealTest, ShuffledStartIsReproducible) {
    Table a, b;
    DEZoveDaz::Util::Random::RandomUtil::InitRandoms(9, Zanpo::Ingame::kAllTestRandomTypes, 1000);
    a.engine->Reset();
    a.engine->StartGame(a.players, 1, Zanpo::Sdb::GameDifficultyType::Normal, false);
    // Both engines draw from the same shared random state, so it is set up again with identical
    // arguments; otherwise the second shuffle would not start where the first one did.
    DEZoveDaz::Util::Random::RandomUtil::InitRandoms(9, Zanpo::Ingame::kAllTestRandomTypes, 1000);
    b.engine->Reset();
    b.engine->StartGame(b.players, 1, Zanpo::Sdb::GameDifficultyType::Normal, false);
    DEZoveDaz::Util::Random::RandomUtil::ResetForTests();
    EXPECT_EQ(a.engine->distributed_floor_cards, b.engine->distributed_floor_cards);
    EXPECT_EQ(a.engine->PlayerAgents[0].HandCards, b.engine->PlayerAgents[0].HandCards);
    EXPECT_EQ(a.engine->PlayerAgents[1].HandCards.Count(), 10);
    EXPECT_EQ(a.engine->currentPlayerIndex, 1);
}

TEST(EngineDealTest, ADealNeedsTwoSeatsAndFiftyCards) {
    Table t;
    std::array<Player, 1> one = {Player(0, PlayerType::HUMAN)};
    EXPECT_THROW(t.engine->StartGameWithOrder(one, 0, GenerationOrder()), std::invalid_argument);
    CardList short49 = GenerationOrder();
    short49.pop_back();
    EXPECT_THROW(t.engine->StartGameWithOrder(t.players, 0, short49), std::invalid_argument);
    EXPECT_THROW(t.engine->StartGameWithOrder(t.players, 2, GenerationOrder()), std::invalid_argument);
}

TEST(EngineTurnTest, FirstTurnLastsForBothSeatsFirstTurns) {
    Table t;
    t.engine->StartGameWithOrder(t.players, 1, GenerationOrder());
    ZanpoEngine& e = *t.engine;
    EXPECT_TRUE(e.isFirstTurn);
    e.CurTurnState = TurnState::TurnEnd;
    e.MoveToNextPlayer();
    EXPECT_EQ(e.currentPlayerIndex, 0);
    EXPECT_EQ(e.CurTurnState, TurnState::TurnStart);
    EXPECT_TRUE(e.isFirstTurn);
    // The flag drops when play returns to the seat that started: after the move from 1 to 0 it
    // still holds, after 0 to 1 it is false.
    e.MoveToNextPlayer();
    EXPECT_FALSE(e.isFirstTurn);
    EXPECT_EQ(e.currentPlayerIndex, 1);
    EXPECT_EQ(e._totalTurnCount, 2);
    EXPECT_EQ(e.GetNextPlayerIndex(), 0);
}

TEST(EngineTurnTest, EndTestsCountTheCardsLeftToFlip) {
    struct Case {
        std::vector<ZanpoCard> pile;
        // True while at most one card other than a bonus card is left in the pile; finished needs
        // none. One card plus a bonus card is therefore the last turn, and two bonus cards alone
        // already end the game.
        bool lastTurn;
        bool finished;
    };
    // clang-format off
    const Case cases[] = {
        {Cards({{3, 0}, {4, 0}}), false, false},
        {Cards({{3, 0}}), true, false},
        {{Card(3, 0), Bonus(0)}, true, false},
        {{Bonus(0), Bonus(1)}, true, true},
        {{}, true, true},
    };
    // clang-format on
    for (const Case& c : cases) {
        Position p;
        p.Pile(c.pile);
        EXPECT_EQ(p.engine().IsLastTurn(), c.lastTurn) << Text(c.pile);
        EXPECT_EQ(p.engine().IsFinished(), c.finished) << Text(c.pile);
    }
}

TEST(EngineTurnTest, KookjinGoStopAndThreePpukTests) {
    Position p;
    p.Captured(0, Cards({{8, 0}, {0, 0}, {2, 0}, {7, 0}, {10, 0}, {0, 1}, {1, 1}, {2, 1}})).Turn(0);
    ZanpoEngine& e = p.engine();
    EXPECT_TRUE(e.HasKookjin(0));
    EXPECT_FALSE(e.HasKookjin(1));
    p.seat(0).KookjinSelected();
    EXPECT_FALSE(e.HasKookjin(0)) << "answered, whatever the answer";

    ASSERT_EQ(p.seat(0).score, 7);
    // The call itself remembers the score it asked about, so it is not a plain query: at 7 points
    // the first call is true and the next one false.
    EXPECT_TRUE(e.IsTimeToAskGoStop());
    EXPECT_FALSE(e.IsTimeToAskGoStop()) << "not again without a higher score";

    EXPECT_FALSE(e.IsThreePPuk());
    for (std::uint8_t month : {1, 4, 6})
        p.seat(0).AddPpukCount(month);
    EXPECT_TRUE(e.IsThreePPuk());
}

TEST(EngineTurnTest, ACopyOfTheEngineIsIndependent) {
    Table live;
    live.engine->StartGameWithOrder(live.players, 0, GenerationOrder());
    Table copy;
    *copy.engine = *live.engine;
    // Assigning the engine leaves the copy's Player objects alone, so they must be bound to the
    // copied agents separately.
    copy.engine->RebindPlayers(copy.players);
    ASSERT_EQ(copy.players[0].Agent, &copy.engine->PlayerAgents[0]);
    const ZanpoCard card = copy.engine->PlayerAgents[0].HandCards[0];
    copy.engine->CurTurnState = TurnState::PutCard;
    // 1/0 has no partner on the dealt table and the shake flag is off, so exactly one card leaves
    // the hand and 10 becomes 9.
    copy.engine->PlayerPutCard(0, card, 0, false);
    copy.engine->FlipProcess(0, Zanpo::Ingame::Network::TurnResultType::RESULT_OF_NORMAL_CARD);
    EXPECT_EQ(copy.engine->PlayerAgents[0].HandCards.Count(), 9);
    EXPECT_EQ(live.engine->PlayerAgents[0].HandCards.Count(), 10);
    EXPECT_EQ(live.engine->_cardQueue.Count(), 22);
    EXPECT_EQ(live.players[0].Agent, &live.engine->PlayerAgents[0]);
}

}  // namespace
