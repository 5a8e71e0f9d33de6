// Card valuation and the go/stop inputs of the opponent brains.

#include <gtest/gtest.h>

#include "gostop/brains/BrainTestSupport.h"
#include "gostop/brains/GameUtil.h"
#include "gostop/brains/LevelAi.h"

namespace {

using GostopTest::Bonus;
using GostopTest::BrainTable;
using GostopTest::Card;
using GostopTest::Cards;
using Zanpo::Ingame::AIBase;
using Zanpo::Ingame::CandidateCard;
using Zanpo::Ingame::CandidateList;
using Zanpo::Ingame::HardAi;
using Zanpo::Ingame::Engine::ZanpoCard;

// The capture candidates of seat 1's hand.
CandidateList Candidates(BrainTable& t, const AIBase& brain) {
    CandidateList bomb;
    return brain.GetCanPutCardList(t.p.seat(1).HandCards, t.p.engine().floorManager, bomb);
}

std::string Pick(const std::optional<CandidateCard>& c) {
    return c ? std::to_string(c->card.number) + "/" + std::to_string(c->card.position) : "none";
}

TEST(ValuationTest, ACardShowingTwoCardsOfTheUsersSetsIsTwiceAsLikely) {
    BrainTable t;
    // The user is one card short of the birds (3/0, 7/1), the red ribbons (0/1, 2/1) and the blue ribbons
    // (5/1, 8/1). Month 1 shows a bird and a red ribbon, month 9 a blue ribbon, month 6 nothing of them.
    t.p.Captured(0, Cards({{3, 0}, {7, 1}, {0, 1}, {2, 1}, {5, 1}, {8, 1}}));
    t.p.Hand(1, Cards({{1, 2}, {6, 2}, {9, 2}})).Table(Cards({{1, 0}, {1, 1}, {6, 3}, {9, 1}}));
    HardAi hard = t.Brain<HardAi>();
    const CandidateList candidates = Candidates(t, hard);
    ASSERT_EQ(candidates.Count(), 3);
    // Collected: 1/2 twice, then 9/2.
    for (int draw = 0; draw < 3; ++draw) {
        t.random.ints = {draw};
        EXPECT_EQ(Pick(hard.GetCompleteDeckCardOrNull(candidates, t.p.engine().floorManager, false)),
                  draw < 2 ? "1/2" : "9/2");
        EXPECT_EQ(t.random.intDraws.back(), std::make_pair(0, 3));
    }
    EXPECT_EQ(Pick(hard.GetCompleteDeckCardOrNull(candidates, t.p.engine().floorManager, true)), "none")
        << "the brain has no set of its own";

    // A hand card that is itself a set card counts once, whatever lies on the table.
    BrainTable u;
    u.p.Captured(0, Cards({{0, 1}, {1, 1}}));
    u.p.Hand(1, Cards({{2, 1}, {7, 2}})).Table(Cards({{2, 2}, {2, 3}, {7, 3}}));
    HardAi other = u.Brain<HardAi>();
    EXPECT_EQ(Pick(other.GetCompleteDeckCardOrNull(Candidates(u, other), u.p.engine().floorManager, false)),
              "2/1");
    EXPECT_EQ(u.random.intDraws.back(), std::make_pair(0, 1));
}

TEST(ValuationTest, TheBrainsOwnSets) {
    BrainTable t;
    // The brain's own almost-complete sets: red ribbons (0/1, 1/1) and birds (1/0, 3/0).
    t.p.Captured(1, Cards({{0, 1}, {1, 1}, {1, 0}, {3, 0}}));
    // Month 2 shows the red ribbon 2/1; month 7 shows its bird 7/1; a third month shows nothing.
    t.p.Hand(1, Cards({{2, 2}, {5, 2}, {7, 2}})).Table(Cards({{2, 1}, {5, 3}, {7, 1}}));
    HardAi hard = t.Brain<HardAi>();
    const CandidateList candidates = Candidates(t, hard);
    ASSERT_EQ(candidates.Count(), 3);
    // Collected: 2/2 (for 2/1) and 7/2 (for 7/1).
    for (int draw = 0; draw < 2; ++draw) {
        t.random.ints = {draw};
        EXPECT_EQ(Pick(hard.GetCompleteDeckCardOrNull(candidates, t.p.engine().floorManager, true)),
                  draw == 0 ? "2/2" : "7/2");
        EXPECT_EQ(t.random.intDraws.back(), std::make_pair(0, 2));
    }
}

TEST(ValuationTest, PreviewedScore) {
    {
        // Every preview 0: none.
        BrainTable t;
        t.p.Hand(1, Cards({{2, 2}, {5, 2}})).Table(Cards({{2, 3}, {5, 3}}));
        HardAi hard = t.Brain<HardAi>();
        EXPECT_EQ(Pick(hard.GetScoreCardOrNull(Candidates(t, hard), t.p.engine().floorManager)), "none");
    }
    {
        // Two brights captured: the third (7/0 on the table) scores 3, the plain capture 0.
        BrainTable t;
        t.p.Captured(1, Cards({{0, 0}, {2, 0}}));
        t.p.Hand(1, Cards({{5, 2}, {7, 2}})).Table(Cards({{5, 3}, {7, 0}}));
        HardAi hard = t.Brain<HardAi>();
        EXPECT_EQ(Pick(hard.GetScoreCardOrNull(Candidates(t, hard), t.p.engine().floorManager)), "7/2");
        EXPECT_EQ(t.p.seat(1).score, 0) << "the live seat is never touched";
        EXPECT_EQ(t.p.seat(1).GetCardCount(Zanpo::Ingame::Engine::PaeType::KWANG), 2);
        EXPECT_EQ(t.p.seat(1).GetCardCount(Zanpo::Ingame::Engine::PaeType::PEE), 0);
    }
    {
        // Ten pee captured (1 point): both captures add pee; the two-card one (a double pee) scores more.
        // With equal scores the earlier candidate is kept.
        BrainTable t;
        t.p.Captured(1,
                     Cards({{0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 2}, {2, 3}, {3, 2}, {3, 3}, {4, 2}, {4, 3}}));
        t.p.Hand(1, Cards({{5, 2}, {6, 2}, {10, 2}})).Table(Cards({{5, 3}, {6, 3}, {10, 1}}));
        HardAi hard = t.Brain<HardAi>();
        EXPECT_EQ(t.p.seat(1).score, 1);
        EXPECT_EQ(Pick(hard.GetScoreCardOrNull(Candidates(t, hard), t.p.engine().floorManager)), "10/2");
        t.p.engine().floorManager.RemoveCard(Card(10, 1));
        t.p.engine().floorManager.PutOnCard(Card(10, 3));
        EXPECT_EQ(Pick(hard.GetScoreCardOrNull(Candidates(t, hard), t.p.engine().floorManager)), "5/2");
    }
}

TEST(ValuationTest, HighValueDoublePeeAndFreshMonths) {
    BrainTable t;
    // 10/0 (a bright) on the table; 11/3 (a double pee, high value) in hand; 3/2 plain; 6/2 plain with a
    // THREE_PEE bonus card on its table slot.
    t.p.Hand(1, {Card(3, 2), Card(6, 2), Card(10, 2), Card(11, 3)});
    t.p.Table(Cards({{3, 3}, {6, 3}, {10, 0}, {11, 2}}));
    t.p.TableOn(Bonus(1), 6);
    t.p.Captured(0, Cards({{3, 0}}));  // the user has a month-3 card
    HardAi hard = t.Brain<HardAi>();
    const CandidateList candidates = Candidates(t, hard);
    ASSERT_EQ(candidates.Count(), 4);
    const auto& floor = t.p.engine().floorManager;

    t.random.ints = {1};
    EXPECT_EQ(Pick(hard.GetHighValueCardOrNull(candidates, floor)), "11/3");  // of [10/2, 11/3]
    EXPECT_EQ(t.random.intDraws.back(), std::make_pair(0, 2));
    // The double pee: only 11/3 itself (a triple pee on the table counts as not double).
    EXPECT_EQ(Pick(hard.GetTwoPeeValueCardOrNull(candidates, floor)), "11/3");
    EXPECT_EQ(t.random.intDraws.back(), std::make_pair(0, 1));
    // Plain: 3/2, 6/2, 10/2, not 11/3 itself.
    t.random.ints = {2};
    EXPECT_EQ(Pick(hard.GetNonTwoPeeValueCardOrNull(candidates, floor)), "10/2");
    EXPECT_EQ(t.random.intDraws.back(), std::make_pair(0, 3));

    // Fresh months: not 3 (the user has one), not 6 when listed as a bomb month or an eat-ppuk month, none
    // that a seat has captured.
    CandidateList none;
    CandidateList six;
    six.push_back({Card(6, 2), 1});
    t.random.ints = {2};
    EXPECT_EQ(Pick(hard.GetRandomBlueArrowCard(candidates, none, none)), "11/3");
    EXPECT_EQ(t.random.intDraws.back(), std::make_pair(0, 3));
    t.random.ints = {1};
    EXPECT_EQ(Pick(hard.GetRandomBlueArrowCard(candidates, six, none)), "11/3");
    EXPECT_EQ(t.random.intDraws.back(), std::make_pair(0, 2));
    t.random.ints = {0};
    EXPECT_EQ(Pick(hard.GetRandomBlueArrowCard(candidates, none, six)), "10/2");
    t.p.Captured(1, Cards({{10, 3}, {11, 1}}));
    EXPECT_EQ(Pick(hard.GetRandomBlueArrowCard(candidates, six, none)), "none");
}

TEST(ValuationTest, BothBonusCardsOut) {
    struct Case {
        bool inHand0, inHand1, mine0, mine1, users0, users1;
        bool expected;
    };
    const Case cases[] = {
        {false, false, false, false, false, false, false}, {true, false, false, false, false, false, false},
        {true, true, false, false, false, false, true},    {true, false, false, false, false, true, true},
        {false, false, true, false, false, true, true},    {false, false, false, false, true, false, false},
    };
    for (const Case& c : cases) {
        BrainTable t;
        std::vector<ZanpoCard> hand = {Card(2, 2)};
        if (c.inHand0)
            hand.push_back(Bonus(0));
        if (c.inHand1)
            hand.push_back(Bonus(1));
        t.p.Hand(1, hand);
        if (c.mine0)
            t.p.Captured(1, {Bonus(0)});
        if (c.mine1)
            t.p.Captured(1, {Bonus(1)});
        if (c.users0)
            t.p.Captured(0, {Bonus(0)});
        if (c.users1)
            t.p.Captured(0, {Bonus(1)});
        EXPECT_EQ(t.Brain<HardAi>().IsTwoJokerInBoard(), c.expected);
    }
}

TEST(ValuationTest, TheUsersOpenSetsThatTheBrainCannotBlock) {
    struct Case {
        const char* what;
        std::vector<ZanpoCard> userCaptured;
        std::vector<ZanpoCard> brainCaptured;
        std::vector<ZanpoCard> brainHand;
        bool expected;
    };
    // clang-format off
    const Case cases[] = {
        {"no open set", Cards({{1, 0}}), {}, Cards({{2, 2}}), false},
        {"two birds, the brain holds none", Cards({{1, 0}, {3, 0}}), {}, Cards({{2, 2}}), true},
        {"two birds, the brain has captured the third", Cards({{1, 0}, {3, 0}}), Cards({{7, 1}}), Cards({{2, 2}}),
         false},
        {"two birds, the third in the brain's hand", Cards({{1, 0}, {3, 0}}), {}, Cards({{7, 1}}), false},
        // Two sets open: one blocked on the table piles, the other by the hand; each list is non-empty.
        {"two sets, each blocked one way", Cards({{1, 0}, {3, 0}, {0, 1}, {1, 1}}), Cards({{7, 1}}),
         Cards({{2, 1}}), true},
    };
    // clang-format on
    for (const Case& c : cases) {
        BrainTable t;
        t.p.Captured(0, c.userCaptured).Captured(1, c.brainCaptured).Hand(1, c.brainHand);
        EXPECT_EQ(t.Brain<HardAi>().CheckAlmostDecks(t.p.seat(0), t.p.seat(1)), c.expected) << c.what;
    }
}

TEST(ValuationTest, PpukStackTheBrainCannotTake) {
    struct Case {
        const char* what;
        std::vector<ZanpoCard> table;
        std::vector<ZanpoCard> hand;
        bool expected;
    };
    // clang-format off
    const Case cases[] = {
        {"no stack", Cards({{5, 0}, {5, 1}}), Cards({{2, 2}}), true},
        {"a stack the hand can take", Cards({{5, 0}, {5, 1}, {5, 2}}), Cards({{5, 3}}), true},
        {"a stack the hand cannot take", Cards({{5, 0}, {5, 1}, {5, 2}}), Cards({{2, 2}}), false},
        {"two stacks, one takeable", Cards({{5, 0}, {5, 1}, {5, 2}, {6, 0}, {6, 1}, {6, 2}}), Cards({{6, 3}}), true},
    };
    // clang-format on
    for (const Case& c : cases) {
        BrainTable t;
        t.p.Table(c.table).Hand(1, c.hand);
        EXPECT_EQ(t.Brain<HardAi>().IsHavePpukCardInHand(), c.expected) << c.what;
    }
}

TEST(ValuationTest, BaseGoProbabilityByTheOtherSeatsScore) {
    const std::pair<int, float> cases[] = {{-1, 0.0f}, {0, 0.98f}, {1, 0.8f}, {2, 0.7f}, {3, 0.3f},
                                           {4, 0.2f},  {5, 0.05f}, {6, 0.0f}, {20, 0.0f}};
    for (const auto& [score, probability] : cases)
        EXPECT_FLOAT_EQ(AIBase::GetGoProbabilityByOtherPlayerScore(score), probability) << score;
}

TEST(ValuationTest, TheRollAndItsLine) {
    struct Case {
        float probability;
        std::optional<float> drawn;
        bool go;
        const char* line;
    };
    // clang-format off
    const Case cases[] = {
        {1.0f, std::nullopt, true, "[확률] 고할 확률 100%"},
        {1.7f, std::nullopt, true, "[확률] 고할 확률 100%"},
        {0.0f, std::nullopt, false, "[확률] 고할 확률 0%"},
        {-0.3f, std::nullopt, false, "[확률] 고할 확률 0%"},
        {0.5f, 0.5f, true, "[확률] 랜덤값: 0.50, 고할 확률: 0.50 (결과:고)"},
        {0.5f, 0.51f, false, "[확률] 랜덤값: 0.51, 고할 확률: 0.50 (결과:스톱)"},
        {0.35f, 0.2f, true, "[확률] 랜덤값: 0.20, 고할 확률: 0.35 (결과:고)"},
    };
    // clang-format on
    for (const Case& c : cases) {
        GostopTest::ScriptedRandom random;
        DEZoveDaz::Util::ScopedRandomSource scope(random);
        if (c.drawn)
            random.values = {*c.drawn};
        const auto [go, line] = Zanpo::Util::GameUtil::GetValueWithProbability(c.probability);
        EXPECT_EQ(go, c.go) << c.probability;
        EXPECT_EQ(line, c.line);
        EXPECT_EQ(random.valueDraws, c.drawn ? 1 : 0) << "the ends of the range draw nothing";
    }
}

}  // namespace
