// The auto-play brain of the user's seat, and copies of brains.

#include <gtest/gtest.h>

#include "gostop/brains/AutoPlayLogic.h"
#include "gostop/brains/BrainCopy.h"
#include "gostop/brains/BrainTestSupport.h"
#include "gostop/brains/LevelAi.h"
#include "gostop/engine/GameUtil.h"

namespace {

using GostopTest::Answer;
using GostopTest::Bonus;
using GostopTest::BrainTable;
using GostopTest::Card;
using GostopTest::Cards;
using Zanpo::Ingame::AutoPlayLogic;

// Each position is judged by the answer's text and by the range of the last draw, which tells how
// many cards the brain chose among. In the first case all three month-5 cards can capture 5/3, so
// the range is (0, 3), and the scripted 2 picks the third of them, 5/2 in slot 3.
TEST(AutoPlayLogicTest, CardPick) {
    struct Case {
        const char* what;
        std::vector<Zanpo::Ingame::Engine::ZanpoCard> hand;
        std::vector<Zanpo::Ingame::Engine::ZanpoCard> table;
        int bombTurns;
        std::vector<int> script;
        const char* expected;
        // The pair (-1, -1) marks a case in which no integer draw may happen at all. A choice from
        // one card does count as a draw, because ScriptedRandom records (0, 1) before it answers.
        std::pair<int, int> lastDraw;
    };
    // clang-format off
    const Case cases[] = {
        {"a random capture, bombable months included", Cards({{2, 2}, {5, 0}, {5, 1}, {5, 2}}),
         Cards({{5, 3}, {9, 3}}), 0, {2}, "5/2 slot 3 shake", {0, 3}},
        {"nothing captures: a random hand card", Cards({{2, 2}, {4, 2}}), Cards({{9, 3}}), 0, {1},
         "4/2 slot 1 shake", {0, 2}},
        {"cards in hand: never a bomb turn", Cards({{2, 2}}), Cards({{9, 3}}), 2, {}, "2/2 slot 0 shake", {0, 1}},
        {"a bonus card is a hand card like any", {Bonus(0)}, Cards({{9, 3}}), 0, {}, "13/0 slot 0 shake", {0, 1}},
        {"an empty hand with bomb turns", {}, Cards({{9, 3}}), 1, {}, "bomb turn slot -1", {-1, -1}},
        {"an empty hand without", {}, Cards({{9, 3}}), 0, {}, "nothing", {-1, -1}},
    };
    // clang-format on
    for (const Case& c : cases) {
        BrainTable t;
        t.p.Hand(0, c.hand).Table(c.table);
        t.p.seat(0).remainBombCount = c.bombTurns;
        t.random.ints.assign(c.script.begin(), c.script.end());
        AutoPlayLogic autoPlay(t.p.engine());
        EXPECT_EQ(Answer(autoPlay.GetCard()), c.expected) << c.what;
        if (c.lastDraw.first >= 0) {
            // back() on an empty vector is undefined, so an empty list has to end the test here.
            ASSERT_FALSE(t.random.intDraws.empty()) << c.what;
            EXPECT_EQ(t.random.intDraws.back(), c.lastDraw) << c.what;
        } else {
            EXPECT_TRUE(t.random.intDraws.empty()) << c.what;
        }
    }
}

TEST(AutoPlayLogicTest, ChoicesKookjinAndGoStop) {
    BrainTable t;
    t.p.Captured(0, Cards({{8, 0}, {1, 0}}));
    AutoPlayLogic autoPlay(t.p.engine());
    // The queued 1 is what brings back the second card; an empty queue would answer 0 and so the
    // first card, 10/2.
    t.random.ints = {1};
    const auto offered = Cards({{10, 2}, {10, 1}});
    EXPECT_EQ(autoPlay.GetChoiceCard(offered).slotIndex, 1);
    EXPECT_EQ(t.random.intDraws.back(), std::make_pair(0, 2));
    EXPECT_FALSE(autoPlay.GetChoiceKookjin().isUsingKookjin);
    const auto stop = autoPlay.GetGoAndStop(t.p.players[1]);
    EXPECT_FALSE(stop.isGo);
    EXPECT_TRUE(stop.logArray.empty());
}

// The live brain is in test mode with slot 1 as its last pick, so its next card is slot 0. The
// copy must carry that state over, then run on other seats without writing back.
TEST(BrainCopyTest, ACopyOfABrainIsItsOwnAndReadsTheEngineItIsPointedAt) {
    BrainTable live;
    live.p.Hand(1, Cards({{4, 2}, {9, 2}})).Table(Cards({{4, 3}}));
    Zanpo::Ingame::HardAi brain = live.Brain<Zanpo::Ingame::HardAi>();
    brain.Init(true);
    brain.lastPickIdx = 1;

    // The copy keeps the brain's own state and level.
    Zanpo::Ingame::BrainCopy storage;
    Zanpo::Ingame::AIBase* copy = storage.Assign(brain);
    ASSERT_NE(copy, &brain);
    EXPECT_EQ(copy->GetDifficulty(), Zanpo::Ingame::AIDifficulty::Hard);
    EXPECT_TRUE(copy->IsTestMode());
    EXPECT_EQ(copy->lastPickIdx, 1);

    // Pointed at a copied engine and seats, it reads them and leaves the live ones alone.
    auto engine = Zanpo::Util::GameUtil::DeepClone(live.p.engine());
    std::array<Zanpo::Ingame::Network::Player, 2> players = live.p.players;
    // The cloned engine has to work on the copied seats before the brain is pointed at both, so
    // that the card erased below leaves the copied hand and not the live one.
    engine.RebindPlayers(players);
    copy->SetEngineAndPlayer(engine, players[1]);
    copy->SetUserPlayer(players[0]);
    engine.PlayerAgents[1].HandCards.erase_at(0);  // 4/2 gone from the copy only
    // Out of test mode the copy decides by its rules. With the live hand it could capture 4/3 with
    // 4/2, so 9/2 proves that it sees the copied hand.
    copy->Init(false);
    EXPECT_EQ(Answer(copy->GetCard()), "9/2 slot 0 shake");
    EXPECT_EQ(live.p.seat(1).HandCards.Count(), 2);
    EXPECT_EQ(Answer(brain.GetCard()), "4/2 slot 0 shake")
        << "the live brain reads the live engine in test mode";
    EXPECT_EQ(brain.lastPickIdx, 0);
    EXPECT_EQ(copy->lastPickIdx, 1) << "the copy's state is its own";

    // A second copy into the same storage reuses it.
    EXPECT_EQ(storage.Assign(brain), copy);
}

}  // namespace
