// The hand analysis of the opponent brains, on positions built by placing cards.

#include <gtest/gtest.h>

#include "gostop/brains/BrainTestSupport.h"
#include "gostop/brains/LevelAi.h"

namespace {

using GostopTest::Bonus;
using GostopTest::BrainTable;
using GostopTest::Card;
using GostopTest::Cards;
using Zanpo::Ingame::CandidateList;
using Zanpo::Ingame::HardAi;

// Writes each candidate as number/position@hand slot, parted by spaces, so a whole list compares
// as one string that also fixes its order: 5/0 and 5/1 in slots 0 and 1 give "5/0@0 5/1@1". An
// empty list gives an empty string.
std::string Text(const CandidateList& list) {
    std::string text;
    for (const auto& c : list) {
        if (!text.empty())
            text += ' ';
        text += std::to_string(c.card.number) + "/" + std::to_string(c.card.position) + "@" +
                std::to_string(c.index);
    }
    return text;
}

// A month with four cards between hand and table, at least two of them in hand and one on the
// table, goes to the bomb list and is left out of the captures: three and one, or two and two. One
// hand card against three on the table stays a capture and is an eat-ppuk card too. Four in hand
// fall in neither list, as the table has nothing to take.
TEST(HandAnalysisTest, CaptureAndBombCandidates) {
    struct Case {
        const char* what;
        std::vector<Zanpo::Ingame::Engine::ZanpoCard> hand;
        std::vector<Zanpo::Ingame::Engine::ZanpoCard> table;
        const char* capture;
        const char* bomb;
        const char* eatPpuk;
    };
    // clang-format off
    const Case cases[] = {
        {"one in hand, one on the table", Cards({{3, 2}, {6, 2}}), Cards({{3, 3}}), "3/2@0", "", ""},
        {"three in hand, one on the table", Cards({{5, 0}, {5, 1}, {5, 2}, {7, 2}}), Cards({{5, 3}, {7, 3}}),
         "7/2@3", "5/0@0 5/1@1 5/2@2", ""},
        {"two in hand, two on the table", Cards({{5, 0}, {5, 1}}), Cards({{5, 2}, {5, 3}}), "", "5/0@0 5/1@1", ""},
        {"one in hand, two on the table", Cards({{5, 0}, {9, 2}}), Cards({{5, 2}, {5, 3}}), "5/0@0", "", ""},
        {"a whole month in hand", Cards({{4, 0}, {4, 1}, {4, 2}, {4, 3}, {6, 2}}), Cards({{6, 3}}), "6/2@4", "",
         ""},
        {"a ppuk stack", Cards({{2, 3}, {8, 2}}), Cards({{2, 0}, {2, 1}, {2, 2}}), "2/3@0", "", "2/3@0"},
        {"a bonus card never captures", {Card(6, 2), Bonus(0)}, Cards({{6, 3}}), "6/2@0", "", ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        BrainTable t;
        t.p.Hand(1, c.hand).Table(c.table);
        HardAi hard = t.Brain<HardAi>();
        const auto& hand = t.p.seat(1).HandCards;
        // GetCanPutCardList fills this list through its last argument, so it is read only after
        // that call.
        CandidateList bomb;
        EXPECT_EQ(Text(hard.GetCanPutCardList(hand, t.p.engine().floorManager, bomb)), c.capture) << c.what;
        EXPECT_EQ(Text(bomb), c.bomb) << c.what;
        EXPECT_EQ(Text(hard.GetEatPpukCardList(hand, t.p.engine().floorManager)), c.eatPpuk) << c.what;
    }
}

// A month counts when hand and table together hold four of it, and it is listed once, by its first
// card in the hand. With 1/2 in slot 0 and month 5 in slots 1 to 3, the entry is 5/0@1. Unlike the
// capture split above, four cards in hand alone are enough.
TEST(HandAnalysisTest, BombMonths) {
    struct Case {
        const char* what;
        std::vector<Zanpo::Ingame::Engine::ZanpoCard> hand;
        std::vector<Zanpo::Ingame::Engine::ZanpoCard> table;
        bool bonusOnStack;
        const char* months;
    };
    // clang-format off
    const Case cases[] = {
        {"three and one", Cards({{1, 2}, {5, 0}, {5, 1}, {5, 2}}), Cards({{5, 3}}), false, "5/0@1"},
        {"two and two", Cards({{5, 0}, {5, 1}}), Cards({{5, 2}, {5, 3}}), false, "5/0@0"},
        {"four in hand", Cards({{4, 0}, {4, 1}, {4, 2}, {4, 3}}), {}, false, "4/0@0"},
        {"one and a ppuk stack", Cards({{2, 3}}), Cards({{2, 0}, {2, 1}, {2, 2}}), false, "2/3@0"},
        // A stack of three with a bonus card counts four, but the hand has no card of the month to play.
        {"a stack with a bonus card and no card in hand", Cards({{9, 2}}), Cards({{2, 0}, {2, 1}, {2, 2}}), true,
         ""},
        {"both bonus cards are no month", {Bonus(0), Bonus(1)}, {}, false, ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        BrainTable t;
        t.p.Hand(1, c.hand).Table(c.table);
        if (c.bonusOnStack)
            t.p.TableOn(Bonus(0), 2);
        HardAi hard = t.Brain<HardAi>();
        EXPECT_EQ(Text(hard.GetBombZanpoCardList(t.p.seat(1).HandCards, t.p.engine().floorManager)), c.months)
            << c.what;
    }
}

TEST(HandAnalysisTest, RepeatedMonthsAndDoubledCandidates) {
    BrainTable t;
    // Months 3 (twice), 6 (twice) and both bonus cards; the user has captured a bonus card and a month-6
    // card.
    t.p.Hand(1, {Card(3, 2), Card(3, 3), Card(6, 2), Card(6, 3), Bonus(0), Bonus(1)});
    // The filter goes by captured cards, and 6/0 is the only one here, so month 6 alone can pass
    // it.
    t.p.Captured(0, {Card(6, 0)});
    HardAi hard = t.Brain<HardAi>();
    const auto& hand = t.p.seat(1).HandCards;

    // Without the filter every month held twice is kept (3, 6, 13), in hand order; the draw picks among them.
    t.random.ints = {2};
    // The draw is over months and not over cards: three months give the range (0, 3), and 2 picks
    // the third, 13, whose first card is in slot 4.
    auto any = hard.GetSameNumberCard(hand, false);
    ASSERT_TRUE(any);
    EXPECT_EQ(any->card.number, 13);
    EXPECT_EQ(any->index, 4);
    EXPECT_EQ(t.random.intDraws.back(), std::make_pair(0, 3));
    // With it only months someone has captured: month 6.
    auto captured = hard.GetSameNumberCard(hand, true);
    ASSERT_TRUE(captured);
    EXPECT_EQ(captured->card.number, 6);
    EXPECT_EQ(captured->index, 2);

    // Both bonus cards in the hand: no seat can have captured one, so the filter never keeps month 13.
    BrainTable u;
    u.p.Hand(1, {Card(3, 2), Card(3, 3), Bonus(0), Bonus(1)});
    u.p.Captured(1, {Card(3, 0)});
    HardAi other = u.Brain<HardAi>();
    auto kept = other.GetSameNumberCard(u.p.seat(1).HandCards, true);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->card.number, 3);
    // One draw with a single possible value shows that month 13 was dropped before the draw rather
    // than missed by it.
    EXPECT_EQ(u.random.intDraws.size(), 1u);
    EXPECT_EQ(u.random.intDraws.back(), std::make_pair(0, 1));

    // No month held twice: none.
    BrainTable v;
    v.p.Hand(1, Cards({{1, 2}, {2, 2}, {3, 2}}));
    EXPECT_FALSE(v.Brain<HardAi>().GetSameNumberCard(v.p.seat(1).HandCards, false));

    // The first candidate of the lowest month with two candidates.
    CandidateList candidates;
    // Month 9 comes first in the list and month 2 is the lowest, but 2 stands alone and 7 is the
    // lower of the two pairs, so month 7 wins. The index returned is the hand slot stored with the
    // candidate, 3, not its place in the list, 1.
    candidates.push_back({Card(9, 2), 5});
    candidates.push_back({Card(7, 2), 3});
    candidates.push_back({Card(9, 3), 6});
    candidates.push_back({Card(7, 3), 4});
    candidates.push_back({Card(2, 2), 0});
    auto doubled = hard.FindTwoCardInPutCardList(candidates);
    ASSERT_TRUE(doubled);
    EXPECT_EQ(doubled->card, Card(7, 2));
    EXPECT_EQ(doubled->index, 3);
    // Erasing the later place first keeps the earlier one valid. Without 7/3 and 9/3 the months 9,
    // 7 and 2 are left with one candidate each.
    candidates.erase_at(3);
    candidates.erase_at(2);
    EXPECT_FALSE(hard.FindTwoCardInPutCardList(candidates));
}

}  // namespace

namespace {

using GostopTest::Bonus;
using GostopTest::BrainTable;
using GostopTest::Card;
using GostopTest::Cards;
using Zanpo::Ingame::HardAi;

// The qualified name is needed because the Text of this file takes candidates; the support one
// writes plain cards without slots.
std::string HandText(const Zanpo::Ingame::AIBase::HandList& hand) {
    return GostopTest::Text(hand);
}

TEST(HandAnalysisTest, UnimportantCardsLeaveOutTheUsersSetsAndTheHighValueCards) {
    BrainTable t;
    t.p.Hand(1, Cards({{0, 0}, {1, 0}, {3, 2}, {5, 1}, {7, 1}, {8, 0}, {9, 1}, {10, 1}, {11, 3}, {11, 2}}));
    HardAi hard = t.Brain<HardAi>();
    // No sets asked for: only the high-value cards (the brights, the kookjin, the two double pee) go.
    EXPECT_EQ(HandText(hard.GetMyHandCardsWithOutImportantCards({})), "1/0 3/2 5/1 7/1 9/1 11/2");
    // The blue ribbons and the birds as well.
    Zanpo::Ingame::AIBase::StatusList sets;
    sets.push_back(Zanpo::Ingame::Engine::CardStatus::CHEONG_DAN);
    sets.push_back(Zanpo::Ingame::Engine::CardStatus::GODORI);
    // 5/1 and 9/1 fall out as blue ribbons, 1/0 and 7/1 as birds. The high-value cards stay out as
    // before, which leaves 3/2 and 11/2.
    EXPECT_EQ(HandText(hard.GetMyHandCardsWithOutImportantCards(sets)), "3/2 11/2");
}

// The shake card needs exactly three cards of one month in the hand, and is then taken from the
// unimportant ones by kind. In the second case the user's 3/0 and 7/1 lack only the bird 1/0, so
// that animal is filtered out and the ribbon 1/1 is next.
TEST(HandAnalysisTest, ShakeCards) {
    struct Case {
        const char* what;
        std::vector<Zanpo::Ingame::Engine::ZanpoCard> hand;
        std::vector<Zanpo::Ingame::Engine::ZanpoCard> userCaptured;
        const char* shake;
    };
    // clang-format off
    const Case cases[] = {
        {"the animal before the ribbon and the pee", Cards({{2, 2}, {6, 2}, {6, 1}, {6, 0}}), {}, "6/0"},
        {"the ribbon when the animal is needed by the user", Cards({{2, 2}, {1, 0}, {1, 1}, {1, 2}}),
         Cards({{3, 0}, {7, 1}}), "1/1"},
        {"no month held three times", Cards({{2, 2}, {6, 2}, {6, 1}}), {}, "none"},
        {"four of a month is no shake", Cards({{6, 0}, {6, 1}, {6, 2}, {6, 3}}), {}, "none"},
    };
    // clang-format on
    for (const Case& c : cases) {
        BrainTable t;
        t.p.Hand(1, c.hand).Captured(0, c.userCaptured);
        HardAi hard = t.Brain<HardAi>();
        const auto& hand = t.p.seat(1).HandCards;
        const auto unimportant =
            hard.GetMyHandCardsWithOutImportantCards(t.p.seat(0).GetAlmostCardStatusList());
        const auto shake = hard.GetShakingCard(hand, unimportant);
        const std::string text =
            shake ? std::to_string(shake->card.number) + "/" + std::to_string(shake->card.position) : "none";
        EXPECT_EQ(text, c.shake) << c.what;
        if (shake) {
            // The index must refer to the whole hand, not to the filtered list: 1/1 of the second
            // case is second among the unimportant cards but sits in hand slot 2.
            EXPECT_TRUE(hand[static_cast<std::size_t>(shake->index)].IsSame(shake->card)) << c.what;
        }
    }

    // Only pee left as candidates: a random one of them.
    BrainTable t;
    t.p.Hand(1, Cards({{4, 0}, {4, 2}, {4, 3}}));
    t.p.Captured(0, Cards({{3, 0}, {1, 0}}));  // no use: month 4's animal is no bird
    HardAi hard = t.Brain<HardAi>();
    const auto& hand = t.p.seat(1).HandCards;
    // The list leaves out 4/0 while the hand still holds it: the three of a month are counted in
    // the hand, but the card is drawn from the list.
    Zanpo::Ingame::AIBase::HandList pee;
    pee.push_back(Card(4, 2));
    pee.push_back(Card(4, 3));
    t.random.ints = {1};
    const auto shake = hard.GetShakingCard(hand, pee);
    ASSERT_TRUE(shake);
    EXPECT_EQ(shake->card, Card(4, 3));
    EXPECT_EQ(t.random.intDraws.back(), std::make_pair(0, 2));
}

TEST(HandAnalysisTest, TestModePlaysBombTurnsThenTheLastAndTheFirstCardByTurns) {
    BrainTable t;
    t.p.Hand(1, Cards({{1, 2}, {4, 2}, {9, 2}}));
    t.p.seat(1).remainBombCount = 1;
    HardAi hard = t.Brain<HardAi>();
    hard.Init(true);
    EXPECT_EQ(GostopTest::Answer(hard.GetCard()), "bomb turn slot -1");
    // Bomb turns go before any hand card, so the count has to be cleared before the alternation
    // between the last slot, 2, and the first, 0, can show.
    t.p.seat(1).remainBombCount = 0;
    EXPECT_EQ(GostopTest::Answer(hard.GetCard()), "9/2 slot 2 shake");
    EXPECT_EQ(GostopTest::Answer(hard.GetCard()), "1/2 slot 0 shake");
    EXPECT_EQ(GostopTest::Answer(hard.GetCard()), "9/2 slot 2 shake");
    EXPECT_EQ(hard.lastPickIdx, 2);
    hard.Reset();
    EXPECT_EQ(hard.lastPickIdx, 2) << "kept across games";
}

TEST(HandAnalysisTest, TheDealIsKeptButReadByNoDecision) {
    BrainTable t;
    t.p.Hand(1, Cards({{1, 2}, {4, 2}})).Table(Cards({{4, 3}}));
    HardAi hard = t.Brain<HardAi>();
    const auto floor = Cards({{4, 3}, {6, 2}, {6, 3}});
    const auto mine = Cards({{7, 2}, {8, 2}});
    const auto theirs = Cards({{9, 2}});
    // The dealt hands come in seat order, and this brain sits in seat 1, so it keeps the second
    // span. The dealt hand shares no card with the live one, so a decision based on it could not
    // answer 4/2.
    hard.DistributeCards(floor, {std::span(theirs), std::span(mine)});
    EXPECT_EQ(GostopTest::Text(hard.DealtHandCards()), "7/2 8/2");
    EXPECT_EQ(hard.DealtFloorCards().GetSameNumberCardCount(6), 2);
    // The decision reads the live hand and table: 4/2 captures.
    EXPECT_EQ(GostopTest::Answer(hard.GetCard()), "4/2 slot 1");
    hard.Reset();
    EXPECT_TRUE(hard.DealtHandCards().empty());
    EXPECT_TRUE(hard.DealtFloorCards().IsEmpty());
}

}  // namespace
