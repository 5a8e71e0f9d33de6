/*
 * Checks how the fifty-card deal is built, shuffled and then bent by difficulty, by a new player's
 * record or by a first game. Cards are generated in a fixed order, and a card's index in the
 * shuffled list decides whether it goes to a seat, the table or the pile. Two sources of chance
 * are involved: the seeded RandomUtil streams drive the shuffle, while the scoped RandomSource
 * drives the choice of high-value cards and their targets. A test has to fix whichever of them its
 * path draws from, and has to call MakeAllCards before it shuffles.
 */
#include "gostop/cards/AllCardGenerateManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "base/EngineRandom.h"
#include "base/RandomUtil.h"
#include "gostop/GostopTestSupport.h"
#include "support/LogCapture.h"

namespace {

using DEZoveDaz::Util::LogLevel;
using DEZoveDaz::Util::RandomSource;
using DEZoveDaz::Util::ScopedRandomSource;
using DEZoveDaz::Util::SeededRandomSource;
using DEZoveDaz::Util::Random::RandomUtil;
using GostopTest::Bonus;
using GostopTest::Card;
using GostopTest::GenerationOrder;
using GostopTest::OrderWith;
using Zanpo::Ingame::kAllTestRandomTypes;
using Zanpo::Ingame::Engine::AllCardGenerateManager;
using Zanpo::Ingame::Engine::CardStatus;
using Zanpo::Ingame::Engine::IUserMatchRecord;
using Zanpo::Ingame::Engine::PaeType;
using Zanpo::Ingame::Engine::ZanpoCard;
using Zanpo::Sdb::GameDifficultyType;
using CardList = AllCardGenerateManager::CardList;

// Starts the streams afresh, so calling it again with the same seed replays the same shuffle.
void Seed(std::int32_t seed) {
    RandomUtil::InitRandoms(seed, kAllTestRandomTypes, 1000);
}

// Stands in for the saved record with a fixed number of matches. The manager is given a pointer to
// it, so the tests declare the record before the manager and it is destroyed after it.
class MatchRecord final : public IUserMatchRecord {
public:
    explicit MatchRecord(int matches) : matches_(matches) {}
    int GetTotalMatchCount() const override { return matches_; }

private:
    int matches_;
};

// Always draws the lowest value of a range.
class LowestRandom final : public RandomSource {
public:
    // When drawn items are removed from a list, the lowest index picks whatever is then at the
    // front, so draws come out in list order.
    int Range(int minInclusive, int) override { return minInclusive; }
    float Range(float minInclusive, float) override { return minInclusive; }
    float Value() override { return 0.0f; }
};

// RandomUtil holds global streams. Resetting them on both sides of a test keeps a seed from
// leaking into the next one and clears whatever an earlier test left behind.
class AllCardGenerateManagerTest : public ::testing::Test {
protected:
    void SetUp() override { RandomUtil::ResetForTests(); }
    void TearDown() override { RandomUtil::ResetForTests(); }
};

TEST(CardSetTest, MakeAllCardsBuildsTheFiftyCardsWithTheirKindsAndSets) {
    AllCardGenerateManager set;
    set.MakeAllCards();
    ASSERT_EQ(set.cards.Count(), 50);

    std::map<PaeType, int> kinds;
    std::map<CardStatus, int> statuses;
    std::set<int> identities;
    for (const ZanpoCard& card : set.cards) {
        ++kinds[card.paeType];
        ++statuses[card.status];
        // Positions run from 0 to 3, so number * 4 + position is unique: 11/3 gives 47 and the
        // bonus cards 13/0 and 13/1 give 52 and 53. A card built twice would make the set smaller
        // than 50.
        identities.insert(card.number * 4 + card.position);
    }
    EXPECT_EQ(identities.size(), 50u);
    EXPECT_EQ(kinds[PaeType::KWANG], 5);
    EXPECT_EQ(kinds[PaeType::YEOL], 9);
    EXPECT_EQ(kinds[PaeType::TEE], 10);
    EXPECT_EQ(kinds[PaeType::PEE], 26);
    EXPECT_EQ(statuses[CardStatus::GODORI], 3);
    EXPECT_EQ(statuses[CardStatus::CHEONG_DAN], 3);
    EXPECT_EQ(statuses[CardStatus::HONG_DAN], 3);
    EXPECT_EQ(statuses[CardStatus::CHO_DAN], 3);
    EXPECT_EQ(statuses[CardStatus::TWO_PEE], 3);
    EXPECT_EQ(statuses[CardStatus::THREE_PEE], 1);
    EXPECT_EQ(statuses[CardStatus::KOOKJIN], 1);

    // Generation order: months 0..11 by position, then the two bonus cards.
    EXPECT_TRUE(set.cards[0].IsSame(0, PaeType::KWANG, 0));
    // The index of a month card is month * 4 + position, here 11 * 4 + 3 = 47. Number 12 is not
    // used; the bonus cards carry 13.
    EXPECT_TRUE(set.cards[47].IsSame(11, PaeType::PEE, 3));
    EXPECT_TRUE(set.cards[48].IsSame(13, PaeType::PEE, 0));
    EXPECT_TRUE(set.cards[49].IsSame(13, PaeType::PEE, 1));
}

TEST(CardSetTest, KindsAndSetsOfSingleCards) {
    // Kind and status are separate: 11/0, 11/1 and 11/2 are of three different kinds, yet all have
    // status NONE, and the bonus cards are of kind PEE with a status of their own.
    struct Case {
        int number, position;
        PaeType kind;
        CardStatus status;
    };
    // clang-format off
    const Case cases[] = {
        {1, 0, PaeType::YEOL, CardStatus::GODORI},     {3, 0, PaeType::YEOL, CardStatus::GODORI},
        {7, 1, PaeType::YEOL, CardStatus::GODORI},     {5, 1, PaeType::TEE, CardStatus::CHEONG_DAN},
        {9, 1, PaeType::TEE, CardStatus::CHEONG_DAN},  {2, 1, PaeType::TEE, CardStatus::HONG_DAN},
        {6, 1, PaeType::TEE, CardStatus::CHO_DAN},     {8, 0, PaeType::YEOL, CardStatus::KOOKJIN},
        {10, 1, PaeType::PEE, CardStatus::TWO_PEE},    {11, 3, PaeType::PEE, CardStatus::TWO_PEE},
        {13, 0, PaeType::PEE, CardStatus::TWO_PEE},    {13, 1, PaeType::PEE, CardStatus::THREE_PEE},
        {11, 0, PaeType::KWANG, CardStatus::NONE},     {11, 1, PaeType::YEOL, CardStatus::NONE},
        {11, 2, PaeType::TEE, CardStatus::NONE},       {7, 0, PaeType::KWANG, CardStatus::NONE},
        {4, 0, PaeType::YEOL, CardStatus::NONE},       {10, 2, PaeType::PEE, CardStatus::NONE},
    };
    // clang-format on
    for (const Case& c : cases) {
        const ZanpoCard card = Card(c.number, c.position);
        EXPECT_EQ(card.paeType, c.kind) << c.number << "/" << c.position;
        EXPECT_EQ(card.status, c.status) << c.number << "/" << c.position;
    }
}

TEST(CardSetTest, MakeAllCardsAgainRestoresTheSet) {
    AllCardGenerateManager set;
    set.MakeAllCards();
    ZanpoCard* kookjin = set.FindCardOrNull(8, PaeType::YEOL, 0);
    ASSERT_NE(kookjin, nullptr);
    // One card is altered and another removed, so the second MakeAllCards has to rebuild the list.
    // Appending to what is left would give 99 cards.
    kookjin->ChangePaeType(PaeType::PEE);
    set.cards.erase_at(3);
    set.MakeAllCards();
    EXPECT_EQ(set.cards.Count(), 50);
    EXPECT_EQ(set.cards, GenerationOrder());
    set.Release();
    EXPECT_TRUE(set.cards.empty());
}

TEST(CardSetTest, SetForSelectFirstPlayerKeepsThePositionZeroCards) {
    AllCardGenerateManager set;
    // Called on an empty set it yields nothing, because it filters the existing cards and does not
    // build any.
    set.SetForSelectFirstPlayer();
    EXPECT_TRUE(set.cards.empty());

    set.MakeAllCards();
    set.SetForSelectFirstPlayer();
    // 13/0 also has position 0 but is dropped; otherwise there would be 13 cards. Only months 0 to
    // 11 remain, in order, so index and month agree.
    ASSERT_EQ(set.cards.Count(), 12);
    const PaeType kinds[12] = {PaeType::KWANG, PaeType::YEOL, PaeType::KWANG, PaeType::YEOL,
                               PaeType::YEOL,  PaeType::YEOL, PaeType::YEOL,  PaeType::KWANG,
                               PaeType::YEOL,  PaeType::YEOL, PaeType::KWANG, PaeType::KWANG};
    for (int month = 0; month < 12; ++month) {
        const ZanpoCard& card = set.cards[static_cast<std::size_t>(month)];
        EXPECT_EQ(card.number, month);
        EXPECT_EQ(card.position, 0);
        EXPECT_EQ(card.paeType, kinds[month]);
    }
}

TEST(CardSetTest, CardsByStatusAndLookups) {
    AllCardGenerateManager set;
    set.MakeAllCards();
    EXPECT_EQ(GostopTest::Text(set.GetCardsByStatus(CardStatus::HONG_DAN)), "0/1 1/1 2/1");
    // The result follows generation order. 13/1 is missing because its status is THREE_PEE, not
    // TWO_PEE.
    EXPECT_EQ(GostopTest::Text(set.GetCardsByStatus(CardStatus::TWO_PEE)), "10/1 11/3 13/0");
    EXPECT_EQ(set.FindCardOrNull(8, PaeType::PEE, 0), nullptr) << "identity includes the kind";
    EXPECT_NE(set.FindCardOrNull(Card(8, 0)), nullptr);
}

TEST(CardSetTest, FourOfAMonthTest) {
    const CardList spread = GostopTest::SpreadOrder();
    // The base order must have no four of a month itself, or the cases that expect true would pass
    // whatever was placed.
    ASSERT_FALSE(AllCardGenerateManager::IsFourCard(spread));

    // Each case puts cards at chosen indexes of the deal. The table is represented by 0 to 3 and
    // 14 to 17, the first seat by 4 to 8 and 18 to 22, the other seat by 9 to 13 and 23 to 27.
    // Four of a month count when one seat or the table holds them all, so 4, 8, 9 and 13 do not:
    // that is two cards for each seat. In the pile they must be adjacent, so 30, 31, 32 and 40 do
    // not count either.
    struct Case {
        const char* name;
        std::vector<std::pair<int, ZanpoCard>> placed;
        bool four;
    };
    // clang-format off
    const Case cases[] = {
        {"the last four cards of one month", {{46, Card(3, 0)}, {47, Card(3, 1)}, {48, Card(3, 2)}, {49, Card(3, 3)}}, true},
        {"four of a month in a row in the pile", {{30, Card(6, 0)}, {31, Card(6, 1)}, {32, Card(6, 2)}, {33, Card(6, 3)}}, true},
        {"three in a row only", {{30, Card(6, 0)}, {31, Card(6, 1)}, {32, Card(6, 2)}, {40, Card(6, 3)}}, false},
        {"first seat's two packets", {{4, Card(9, 0)}, {8, Card(9, 1)}, {18, Card(9, 2)}, {22, Card(9, 3)}}, true},
        {"other seat's two packets", {{9, Card(2, 0)}, {13, Card(2, 1)}, {23, Card(2, 2)}, {27, Card(2, 3)}}, true},
        {"table positions", {{0, Card(5, 0)}, {3, Card(5, 1)}, {14, Card(5, 2)}, {17, Card(5, 3)}}, true},
        {"split over two seats", {{4, Card(9, 0)}, {8, Card(9, 1)}, {9, Card(9, 2)}, {13, Card(9, 3)}}, false},
        {"both bonus cards side by side", {{20, Bonus(0)}, {21, Bonus(1)}}, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        const CardList order = OrderWith(spread, c.placed);
        EXPECT_EQ(AllCardGenerateManager::IsFourCard(order), c.four)
            << c.name << ": " << GostopTest::Text(order);
    }
}

TEST_F(AllCardGenerateManagerTest, ShuffleDeckSettlesTheLastPositionFirst) {
    // MT19937 seeded 5489 gives the res53 draws 0.8147, 0.9058, 0.1270, 0.9134, 0.6324, 0.0975: over
    // seven items the exchanges are (5,6) (5,5) (0,4) (3,3) (1,2) (0,1).
    Seed(5489);
    // A draw times the number of unsettled items, rounded down, is the partner: 0.8147 * 7 = 5.7
    // exchanges 5 and 6, then 0.9058 * 6 = 5.4 leaves 5 in place. The order goes ABCDEGF, EBCDAGF,
    // ECBDAGF, CEBDAGF. Seven items take six draws, as the last one left has no partner to choose.
    std::vector<char> items = {'A', 'B', 'C', 'D', 'E', 'F', 'G'};
    AllCardGenerateManager::ShuffleDeck(items);
    EXPECT_EQ(std::string(items.begin(), items.end()), "CEBDAGF");
}

TEST_F(AllCardGenerateManagerTest, ShuffleDeckOfOneOrNoItemDrawsNothing) {
    Seed(77);
    std::vector<char> none;
    std::vector<char> one = {'A'};
    AllCardGenerateManager::ShuffleDeck(none);
    AllCardGenerateManager::ShuffleDeck(one);
    // If either shuffle had drawn a number, this stream would be ahead of a fresh generator with
    // the same seed and the two values would come from different steps.
    const int drawn = RandomUtil::Get(Zanpo::Ingame::TestRandomType::CardShuffle).Next(1000);
    DEZoveDaz::Util::Random::MT19937Random fresh(77);
    EXPECT_EQ(drawn, fresh.Next(1000));
}

TEST_F(AllCardGenerateManagerTest, ShuffleCardsIsReproducibleAndKeepsTheSet) {
    ZanpoTest::LogCapture log;
    // Debug output is on during both shuffles, so an empty capture shows that nothing was written
    // and not merely that debug lines were suppressed. The switch is global and is turned off
    // again before the checks.
    DEZoveDaz::Util::Log::SetDebugEnabled(true);
    AllCardGenerateManager a;
    AllCardGenerateManager b;
    a.MakeAllCards();
    b.MakeAllCards();
    Seed(42);
    a.ShuffleCards(GameDifficultyType::Normal, true, false);
    // Without seeding again, b would continue the stream where a left it and get a different deal.
    Seed(42);
    b.ShuffleCards(GameDifficultyType::Normal, true, false);
    DEZoveDaz::Util::Log::SetDebugEnabled(false);
    EXPECT_EQ(a.cards, b.cards);
    EXPECT_NE(a.cards, GenerationOrder());
    EXPECT_TRUE(log.Lines().empty()) << "a normal deal moves no high-value card and writes nothing: "
                                     << log.Joined();

    // Sorting by identity undoes the shuffle, so a lost, doubled or altered card shows up as a
    // difference from generation order.
    CardList sorted = a.cards;
    std::sort(sorted.begin(), sorted.end(), [](const ZanpoCard& x, const ZanpoCard& y) {
        return x.number * 4 + x.position < y.number * 4 + y.position;
    });
    EXPECT_EQ(sorted, GenerationOrder()) << "the same 50 cards with their statuses";
}

TEST_F(AllCardGenerateManagerTest, DifficultyPassMovesFourHighValueCardsIntoOneHand) {
    // VeryEasy favours the user and Hell the other side, so intoFirstSeat equals userFirst for
    // VeryEasy and its opposite for Hell. All four combinations are listed because the target hand
    // depends on both values.
    struct Case {
        GameDifficultyType difficulty;
        bool userFirst;
        bool intoFirstSeat;
        const char* logLine;
    };
    // clang-format off
    const Case cases[] = {
        {GameDifficultyType::VeryEasy, true, true, "DIFFICULTY ENABLED!!!: VeryEasy, userFirst: True"},
        {GameDifficultyType::VeryEasy, false, false, "DIFFICULTY ENABLED!!!: VeryEasy, userFirst: False"},
        {GameDifficultyType::Hell, true, false, "DIFFICULTY ENABLED!!!: Hell, userFirst: True"},
        {GameDifficultyType::Hell, false, true, "DIFFICULTY ENABLED!!!: Hell, userFirst: False"},
    };
    // clang-format on
    for (const Case& c : cases) {
        for (std::uint64_t engineSeed = 1; engineSeed <= 5; ++engineSeed) {
            // The engine seed varies which high-value cards are picked and where they go, while
            // Seed(7) keeps the shuffled deal underneath the same in each round.
            SeededRandomSource engineRandom(engineSeed);
            ScopedRandomSource scoped(engineRandom);
            ZanpoTest::LogCapture log;
            DEZoveDaz::Util::Log::SetDebugEnabled(true);
            AllCardGenerateManager set;
            set.MakeAllCards();
            Seed(7);
            set.ShuffleCards(c.difficulty, c.userFirst, false);
            DEZoveDaz::Util::Log::SetDebugEnabled(false);

            EXPECT_EQ(log.Count(c.logLine), 1) << log.Joined();
            ASSERT_EQ(log.Count("HIGH VALUE CARD: ", false), 4) << log.Joined();
            const auto hand = AllCardGenerateManager::GenerateHandIndexList(c.intoFirstSeat);
            for (const auto& line : log.Lines()) {
                if (line.text.rfind("HIGH VALUE CARD: ", 0) != 0)
                    continue;
                // The log is what tells which cards were moved. Each one is found again by its
                // text, and its final index must belong to the favoured hand, so a later move that
                // pushed an earlier card out would be caught.
                const int index = set.cards.FindIndex([&](const ZanpoCard& card) {
                    return line.text == "HIGH VALUE CARD: " + card.ToString();
                });
                EXPECT_NE(std::find(hand.begin(), hand.end(), index), hand.end())
                    << c.logLine << ": " << line.text << " lies at " << index;
            }
        }
    }
}

TEST_F(AllCardGenerateManagerTest, DifficultyPassSkipsHighValueCardsMissingFromTheList) {
    ZanpoTest::LogCapture log;
    LowestRandom lowest;
    ScopedRandomSource scoped(lowest);
    AllCardGenerateManager set;
    set.MakeAllCards();
    // Leaves twelve cards whose index equals their month, which makes the moves easy to follow:
    // 0/0 goes to index 4 and 10/0 to index 7.
    set.SetForSelectFirstPlayer();
    const CardList before = set.cards;
    // The lowest draws pick 0/KWANG/0, 2/KWANG/0, 7/KWANG/0, 10/KWANG/0 and the targets 4, 5, 6, 7.
    set.AdjustByDifficulty(set.cards, GameDifficultyType::VeryEasy, true);
    EXPECT_EQ(set.cards.Count(), 12);
    EXPECT_TRUE(set.cards[4].IsSame(0, PaeType::KWANG, 0));
    EXPECT_TRUE(set.cards[7].IsSame(10, PaeType::KWANG, 0));

    // A list too short for the hand positions: every card is skipped with the error line.
    CardList shortList;
    for (int i = 0; i < 3; ++i)
        shortList.push_back(before[static_cast<std::size_t>(i)]);
    // Drops the lines of the first call so that the counts below belong to the short list alone.
    log.Clear();
    // Hell with the user first aims at the other seat, whose positions start at 9, beyond a list
    // of three. The cards 0/0 and 2/0 are in the list and still have to be skipped, because their
    // target does not exist.
    set.AdjustByDifficulty(shortList, GameDifficultyType::Hell, true);
    EXPECT_EQ(log.Count("HighValueIndex is not in cards.. card: ", false), 4);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 4);
}

TEST(CardSetTest, HighValueCardsAreDrawnWithoutRepeatFromAllTenEveryTime) {
    LowestRandom lowest;
    {
        ScopedRandomSource scoped(lowest);
        AllCardGenerateManager set;
        // A drawn card leaves the list, so the lowest draw takes the front card each time and the
        // result is the first four in list order.
        const auto first = set.GetHighValueCards(4);
        const auto second = set.GetHighValueCards(4);
        EXPECT_EQ(GostopTest::Text(first), "0/0 2/0 7/0 10/0");
        EXPECT_EQ(second, first) << "the list is built again after every draw";
        EXPECT_EQ(set._highValueCards.Count(), 10);
    }
    SeededRandomSource seeded(3);
    ScopedRandomSource scoped(seeded);
    AllCardGenerateManager set;
    // Asking for as many cards as the list holds must return each of them once; one repeat would
    // leave fewer than ten distinct identities.
    const auto all = set.GetHighValueCards(10);
    std::set<int> distinct;
    for (const ZanpoCard& card : all)
        distinct.insert(card.number * 4 + card.position);
    EXPECT_EQ(distinct.size(), 10u);
}

TEST(CardSetTest, NewUserPassPutsBothBonusCardsIntoTheFirstPacket) {
    // In these cases the bonus card that lies earlier in the deal ends at the lower position. With
    // 13/0 at 4 and 13/1 at 2, 13/1 comes first and takes 4, so 13/0 ends at 5. The packet starts
    // at 4 when the user is first and at 9 when second.
    struct Case {
        const char* name;
        bool userFirst;
        int bonus0At;
        int bonus1At;
        int expected0At;  // where 13/0 ends
        int expected1At;  // where 13/1 ends
    };
    // clang-format off
    const Case cases[] = {
        {"both in the pile", true, 30, 45, 4, 5},
        {"one already at 4, the other on the table", true, 4, 2, 5, 4},
        {"one at 5, the other in the pile", true, 5, 40, 4, 5},
        {"swapped places", true, 5, 4, 5, 4},
        {"user second: positions 9 and 10", false, 0, 49, 9, 10},
        {"user second, one at 10", false, 10, 11, 9, 10},
    };
    // clang-format on
    for (const Case& c : cases) {
        const CardList order = OrderWith(GenerationOrder(), {{c.bonus0At, Bonus(0)}, {c.bonus1At, Bonus(1)}});
        // A record with no finished matches is what switches the pass on.
        MatchRecord newUser(0);
        AllCardGenerateManager set;
        set.SetUserMatchRecord(&newUser);
        CardList cards = order;
        set.AdjustForFirstMatchUser(cards, c.userFirst);
        EXPECT_TRUE(cards[static_cast<std::size_t>(c.expected0At)].IsSame(Bonus(0))) << c.name;
        EXPECT_TRUE(cards[static_cast<std::size_t>(c.expected1At)].IsSame(Bonus(1))) << c.name;
        // Comparing sorted copies catches a pass that overwrites a card in the packet without
        // putting it back where the bonus card came from.
        CardList sortedBefore = order, sortedAfter = cards;
        const auto byId = [](const ZanpoCard& x, const ZanpoCard& y) {
            return x.number * 4 + x.position < y.number * 4 + y.position;
        };
        std::sort(sortedBefore.begin(), sortedBefore.end(), byId);
        std::sort(sortedAfter.begin(), sortedAfter.end(), byId);
        EXPECT_EQ(sortedAfter, sortedBefore) << c.name << ": cards are only exchanged";
    }
}

TEST(CardSetTest, NewUserPassNeedsAPlayerWithoutMatches) {
    const CardList order = OrderWith(GenerationOrder(), {{30, Bonus(0)}, {45, Bonus(1)}});
    MatchRecord seasoned(3);
    AllCardGenerateManager set;
    CardList cards = order;
    // This call has to come before SetUserMatchRecord, as it covers the state with no record at
    // all. The list stays unchanged, so the next call can reuse it.
    set.AdjustForFirstMatchUser(cards, true);
    EXPECT_EQ(cards, order) << "no saved record: no pass";
    set.SetUserMatchRecord(&seasoned);
    set.AdjustForFirstMatchUser(cards, true);
    EXPECT_EQ(cards, order) << "a player with finished matches: no pass";
}

TEST_F(AllCardGenerateManagerTest, AUsersFirstGameIsReshuffledUntilNoFourOfAMonthIsLeft) {
    int checked = 0;
    // Tries seeds until three of them give a deal with four of a month. Other seeds are passed
    // over, since their deals would meet the final check without any reshuffle.
    for (std::int32_t seed = 1; seed <= 400 && checked < 3; ++seed) {
        AllCardGenerateManager plain;
        plain.MakeAllCards();
        Seed(seed);
        plain.ShuffleCards(GameDifficultyType::Normal, true, false);
        if (!AllCardGenerateManager::IsFourCard(plain.cards))
            continue;

        ++checked;
        AllCardGenerateManager first;
        first.MakeAllCards();
        // The same seed starts from the same bad deal; only the last argument of ShuffleCards
        // differs from the plain run.
        Seed(seed);
        first.ShuffleCards(GameDifficultyType::Normal, true, true);
        EXPECT_FALSE(AllCardGenerateManager::IsFourCard(first.cards)) << "seed " << seed;
    }
    // Keeps the test from passing without having checked anything if too few of the 400 seeds
    // qualify.
    EXPECT_EQ(checked, 3) << "deals with four of a month before the reshuffle";
}

TEST(ZanpoCardTest, IdentityAndText) {
    const ZanpoCard kookjin = Card(8, 0);
    EXPECT_TRUE(kookjin.IsSame(8, PaeType::YEOL, 0));
    EXPECT_FALSE(kookjin.IsSame(8, PaeType::PEE, 0));
    EXPECT_TRUE(Bonus(1).IsBonusCard());
    EXPECT_TRUE(ZanpoCard::IsBonusCard(13));
    EXPECT_FALSE(kookjin.IsBonusCard());
    // The difficulty test finds moved cards by this text, so it has to carry everything that tells
    // two cards apart: number, kind and position.
    EXPECT_EQ(kookjin.ToString(), "[Card] Num: 8, paeType: YEOL, position: 0");
}

}  // namespace
