/*
 * Checks how captured cards turn into points and how a finished game turns into a final score and
 * multiplier. Cards go onto a PlayerAgent's floor piles, CalculateScore stores the seat's score,
 * GetResultData turns two seats into a record, and ScorePostProcessing multiplies that record out.
 * Most tests are tables of small hands with the expected numbers written beside them. The agent
 * keeps running counts next to its piles, so one test recounts the piles after each kind of change
 * and compares. Tests that write an agent's fields directly have to call CalculateScore again
 * before they read the score.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "gostop/GostopTestSupport.h"
#include "gostop/engine/GameUtil.h"
#include "gostop/engine/PlayerAgent.h"

namespace {

using GostopTest::Bonus;
using GostopTest::Card;
using GostopTest::Cards;
using Zanpo::Ingame::IMissionMultiplySource;
using Zanpo::Ingame::Engine::CardStatus;
using Zanpo::Ingame::Engine::PaeType;
using Zanpo::Ingame::Engine::PlayerAgent;
using Zanpo::Ingame::Engine::ZanpoCard;
using Zanpo::Ingame::Network::Player;
using Zanpo::Ingame::Network::PlayerType;
using Zanpo::UI::Popup::ResultData;
namespace GameUtil = Zanpo::Util::GameUtil;

// Gives a seat these cards as its captures and scores it once after the last card, so the score
// field is current when the agent is returned. An empty list gives a seat with no piles.
PlayerAgent Captured(const std::vector<ZanpoCard>& cards, int seat = 0) {
    PlayerAgent agent(seat);
    for (const ZanpoCard& card : cards)
        agent.AddCardToFloor(card);
    agent.CalculateScore();
    return agent;
}

// Eight single pee of different months.
std::vector<ZanpoCard> EightSingles() {
    // Each pair is a card number and a position within that month, both counted from zero. These
    // are positions 2 and 3 of months 0 to 3, worth one pee each.
    return Cards({{0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 2}, {2, 3}, {3, 2}, {3, 3}});
}

// Pee points start with 1 at ten pee and grow by 1 for each further pee: 9 gives 0, 10 gives 1 and
// 15 gives 6.
int CountOverTen(int pee) {
    return pee < 10 ? 0 : pee - 9;
}

// The left list is taken by value and extended, so the lists passed in by the caller stay
// unchanged and can be reused in several cases.
std::vector<ZanpoCard> operator+(std::vector<ZanpoCard> a, const std::vector<ZanpoCard>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(ScoringTest, PointsOfEachPile) {
    // A pile's points are its set points plus its count points. A full ribbon set gives 3 and the
    // fifth ribbon 1, so five ribbons with the red set give 4; six ribbons in two full sets give 3
    // + 3 + 2 = 8. The three godori give 5 and the fifth animal 1, which makes 6. Three brights
    // are worth 3, but only 2 when the month-11 bright is among them, while four brights give 4
    // with or without it.
    struct Case {
        const char* name;
        std::vector<ZanpoCard> cards;
        PaeType pile;
        int points;
    };
    // clang-format off
    const Case cases[] = {
        {"8 singles and a double pee make 10 pee: 1", EightSingles() + Cards({{10, 1}}), PaeType::PEE, 1},
        {"9 pee: 0", EightSingles() + Cards({{4, 2}}), PaeType::PEE, 0},
        {"8 singles and the triple bonus: 11 pee, 2", EightSingles() + std::vector{Bonus(1)}, PaeType::PEE, 2},
        {"no pee pile", Cards({{0, 0}}), PaeType::PEE, 0},
        {"two brights", Cards({{0, 0}, {2, 0}}), PaeType::KWANG, 0},
        {"three brights with the month-11 bright", Cards({{0, 0}, {2, 0}, {11, 0}}), PaeType::KWANG, 2},
        {"three brights without it", Cards({{0, 0}, {2, 0}, {7, 0}}), PaeType::KWANG, 3},
        {"four brights with it", Cards({{0, 0}, {2, 0}, {7, 0}, {11, 0}}), PaeType::KWANG, 4},
        {"five brights", Cards({{0, 0}, {2, 0}, {7, 0}, {10, 0}, {11, 0}}), PaeType::KWANG, 15},
        {"five ribbons with the full red set", Cards({{0, 1}, {1, 1}, {2, 1}, {3, 1}, {11, 2}}), PaeType::TEE, 4},
        {"four ribbons with the full blue set", Cards({{5, 1}, {8, 1}, {9, 1}, {4, 1}}), PaeType::TEE, 3},
        {"six ribbons, two full sets", Cards({{0, 1}, {1, 1}, {2, 1}, {5, 1}, {8, 1}, {9, 1}}), PaeType::TEE, 8},
        {"four ribbons", Cards({{0, 1}, {1, 1}, {4, 1}, {6, 1}}), PaeType::TEE, 0},
        {"three godori and two animals", Cards({{1, 0}, {3, 0}, {7, 1}, {4, 0}, {5, 0}}), PaeType::YEOL, 6},
        {"the kookjin counts as an animal", Cards({{8, 0}, {4, 0}, {5, 0}, {6, 0}, {9, 0}}), PaeType::YEOL, 1},
    };
    // clang-format on
    for (const Case& c : cases) {
        const PlayerAgent agent = Captured(c.cards);
        EXPECT_EQ(agent.GetScoreByType(c.pile), c.points) << c.name;
        // This sum holds because no case has goes or developer points; those are added on top of
        // the piles and are covered by the next test.
        EXPECT_EQ(agent.score, agent.GetScoreByType(PaeType::PEE) + agent.GetScoreByType(PaeType::KWANG) +
                                   agent.GetScoreByType(PaeType::TEE) + agent.GetScoreByType(PaeType::YEOL))
            << c.name << ": the score is the sum of the piles";
    }
}

TEST(ScoringTest, ScoreAddsThePilesTheGoesAndTheDeveloperPoints) {
    struct Case {
        int goCount;
        int bugForTestScore;
        int score;
    };
    // Three brights (3) and five ribbons with the red set (4).
    const std::vector<ZanpoCard> cards =
        Cards({{0, 0}, {2, 0}, {7, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}, {11, 2}});
    // The piles give 7. The first two goes add 1 each and later ones add nothing here, so five
    // goes still give 9; from the third go on they count in the final multiplier instead.
    // Developer points are added as they are: 7 + 3 = 10.
    const Case cases[] = {{0, 0, 7}, {1, 0, 8}, {2, 0, 9}, {5, 0, 9}, {0, 3, 10}};
    for (const Case& c : cases) {
        PlayerAgent agent = Captured(cards);
        agent.goCount = c.goCount;
        agent.bugForTestScore = c.bugForTestScore;
        // The fields were written directly, so the score stored by Captured is stale until it is
        // calculated again.
        agent.CalculateScore();
        EXPECT_EQ(agent.score, c.score) << "goes " << c.goCount;
    }
}

TEST(ScoringTest, GoStopIsOfferedOnlyWhenTheScoreRoseFromSeven) {
    PlayerAgent agent = Captured(Cards({{0, 0}, {2, 0}, {7, 0}}));  // 3 points
    // Three points are below the threshold of seven, so the seat may not stop yet even though its
    // score rose from zero.
    EXPECT_FALSE(agent.CanFinish());
    agent.AddCardToFloor(Card(10, 0));  // 4 brights: 4
    for (const ZanpoCard& card : Cards({{0, 1}, {1, 1}, {2, 1}}))
        agent.AddCardToFloor(card);  // red set: 3
    agent.CalculateScore();
    ASSERT_EQ(agent.score, 7);
    // CanFinish is more than a query: when it answers true it also stores the score in prevScore.
    // That is why the same call two lines further down answers false, and why an extra call would
    // use up the offer.
    EXPECT_TRUE(agent.CanFinish());
    EXPECT_EQ(agent.prevScore, 7);
    EXPECT_FALSE(agent.CanFinish()) << "asked once for the same score";

    // AddGoCount recalculates the score and records it at once, 7 + 1 = 8. Without that record the
    // go's own point would look like a rise and offer go or stop again.
    agent.AddGoCount(1);
    EXPECT_EQ(agent.score, 8);
    EXPECT_EQ(agent.prevScore, 8);
    EXPECT_FALSE(agent.CanFinish()) << "a go records the score with its bonus";
    agent.AddCardToFloor(Card(11, 0));  // five brights
    // Five brights give 15, the red set 3 and the go 1, so the score is 19, above the recorded 8.
    agent.CalculateScore();
    EXPECT_TRUE(agent.CanFinish());
}

TEST(ScoringTest, PeeCountWithTheKookjin) {
    PlayerAgent agent = Captured(EightSingles() + Cards({{8, 0}}));
    // The flag decides whether a kookjin still lying in the animal pile is added as two pee: 8
    // without it, 8 + 2 = 10 with it. Once the card has moved, both forms have to agree, or it
    // would be counted twice.
    EXPECT_EQ(agent.GetPeeCount(false), 8);
    EXPECT_EQ(agent.GetPeeCount(true), 10) << "the kookjin held as an animal counts 2 for pee-bak";
    EXPECT_EQ(agent.GetScoreByType(PaeType::PEE), 0) << "but not for the pee points";
    // The move also refreshes the score: ten pee give 1 point although the test does not call
    // CalculateScore.
    agent.MoveKookjinToPee();
    EXPECT_EQ(agent.GetPeeCount(false), 10);
    EXPECT_EQ(agent.GetPeeCount(true), 10) << "the same count after it became a double pee";
    EXPECT_EQ(agent.score, 1);
}

TEST(ScoringTest, SetTracking) {
    PlayerAgent agent = Captured(Cards({{3, 1}, {4, 1}, {0, 1}, {1, 1}, {2, 1}, {5, 1}, {1, 0}, {3, 0}}));
    // CHO_DAN 2, HONG_DAN 3, CHEONG_DAN 1, GODORI 2.
    const auto almost = agent.GetAlmostCardStatusList();
    // A set is almost complete at exactly two of its three cards. The complete red set and the
    // blue set with one card are therefore left out, and the results come in a fixed order of
    // sets.
    ASSERT_EQ(almost.Count(), 2);
    EXPECT_EQ(almost[0], CardStatus::CHO_DAN);
    EXPECT_EQ(almost[1], CardStatus::GODORI);
    ASSERT_EQ(agent.GetCompleteCardStatusList().Count(), 1);
    EXPECT_EQ(agent.GetCompleteCardStatusList()[0], CardStatus::HONG_DAN);
    EXPECT_TRUE(agent.CheckCardStatus(PaeType::TEE, CardStatus::CHO_DAN, 2));

    PlayerAgent other(1);
    other.AddCardToFloor(Card(7, 1));  // a godori animal
    other.AddCardToHand(Card(6, 1));   // a cho-dan ribbon
    const CardStatus userAlmost[] = {CardStatus::CHO_DAN, CardStatus::GODORI, CardStatus::CHEONG_DAN};
    // A set in which this seat has already captured a card can no longer be completed by the other
    // seat. The captured 7/1 therefore removes GODORI, while the cho-dan ribbon in the hand has no
    // effect on this filter.
    const auto open = other.FilterMyCardStatusWithFloor(userAlmost);
    ASSERT_EQ(open.Count(), 2);
    EXPECT_EQ(open[0], CardStatus::CHO_DAN);
    EXPECT_EQ(open[1], CardStatus::CHEONG_DAN);
    // The same question asked of the hand: 6/1 is held there, so CHO_DAN drops out, and the
    // captured godori card does not count. GODORI and CHEONG_DAN remain.
    const auto notInHand = other.FilterMyCardStatusWithHand(userAlmost);
    ASSERT_EQ(notInHand.Count(), 2);
    EXPECT_EQ(notInHand[0], CardStatus::GODORI);
}

TEST(ScoringTest, PreviewScoreLeavesTheSeatAsItWas) {
    PlayerAgent agent = Captured(Cards({{0, 0}, {2, 0}}));
    // The added bright makes three without the month-11 one, worth 3, and the single ribbon is
    // worth nothing. The cards are taken back afterwards, so neither the score nor the bright
    // count may change.
    const int preview = agent.GetPreviewScoreIfAddCards(std::vector<ZanpoCard>{Card(7, 0), Card(5, 1)});
    EXPECT_EQ(preview, 3);
    EXPECT_EQ(agent.score, 0);
    EXPECT_EQ(agent.GetKwangCount(), 2);
    // IsHaveFloorCardType tells that a pile exists, not that it holds cards. Code that needs a
    // card has to look at the count as well.
    EXPECT_TRUE(agent.IsHaveFloorCardType(PaeType::TEE)) << "a pile made by the preview stays";
    EXPECT_EQ(agent.GetCardCount(PaeType::TEE), 0);
}

// The seat's counts against its piles: each status and each card number counted over the cards, and the
// score of a seat that was given the same cards one by one.
void ExpectCountsFollowThePiles(const PlayerAgent& agent, const std::string& after) {
    std::vector<ZanpoCard> all;
    for (int t = 0; t < Zanpo::Ingame::Engine::PAE_TYPE_COUNT; ++t) {
        const auto type = static_cast<PaeType>(t);
        // A seat has no pile of a kind until one is created, and may lose it again. The scan then
        // finds zero cards, and the agent's running count has to be zero too.
        const auto* pile = agent.FindCardsOrNull(type);
        for (std::size_t status = 0; status < Zanpo::Ingame::Engine::CapturedPiles::STATUS_COUNT; ++status) {
            int scanned = 0;
            if (pile) {
                for (const ZanpoCard& card : *pile)
                    scanned += static_cast<std::size_t>(card.status) == status ? 1 : 0;
            }
            EXPECT_EQ(agent.GetCardCount(type, static_cast<CardStatus>(status)), scanned)
                << after << ": kind " << t << ", status " << status;
        }
        if (pile)
            all.insert(all.end(), pile->begin(), pile->end());
    }
    // The range takes in the twelve months, 0 to 11, and the bonus number 13. Numbers that no card
    // here uses must count zero.
    for (int number = 0; number < 16; ++number) {
        int scanned = 0;
        for (const ZanpoCard& card : all)
            scanned += card.number == number ? 1 : 0;
        EXPECT_EQ(agent.GetFloorCardCountByNumber(static_cast<std::uint8_t>(number)), scanned)
            << after << ": number " << number;
    }
    // The fresh seat is built only from the cards in the piles, so a running count left over from
    // an earlier change shows up as a difference. Its goes are copied because ComputeScore
    // includes their points.
    PlayerAgent fresh = Captured(all);
    fresh.goCount = agent.goCount;
    EXPECT_EQ(agent.ComputeScore(), fresh.ComputeScore()) << after;
    EXPECT_EQ(agent.GetPeeCount(true), fresh.GetPeeCount(true)) << after;
    EXPECT_EQ(agent.IsHaveBeeKwang(), fresh.IsHaveBeeKwang()) << after;
}

TEST(ScoringTest, CountsFollowEveryChangeOfThePiles) {
    // Three brights with the month-11 one, a full godori set with the kookjin, a red-ribbon set, ten pee
    // with a double and the triple bonus.
    PlayerAgent agent = Captured(Cards({{0, 0},
                                        {2, 0},
                                        {11, 0},
                                        {1, 0},
                                        {3, 0},
                                        {7, 1},
                                        {8, 0},
                                        {0, 1},
                                        {1, 1},
                                        {2, 1},
                                        {10, 1},
                                        {11, 3}}) +
                                 EightSingles() + std::vector{Bonus(1)});
    ExpectCountsFollowThePiles(agent, "the captures");
    // The month-11 bright lowers three brights to 2, godori gives 5 and the red set 3. Eight
    // singles, two doubles and the triple make 15 pee, worth 6, so the total is 16. Four animals
    // are too few for count points.
    EXPECT_EQ(agent.score, 2 + 5 + 3 + CountOverTen(8 + 2 + 2 + 3));
    agent.GetPreviewScoreIfAddCards(std::vector<ZanpoCard>{Card(7, 0), Card(5, 1), Card(9, 2)});
    ExpectCountsFollowThePiles(agent, "a preview");
    // The number is a count of cards, not of pee. Singles go first, so three of the eight singles
    // leave and both doubles and the triple stay.
    const auto stolen = agent.PopPeeCardFromFloorOrNull(3);
    ASSERT_TRUE(stolen);
    ExpectCountsFollowThePiles(agent, "a pee steal of three");
    agent.MoveKookjinToPee();
    ExpectCountsFollowThePiles(agent, "the kookjin's move to the pee");
    // The status has to match as well as the pile, so this takes a bright whose status is NONE.
    ASSERT_TRUE(agent.PopSpecificCardFromFloorOrNull(PaeType::KWANG, CardStatus::NONE));
    ExpectCountsFollowThePiles(agent, "a bright taken away");
    // Nine pee cards are left: five singles, two doubles, the triple and the moved kookjin. Asking
    // for more than that takes them all, and a steal that empties the pile also removes it.
    ASSERT_TRUE(agent.PopPeeCardFromFloorOrNull(28));
    EXPECT_FALSE(agent.IsHaveFloorCardType(PaeType::PEE)) << "the emptied pee pile is gone";
    ExpectCountsFollowThePiles(agent, "every pee stolen");
    agent.Reset();
    ExpectCountsFollowThePiles(agent, "a reset");
    EXPECT_EQ(agent.ComputeScore(), 0);
}

TEST(ScoringTest, PileOfACompletedSet) {
    EXPECT_EQ(GameUtil::GetPaeTypeByCardStatus(CardStatus::GODORI), PaeType::YEOL);
    EXPECT_EQ(GameUtil::GetPaeTypeByCardStatus(CardStatus::HONG_DAN), PaeType::TEE);
    EXPECT_EQ(GameUtil::GetPaeTypeByCardStatus(CardStatus::CHEONG_DAN), PaeType::TEE);
    EXPECT_EQ(GameUtil::GetPaeTypeByCardStatus(CardStatus::CHO_DAN), PaeType::TEE);
    // KOOKJIN maps to the pee pile although the card scores as an animal until it is moved. A
    // value outside the enumeration throws instead of falling back to a pile.
    EXPECT_EQ(GameUtil::GetPaeTypeByCardStatus(CardStatus::KOOKJIN), PaeType::PEE);
    EXPECT_EQ(GameUtil::GetPaeTypeByCardStatus(CardStatus::NONE), PaeType::PEE);
    EXPECT_THROW(GameUtil::GetPaeTypeByCardStatus(static_cast<CardStatus>(99)), std::out_of_range);
    EXPECT_EQ(GameUtil::GetOtherIndex(0), 1);
    EXPECT_EQ(GameUtil::GetOtherIndex(1), 0);
}

// Stands in for the mission state with one constant multiplier per seat. The index goes straight
// into the array, so it has to be 0 or 1.
class FixedMission final : public IMissionMultiplySource {
public:
    FixedMission(int seat0, int seat1) : multiply_{seat0, seat1} {}
    int GetTotalMultiply(int playerIndex) const override { return multiply_[playerIndex]; }

private:
    int multiply_[2];
};

TEST(ResultDataTest, RecordOfAFinishedGame) {
    struct Case {
        const char* name;
        std::vector<ZanpoCard> winner;
        std::vector<ZanpoCard> loser;
        int winnerSeat;
        int loserGoes;
        bool chongTong;
        bool peeBak, kwangBak, goBak, mungDda;
        int mission;
    };
    // Ten pee is the least a winner needs for pee-bak. The loser must then hold between 1 and 7:
    // none at all is exempt, and 8 is enough to escape. A kookjin held as an animal counts 2 on
    // either side, so six singles and the kookjin make 8 and escape.
    const std::vector<ZanpoCard> tenPee = EightSingles() + Cards({{10, 1}});
    // Kwang-bak needs 3 bright points for the winner and no bright for the loser. Three brights
    // with the month-11 one give only 2 points, so they do not cause it.
    const std::vector<ZanpoCard> threeBrights = Cards({{0, 0}, {2, 0}, {7, 0}});
    // clang-format off
    const Case cases[] = {
        {"a loser without pee is not pee-bak", tenPee, Cards({{5, 0}}), 0, 0, false, false, false, false, false, 2},
        {"a loser with 7 pee is", tenPee, Cards({{4, 2}, {4, 3}, {5, 2}, {5, 3}, {6, 2}, {6, 3}, {7, 2}}), 0, 0, false,
         true, false, false, false, 2},
        {"a loser with 8 pee is not", tenPee,
         Cards({{4, 2}, {4, 3}, {5, 2}, {5, 3}, {6, 2}, {6, 3}, {7, 2}, {7, 3}}), 0, 0, false, false, false, false, false,
         2},
        {"the loser's kookjin animal counts 2", tenPee,
         Cards({{4, 2}, {4, 3}, {5, 2}, {5, 3}, {6, 2}, {6, 3}, {8, 0}}), 0, 0, false, false, false, false, false, 2},
        {"the winner's kookjin animal counts 2", EightSingles() + Cards({{8, 0}}), Cards({{4, 2}}), 0, 0, false, true,
         false, false, false, 2},
        {"kwang-bak: three brights against none", threeBrights, Cards({{4, 2}}), 1, 0, false, false, true, false, false, 3},
        {"no kwang-bak against one bright", threeBrights, Cards({{10, 0}}), 1, 0, false, false, false, false, false, 3},
        {"no kwang-bak for 2 bright points", Cards({{0, 0}, {2, 0}, {11, 0}}), Cards({{4, 2}}), 1, 0, false, false,
         false, false, false, 3},
        {"go-bak", threeBrights, Cards({{4, 2}}), 0, 1, false, false, true, true, false, 2},
        {"mung-dda at 7 animals",
         Cards({{1, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {9, 0}, {7, 1}}), Cards({{0, 0}}), 0, 0, false, false, false,
         false, true, 2},
        {"chong-tong uses no mission multiplier", Cards({}), Cards({}), 1, 0, true, false, false, false, false, 1},
    };
    // clang-format on
    const FixedMission mission(2, 3);
    for (const Case& c : cases) {
        std::array<Player, 2> seats = {Player(0, PlayerType::HUMAN), Player(1, PlayerType::AI)};
        PlayerAgent winnerAgent = Captured(c.winner, c.winnerSeat);
        PlayerAgent loserAgent = Captured(c.loser, 1 - c.winnerSeat);
        winnerAgent.goCount = 2;
        winnerAgent.shakingCount = 1;
        loserAgent.goCount = c.loserGoes;
        Player& winner = seats[static_cast<std::size_t>(c.winnerSeat)];
        Player& loser = seats[static_cast<std::size_t>(1 - c.winnerSeat)];
        // Player holds a plain pointer to its agent, so both agents have to stay alive until the
        // record has been made.
        winner.Agent = &winnerAgent;
        loser.Agent = &loserAgent;

        // The third argument is the seat from whose view the record is written. It is seat 0 in
        // each case, so isWin is false when seat 1 wins.
        const ResultData r = GameUtil::GetResultData(winner, loser, seats[0], 2, c.chongTong, mission);
        EXPECT_EQ(r.isWin, c.winnerSeat == 0) << c.name;
        EXPECT_EQ(r.baseScore, winnerAgent.score) << c.name;
        EXPECT_EQ(r.goCount, 2) << c.name;
        EXPECT_EQ(r.shakingCount, 1) << c.name;
        EXPECT_EQ(r.nagariCount, 2) << c.name;
        EXPECT_EQ(r.isChongTong, c.chongTong) << c.name;
        EXPECT_EQ(r.isPeeBak, c.peeBak) << c.name;
        EXPECT_EQ(r.isKwangBak, c.kwangBak) << c.name;
        EXPECT_EQ(r.isGoBak, c.goBak) << c.name;
        EXPECT_EQ(r.isMungDda, c.mungDda) << c.name;
        EXPECT_EQ(r.missionMultiply, c.mission) << c.name;
    }
}

TEST(ResultDataTest, BothSeatsMustBeBoundToTheirAgents) {
    PlayerAgent agent = Captured(EightSingles());
    Player bound(0, PlayerType::HUMAN);
    bound.Agent = &agent;
    const Player unbound(1, PlayerType::AI);
    const FixedMission mission(1, 1);
    // The unbound player is passed once as loser and once as winner, so a check of just one of the
    // two would not pass.
    EXPECT_THROW(GameUtil::GetResultData(bound, unbound, bound, 0, false, mission), std::invalid_argument);
    EXPECT_THROW(GameUtil::GetResultData(unbound, bound, bound, 0, false, mission), std::invalid_argument);
}

TEST(ResultDataTest, FinalScoreAndMultiplier) {
    struct Case {
        const char* name;
        ResultData result;
        int score;
        int multiply;
    };
    const auto make = [](int base, int goes, bool mung, bool pee, bool kwang, bool goBak, int shakes,
                         int nagari, int mission) {
        ResultData r;
        r.baseScore = base;
        r.goCount = goes;
        r.isMungDda = mung;
        r.isPeeBak = pee;
        r.isKwangBak = kwang;
        r.isGoBak = goBak;
        r.shakingCount = shakes;
        r.nagariCount = nagari;
        r.missionMultiply = mission;
        return r;
    };
    // The score and the multiplier are each held at this limit instead of overflowing. With a base
    // of half the limit plus 10 and a multiplier of 2, the score is capped while the multiplier
    // stays 2.
    constexpr int kMax = std::numeric_limits<int>::max();
    // clang-format off
    const Case cases[] = {
        {"nothing doubles", make(9, 0, false, false, false, false, 0, 0, 1), 9, 1},
        {"two goes do not double", make(9, 2, false, false, false, false, 0, 0, 1), 9, 1},
        {"worked example: 3 goes, pee-bak, a shake, mission x2", make(7, 3, false, true, false, false, 1, 0, 2), 112, 16},
        {"five goes multiply by 8", make(10, 5, false, false, false, false, 0, 0, 1), 80, 8},
        {"mung-dda, kwang-bak and go-bak", make(7, 0, true, false, true, true, 0, 0, 1), 56, 8},
        {"two carried draws", make(7, 0, false, false, false, false, 0, 2, 3), 84, 12},
        {"a large score holds at the 32-bit maximum", make(kMax / 2 + 10, 3, false, false, false, false, 0, 0, 1), kMax, 2},
        {"many doublings hold at the maximum", make(7, 40, true, true, true, true, 50, 3, 1), kMax, kMax},
        {"a large mission multiplier holds too", make(1000, 0, false, false, false, false, 0, 0, kMax), kMax, kMax},
        {"a negative count doubles nothing", make(7, 0, false, false, false, false, -3, -1, 1), 7, 1},
    };
    // clang-format on
    for (const Case& c : cases) {
        // The multiplier comes back through this argument. It starts at a value that no case
        // expects, so a call that failed to write it would be noticed.
        int multiply = -1;
        EXPECT_EQ(GameUtil::ScorePostProcessing(c.result, multiply), c.score) << c.name;
        EXPECT_EQ(multiply, c.multiply) << c.name;
    }
    EXPECT_TRUE(GameUtil::IsPeeBak(10, 1));
    EXPECT_FALSE(GameUtil::IsPeeBak(9, 1));
    EXPECT_TRUE(GameUtil::IsKwangBak(3, 0));
    EXPECT_FALSE(GameUtil::IsKwangBak(2, 0));
}

}  // namespace
