/*
 * Plays prepared positions and fixed deals through GameLoop with two scripted seats, then compares
 * the outcome, the engine's state and the text trace with the values expected by hand. Most tests
 * build a Position, queue answers in a ScriptedSeat and hand both to PlayOn, which attaches the
 * trace writer and the invariant checker and runs the loop to its end. A seat whose script has run
 * out plays on by itself, so a test scripts just the answers it is about. Cards are written
 * month/index counted from 0, and the trace adds the type between them, as in 3/YEOL/0.
 */
#include "gostop/engine/GameLoop.h"

#include <gtest/gtest.h>

#include <deque>

#include "gostop/engine/EngineTestSupport.h"
#include "gostop/engine/GameInvariantChecker.h"
#include "gostop/engine/GameTraceWriter.h"
#include "gostop/engine/SelfPlayPolicies.h"
#include "support/LogCapture.h"

namespace {

using GostopTest::Bonus;
using GostopTest::Card;
using GostopTest::Cards;
using GostopTest::OrderWith;
using GostopTest::Position;
using GostopTest::SpreadOrder;
using GostopTest::Text;
using Zanpo::Ingame::FirstLegalPolicy;
using Zanpo::Ingame::GameEndReason;
using Zanpo::Ingame::GameInvariantChecker;
using Zanpo::Ingame::GameLoop;
using Zanpo::Ingame::GameOutcome;
using Zanpo::Ingame::GameRules;
using Zanpo::Ingame::GameStep;
using Zanpo::Ingame::GameTraceWriter;
using Zanpo::Ingame::IGameObserver;
using Zanpo::Ingame::IMissionMultiplySource;
using Zanpo::Ingame::ISeatDecisions;
using Zanpo::Ingame::Engine::GameResultType;
using Zanpo::Ingame::Engine::PaeType;
using Zanpo::Ingame::Engine::ZanpoCard;
using Zanpo::Ingame::Engine::ZanpoEngine;
using Zanpo::Util::CardData;

// A seat that answers from a script, then plays like the first-legal policy.
class ScriptedSeat final : public ISeatDecisions {
public:
    // One answer to GetCard. The nothing flag is tested before card, so an empty card means a bomb
    // turn only while nothing is false.
    struct Pick {
        std::optional<ZanpoCard> card;  // none: a bomb turn
        bool shake = false;
        bool nothing = false;  // answer that there is nothing to play
    };
    static Pick Play(const ZanpoCard& card, bool shake = false) { return Pick{card, shake, false}; }
    static Pick BombTurn() { return Pick{std::nullopt, false, false}; }
    static Pick Nothing() { return Pick{std::nullopt, false, true}; }

    // Each queue is read from the front, one entry per question. When a queue is empty, picks
    // falls back to the first-legal policy, choices answers 0, and kookjin and goes leave the
    // answer at its default value.
    std::deque<Pick> picks;
    std::deque<int> choices;
    std::deque<bool> kookjin;
    std::deque<bool> goes;
    // The counters rise even when no answer is scripted, so a zero proves that the question was
    // never put.
    int kookjinAsked = 0;
    int goStopAsked = 0;

    std::optional<CardData> GetCard(const ZanpoEngine& engine, int seat) override {
        if (picks.empty())
            return fallback_.GetCard(engine, seat);
        // Copied rather than bound by reference, because pop_front destroys the front element and
        // the pick is still read below.
        const Pick pick = picks.front();
        picks.pop_front();
        if (pick.nothing)
            return std::nullopt;
        if (!pick.card)
            return CardData(std::nullopt, -1, 0);
        // The slot is looked up when the question comes, since earlier plays and draws change the
        // hand. A card that is not in the hand is still sent with whatever index the search gives,
        // which is how the refusal tests make an unplayable answer.
        const int slot = engine.PlayerAgents[static_cast<std::size_t>(seat)].HandCards.FindIndex(
            [&](const ZanpoCard& c) { return c.IsSame(*pick.card); });
        return CardData(*pick.card, slot, pick.shake ? 1 : 0);
    }
    Zanpo::UI::Popup::ChoiceCardData GetChoiceCard(const ZanpoEngine&, int,
                                                   std::span<const ZanpoCard>) override {
        if (choices.empty())
            return Zanpo::UI::Popup::ChoiceCardData(0);
        const int choice = choices.front();
        choices.pop_front();
        return Zanpo::UI::Popup::ChoiceCardData(choice);
    }
    Zanpo::UI::Popup::KookjinData GetChoiceKookjin(const ZanpoEngine&, int) override {
        ++kookjinAsked;
        Zanpo::UI::Popup::KookjinData answer;
        if (!kookjin.empty()) {
            answer.isUsingKookjin = kookjin.front();
            kookjin.pop_front();
        }
        return answer;
    }
    Zanpo::UI::Popup::GoAndStopData GetGoAndStop(const ZanpoEngine&, int) override {
        ++goStopAsked;
        Zanpo::UI::Popup::GoAndStopData answer;
        if (!goes.empty()) {
            answer.isGo = goes.front();
            goes.pop_front();
        }
        return answer;
    }

private:
    FirstLegalPolicy fallback_;
};

// The loop takes a single observer, so this one passes each step on to both the trace and the
// checker.
class Both final : public IGameObserver {
public:
    void OnStep(const ZanpoEngine& engine, const GameStep& step, const GameOutcome* outcome) override {
        trace.OnStep(engine, step, outcome);
        checker.OnStep(engine, step, outcome);
    }
    GameTraceWriter trace;
    GameInvariantChecker checker;
};

// Gives both seats a multiplier other than 1, so that a mission multiplier wrongly applied to four
// of a month would show in the result.
class FixedMission final : public IMissionMultiplySource {
public:
    int GetTotalMultiply(int) const override { return 5; }
};

// What is left of a game after PlayOn returns and its observer is gone: the outcome, the whole
// trace as text, and the failures, which are empty for a good run.
struct Played {
    GameOutcome outcome;
    std::string trace;
    std::vector<std::string> failures;
};

// Plays on from a position that is already set up. ResumeFrom comes before the loop runs, because
// the game starts in the middle and the checker has seen no deal. The seats are taken by reference
// so that the test can read their counters afterwards.
Played PlayOn(Position& p, ScriptedSeat& s0, ScriptedSeat& s1, GameRules rules = {}) {
    Both observer;
    observer.checker.ResumeFrom(p.engine());
    GameLoop loop(p.engine(), p.players, {&s0, &s1}, rules, &observer);
    Played played;
    played.outcome = loop.PlayToEnd();
    played.trace = observer.trace.Text();
    // The invariants hold for a position of all 50 cards.
    if (p.IsComplete())
        played.failures = observer.checker.Failures();
    // Checked for partial positions too, so an empty failure list still proves that the end of the
    // game reached the observer.
    if (!observer.checker.SawGameEnd())
        played.failures.push_back("no end");
    return played;
}

// Matches up to the end of a line but not from its start. The added newline keeps "bomb-turn 0
// left 1" from matching "left 10", or a steal of one card from matching a longer list.
bool Has(const std::string& trace, const std::string& line) {
    return trace.find(line + "\n") != std::string::npos;
}

// Four of a month at the deal, from fixed deals (seat 0 plays first and is dealt positions 4-8, 18-22).
TEST(GameLoopTest, FourOfAMonthAtTheDeal) {
    // Each placed pair is a position in the deal and the card put there. The cases use 0-3 and
    // 14-17 for the table, and 9-13 and 23-24 for seat 1.
    struct Case {
        const char* name;
        std::vector<std::pair<int, ZanpoCard>> placed;
        int winner;
        GameResultType result;
    };
    // Puts cards 0 to 3 of the month at the given positions in order: four(6, {0, 2, 14, 17})
    // places 6/0 at 0, 6/1 at 2, 6/2 at 14 and 6/3 at 17.
    const auto four = [](int month, std::initializer_list<int> at) {
        std::vector<std::pair<int, ZanpoCard>> placed;
        int position = 0;
        for (int index : at)
            placed.push_back({index, Card(month, position++)});
        return placed;
    };
    const auto join = [](std::vector<std::pair<int, ZanpoCard>> a,
                         const std::vector<std::pair<int, ZanpoCard>>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // clang-format off
    const Case cases[] = {
        {"four on the table", four(6, {0, 2, 14, 17}), -1, GameResultType::Draw},
        {"four in the user's hand", four(6, {4, 5, 19, 22}), 0, GameResultType::Win},
        {"four in the opponent's hand", four(6, {9, 13, 23, 24}), 1, GameResultType::Lose},
        {"four in both hands", join(four(6, {4, 5, 19, 22}), four(2, {9, 10, 11, 12})), -1, GameResultType::Draw},
        {"the table and the user's hand", join(four(6, {0, 1, 2, 3}), four(2, {4, 5, 6, 7})), -1, GameResultType::Draw},
    };
    // clang-format on
    const FixedMission mission;
    GameRules rules;
    // The rules keep only a pointer, so the mission has to outlive every loop that uses them.
    rules.missions = &mission;
    for (const Case& c : cases) {
        Position p;
        ScriptedSeat s0, s1;
        Both observer;
        GameLoop loop(p.engine(), p.players, {&s0, &s1}, rules, &observer);
        const GameOutcome outcome = loop.PlayGameWithOrder(0, OrderWith(SpreadOrder(), c.placed));
        EXPECT_EQ(outcome.winnerIndex, c.winner) << c.name;
        EXPECT_EQ(outcome.resultType, c.result) << c.name;
        EXPECT_EQ(outcome.reason, GameEndReason::ChongTong) << c.name;
        EXPECT_TRUE(outcome.isChongTong) << c.name;
        EXPECT_EQ(outcome.turnCount, 0) << c.name;
        // The streamed message is evaluated only when the check fails, so front() is not called on
        // an empty list. The other tests rely on this as well.
        EXPECT_TRUE(observer.checker.Ok()) << c.name << ": " << observer.checker.Failures().front();
        // A draw has no winner to score. A win is worth a flat 10, and stays 10 although the
        // mission source offers 5.
        if (c.winner >= 0) {
            EXPECT_EQ(outcome.result.baseScore, 10) << c.name;
            EXPECT_EQ(outcome.result.missionMultiply, 1)
                << c.name << ": no mission multiplier on four of a month";
            EXPECT_EQ(outcome.finalScore, 10) << c.name;
        }
    }

    // No four anywhere: the game is played.
    Position p;
    ScriptedSeat s0, s1;
    GameLoop loop(p.engine(), p.players, {&s0, &s1});
    EXPECT_NE(loop.PlayGameWithOrder(1, SpreadOrder()).reason, GameEndReason::ChongTong);
}

TEST(GameLoopTest, AThirdPpukWinsWithSevenMorePoints) {
    Position p;
    // Nothing is scripted: the first-legal policy plays 5/0 onto 5/1, and the flipped 5/2 makes it
    // three of month 5 on the table, a ppuk.
    p.Hand(0, Cards({{5, 0}, {9, 3}}))
        .Table(Cards({{5, 1}, {8, 2}}))
        .Pile(Cards({{5, 2}, {3, 3}}))
        .RestToPile()
        .Turn(0);
    // Two ppuks are entered beforehand so that the one played here is the third. Seat 0 starts
    // with no captured cards, so the base score of 7 comes from the ppuk rule and not from its
    // piles.
    p.seat(0).AddPpukCount(1);
    p.seat(0).AddPpukCount(2);
    ScriptedSeat s0, s1;
    const Played played = PlayOn(p, s0, s1);
    EXPECT_TRUE(Has(played.trace, "event 0 PPUK")) << played.trace;
    EXPECT_EQ(played.outcome.reason, GameEndReason::ThreePpuk);
    EXPECT_EQ(played.outcome.winnerIndex, 0);
    EXPECT_EQ(played.outcome.result.baseScore, 7);
    EXPECT_TRUE(played.failures.empty()) << played.failures.front();
}

TEST(GameLoopTest, SevenPointsOnTheLastTurnWinWithoutAQuestion) {
    Position p;
    // Three brights and the three red ribbons give 3 + 3 = 6 points. Taking 11/1 with the bright
    // 11/0 makes four brights, 4 + 3 = 7, on the turn that flips the only card of the pile.
    p.Hand(0, Cards({{11, 0}}))
        .Table(Cards({{11, 1}}))
        .Captured(0, Cards({{0, 0}, {2, 0}, {7, 0}, {0, 1}, {1, 1}, {2, 1}}));
    p.Pile(Cards({{6, 3}})).RestCapturedBy(1).Turn(0);
    ScriptedSeat s0, s1;
    // If the question were asked after all, the seat would go on instead of stopping, and
    // goStopAsked would no longer be 0.
    s0.goes = {true};
    const Played played = PlayOn(p, s0, s1);
    EXPECT_EQ(played.outcome.reason, GameEndReason::LastTurn);
    EXPECT_EQ(played.outcome.winnerIndex, 0);
    EXPECT_EQ(played.outcome.result.baseScore, 7);
    EXPECT_EQ(s0.goStopAsked, 0);
    EXPECT_TRUE(played.failures.empty()) << played.failures.front();
}

TEST(GameLoopTest, ADeckThatRunsOutWithoutSevenPointsIsADraw) {
    Position p;
    // The played 3/0, the flipped 6/3 and the table's 8/2 are of three different months, so seat 0
    // captures nothing and the pile is empty after one turn.
    p.Hand(0, Cards({{3, 0}})).Table(Cards({{8, 2}})).Pile(Cards({{6, 3}})).RestCapturedBy(1).Turn(0);
    ScriptedSeat s0, s1;
    const Played played = PlayOn(p, s0, s1);
    EXPECT_EQ(played.outcome.reason, GameEndReason::Nagari);
    EXPECT_EQ(played.outcome.resultType, GameResultType::Draw);
    EXPECT_EQ(s0.goStopAsked + s1.goStopAsked, 0);
    EXPECT_TRUE(played.failures.empty()) << played.failures.front();
}

TEST(GameLoopTest, GoThenStop) {
    // Seat 0 has 6 points (three brights, the red ribbons and a fourth ribbon); the fourth bright makes 7,
    // it goes (8), and a fifth ribbon makes 9, when it stops.
    Position p;
    // With 10/0 the score is 4 for the brights and 3 for the red ribbons; the go adds 1. Taking
    // 9/3 with 9/1 gives five ribbons for 1 more: 4 + 3 + 1 + 1 = 9. Only 19 cards are placed, so
    // PlayOn leaves out the invariant failures and reports just a missing end.
    p.Hand(0, Cards({{10, 0}, {9, 1}})).Hand(1, Cards({{6, 3}, {7, 3}}));
    p.Table(Cards({{10, 2}, {9, 3}, {3, 0}}))
        .Captured(0, Cards({{0, 0}, {2, 0}, {7, 0}, {0, 1}, {1, 1}, {2, 1}, {4, 1}}));
    p.Pile(Cards({{5, 3}, {8, 3}, {11, 3}, {1, 3}, {2, 3}})).Turn(0);
    ScriptedSeat s0, s1;
    s0.picks = {ScriptedSeat::Play(Card(10, 0)), ScriptedSeat::Play(Card(9, 1))};
    s0.goes = {true, false};
    const Played played = PlayOn(p, s0, s1);
    EXPECT_TRUE(Has(played.trace, "go 0 count 1 score 8")) << played.trace;
    EXPECT_TRUE(Has(played.trace, "stop 0 score 9")) << played.trace;
    EXPECT_EQ(played.outcome.reason, GameEndReason::Stop) << played.trace;
    EXPECT_EQ(played.outcome.winnerIndex, 0);
    EXPECT_EQ(played.outcome.result.goCount, 1);
    EXPECT_EQ(played.outcome.result.baseScore, 9);
    EXPECT_EQ(s0.goStopAsked, 2);
    EXPECT_TRUE(played.failures.empty()) << played.failures.front();
}

// The cases differ in whether 8/0, counted as two pee, would bring the seat to 7 points. With 6
// points and 8 pee it makes 10 pee, worth 1 point, and so 7. From 4 points that is only 5, and 7
// pee become 9, which score nothing. With exactly five animals the point gained for pee is lost
// again on the animals.
TEST(GameLoopTest, KookjinQuestion) {
    struct Case {
        const char* name;
        std::vector<ZanpoCard> captured;
        bool asked;
    };
    const std::vector<ZanpoCard> eightPee =
        Cards({{0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 2}, {2, 3}, {3, 2}, {3, 3}});
    // Adds the eight pee unless told not to; the "7 pee" case turns this off and lists its own
    // seven.
    const auto with = [&](std::vector<ZanpoCard> extra, bool pee = true) {
        if (pee)
            extra.insert(extra.end(), eightPee.begin(), eightPee.end());
        return extra;
    };
    // clang-format off
    const Case cases[] = {
        {"6 points and 8 pee", with(Cards({{8, 0}, {0, 0}, {2, 0}, {7, 0}, {0, 1}, {1, 1}, {2, 1}})), true},
        {"4 points", with(Cards({{8, 0}, {0, 0}, {2, 0}, {10, 0}, {11, 0}})), false},
        {"7 pee", with(Cards({{8, 0}, {0, 0}, {2, 0}, {7, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3},
                                 {2, 2}, {2, 3}, {3, 2}}),
                       false),
         false},
        {"exactly 5 animals and 5 points", with(Cards({{8, 0}, {4, 0}, {5, 0}, {6, 0}, {9, 0}, {0, 0}, {2, 0}, {7, 0}, {10, 0}})),
         false},
    };
    // clang-format on
    for (const Case& c : cases) {
        Position p;
        // Months 11, 6 and 4 do not match, so the turn captures nothing and seat 0 is judged on
        // exactly the cards of the case.
        p.Hand(0, Cards({{11, 2}}))
            .Table(Cards({{6, 3}}))
            .Captured(0, c.captured)
            .Pile(Cards({{4, 3}}))
            .RestCapturedBy(1);
        p.Turn(0);
        ScriptedSeat s0, s1;
        // Yes is scripted in every case, so isUsedKookjin stays false in the others only because
        // nobody asked.
        s0.kookjin = {true};
        const Played played = PlayOn(p, s0, s1);
        EXPECT_EQ(s0.kookjinAsked, c.asked ? 1 : 0) << c.name;
        EXPECT_EQ(p.seat(0).isUsedKookjin, c.asked) << c.name;
        EXPECT_EQ(Has(played.trace, "kookjin 0 double-pee"), c.asked) << c.name << "\n" << played.trace;
        if (c.asked) {
            EXPECT_FALSE(p.seat(0).IsHaveKookjinYeol()) << c.name;
            EXPECT_EQ(p.seat(0).GetPeeCount(false), 10) << c.name;
        }
        EXPECT_TRUE(played.failures.empty()) << c.name << ": " << played.failures.front();
    }
}

TEST(GameLoopTest, TheLosersKookjinBecomesADoublePee) {
    Position p;
    p.Hand(0, Cards({{11, 0}})).Table(Cards({{11, 1}}));
    // Seat 1 holds five single pee and 8/0. Once 8/0 counts as two, it has 5 + 2 = 7, which still
    // falls under pee-bak.
    p.Captured(1, Cards({{8, 0}, {4, 2}, {4, 3}, {5, 2}, {5, 3}, {6, 2}}))
        .Pile(Cards({{6, 3}}))
        .RestCapturedBy(0)
        .Turn(0);
    ScriptedSeat s0, s1;
    const Played played = PlayOn(p, s0, s1);
    // An assertion that stops the test, because the checks below mean something only if seat 1 is
    // the loser.
    ASSERT_EQ(played.outcome.winnerIndex, 0) << played.trace;
    EXPECT_FALSE(p.seat(1).IsHaveKookjinYeol());
    EXPECT_EQ(p.seat(1).GetPeeCount(false), 7);
    EXPECT_TRUE(played.outcome.result.isPeeBak) << "7 pee with the kookjin";
    EXPECT_TRUE(played.failures.empty()) << played.failures.front();
}

TEST(GameLoopTest, ABonusCardFromTheHandLetsTheSameSeatPlayAgain) {
    Position p;
    // The bonus card draws 6/3 from the pile into the hand and steals 5/2, the only card seat 1
    // has captured. Seat 0 then plays 3/0 within the same turn.
    p.Hand(0, {Bonus(0), Card(3, 0)})
        .Hand(1, Cards({{4, 1}, {6, 0}}))
        .Table(Cards({{8, 2}}))
        .Captured(1, Cards({{5, 2}}));
    p.Pile(Cards({{6, 3}, {9, 2}, {10, 3}, {11, 3}, {1, 3}})).Turn(0);
    ScriptedSeat s0, s1;
    s0.picks = {ScriptedSeat::Play(Bonus(0)), ScriptedSeat::Play(Card(3, 0))};
    const Played played = PlayOn(p, s0, s1);
    // Position sets the turn count to 4, so the first turn traced is 5. Comparing the start of the
    // trace, rather than searching it, also proves that nothing comes before these lines.
    const std::string expected =
        "turn 5 seat 0 hand 3/YEOL/0 13/PEE/0\n"
        "bonus 0 13/PEE/0 draw 6/PEE/3\n"
        "steal 0 from 1 5/PEE/2\n";
    EXPECT_EQ(played.trace.substr(0, expected.size()), expected) << played.trace;
    EXPECT_TRUE(Has(played.trace, "play 0 3/YEOL/0 slot 0 shake 0 table 0 event NONE")) << played.trace;
    EXPECT_NE(played.trace.find("turn 6 seat 1"), std::string::npos)
        << "one turn for the bonus card and the play";
    EXPECT_EQ(played.trace.find("turn 6 seat 0"), std::string::npos);
    EXPECT_TRUE(played.failures.empty()) << played.failures.front();
}

TEST(GameLoopTest, ABonusCardDrawingTheLastCardLeavesAFlipOfNothing) {
    // The pile holds one card: the bonus card draws it, and the play's flip finds the pile empty.
    Position p;
    p.Hand(0, {Bonus(0), Card(3, 0)}).Table(Cards({{8, 2}})).Pile(Cards({{6, 3}})).RestCapturedBy(1).Turn(0);
    ScriptedSeat s0, s1;
    s0.picks = {ScriptedSeat::Play(Bonus(0)), ScriptedSeat::Play(Card(3, 0))};
    const Played played = PlayOn(p, s0, s1);
    EXPECT_TRUE(Has(played.trace, "bonus 0 13/PEE/0 draw 6/PEE/3")) << played.trace;
    EXPECT_TRUE(Has(played.trace, "flip 0 nothing")) << played.trace;
    EXPECT_TRUE(Has(played.trace, "floor 0 3/YEOL/0")) << played.trace;
    EXPECT_EQ(played.outcome.reason, GameEndReason::Nagari);
    // The drawn card is never played: the game ends when the pile is empty, even with a card left
    // in the hand.
    EXPECT_EQ(Text(p.seat(0).HandCards), "6/3");
    EXPECT_TRUE(played.failures.empty()) << played.failures.front();
}

TEST(GameLoopTest, BombAndBombTurns) {
    Position p;
    // Three cards of month 3 in the hand and the fourth on the table make a bomb; the script names
    // only 3/0 and the other two follow. The pile's eight cards last for four turns of each seat,
    // so seat 0 gets to ask for a third bomb turn.
    p.Hand(0, Cards({{3, 0}, {3, 1}, {3, 2}, {9, 0}})).Hand(1, Cards({{4, 1}, {6, 0}, {7, 3}, {10, 2}}));
    p.Table(Cards({{3, 3}, {8, 2}})).Captured(1, Cards({{5, 2}}));
    p.Pile(Cards({{11, 3}, {2, 2}, {1, 1}, {0, 3}, {1, 3}, {2, 3}, {0, 2}, {9, 2}})).Turn(0);
    ScriptedSeat s0, s1;
    // A bomb leaves two turns without a card from the hand. The third request is refused, and
    // since the script is then empty, the first-legal policy answers instead.
    s0.picks = {ScriptedSeat::Play(Card(3, 0)), ScriptedSeat::BombTurn(), ScriptedSeat::BombTurn(),
                ScriptedSeat::BombTurn()};
    const Played played = PlayOn(p, s0, s1);
    EXPECT_TRUE(Has(played.trace, "play 0 3/YEOL/0 slot 0 shake 0 table 1 event BOMB")) << played.trace;
    EXPECT_TRUE(Has(played.trace, "capture 0 3/YEOL/0 3/PEE/3 3/TEE/1 3/PEE/2")) << played.trace;
    EXPECT_TRUE(Has(played.trace, "steal 0 from 1 5/PEE/2")) << played.trace;
    EXPECT_TRUE(Has(played.trace, "bomb-turn 0 left 1")) << played.trace;
    EXPECT_TRUE(Has(played.trace, "bomb-turn 0 left 0")) << played.trace;
    EXPECT_TRUE(Has(played.trace, "refused 0 -")) << "a third bomb turn is refused: " << played.trace;
    // A bomb counts as a shake, even though the pick did not ask for one.
    EXPECT_EQ(p.seat(0).shakingCount, 1);
    EXPECT_EQ(p.seat(0).remainBombCount, 0);
    EXPECT_NE(played.outcome.reason, GameEndReason::Aborted) << played.trace;
    EXPECT_TRUE(played.failures.empty()) << played.failures.front();
}

TEST(GameLoopTest, AShakeCountsForTheResult) {
    Position p;
    // The same three cards as in the bomb test, but with no card of month 3 on the table, so this
    // is a shake, and it happens because the pick asks for it.
    p.Hand(0, Cards({{3, 0}, {3, 1}, {3, 2}})).Table(Cards({{8, 2}}));
    p.Captured(0, Cards({{0, 0}, {2, 0}, {7, 0}, {0, 1}, {1, 1}, {2, 1}}))
        .Pile(Cards({{10, 0}}))
        .RestCapturedBy(1)
        .Turn(0);
    ScriptedSeat s0, s1;
    s0.picks = {ScriptedSeat::Play(Card(3, 0), true)};
    const Played played = PlayOn(p, s0, s1);
    EXPECT_TRUE(Has(played.trace, "play 0 3/YEOL/0 slot 0 shake 1 table 0 event SHAKING")) << played.trace;
    // The flipped bright is laid out; seat 0 has 6 points and the deck ran out.
    EXPECT_EQ(played.outcome.reason, GameEndReason::Nagari);
    EXPECT_EQ(p.seat(0).shakingCount, 1);
    EXPECT_TRUE(played.failures.empty()) << played.failures.front();
}

TEST(GameLoopTest, ARefusedPlayIsAskedAgainAndNeverFlippedOn) {
    ZanpoTest::LogCapture log;
    Position p;
    p.Hand(0, Cards({{3, 0}})).Table(Cards({{8, 2}})).Pile(Cards({{6, 3}})).RestCapturedBy(1).Turn(0);
    ScriptedSeat s0, s1;
    // A card lying on the table, no card at all, and a bonus card the seat does not hold: three
    // refusals in a row, below the limit that ends the game.
    s0.picks = {ScriptedSeat::Play(Card(8, 2)), ScriptedSeat::Nothing(), ScriptedSeat::Play(Bonus(1)),
                ScriptedSeat::Play(Card(3, 0))};
    const Played played = PlayOn(p, s0, s1);
    // One search across the line breaks, so that a flip or any other step between the refusals and
    // the valid play would make it fail.
    EXPECT_NE(played.trace.find("refused 0 8/PEE/2\nrefused 0 -\nrefused 0 13/PEE/1\nplay 0 3/YEOL/0"),
              std::string::npos)
        << played.trace;
    EXPECT_TRUE(Has(played.trace, "flip 0 6/PEE/3 table 0"))
        << "one flip, after the valid play: " << played.trace;
    EXPECT_EQ(played.outcome.reason, GameEndReason::Nagari);
    EXPECT_TRUE(played.failures.empty()) << played.failures.front();
}

TEST(GameLoopTest, ASeatThatKeepsGivingUnplayableAnswersEndsTheGameAsADraw) {
    ZanpoTest::LogCapture log;
    Position p;
    p.Hand(0, Cards({{3, 0}})).Table(Cards({{8, 2}})).Pile(Cards({{6, 3}, {7, 3}})).RestCapturedBy(1).Turn(0);
    ScriptedSeat s0, s1;
    // Exactly as many bad answers as the limit, each naming a card that is still in the pile. If
    // the loop asked once more, the fallback would play 3/0 and the hand check below would fail.
    for (int i = 0; i < GameLoop::MAX_REFUSED_ANSWERS; ++i)
        s0.picks.push_back(ScriptedSeat::Play(Card(7, 3)));
    GameLoop loop(p.engine(), p.players, {&s0, &s1});
    const GameOutcome outcome = loop.PlayToEnd();
    EXPECT_EQ(outcome.reason, GameEndReason::Aborted);
    EXPECT_EQ(outcome.resultType, GameResultType::Draw);
    // The text spells out the number 5, so it has to change together with MAX_REFUSED_ANSWERS.
    EXPECT_EQ(log.Count("Seat 0 gave 5 unplayable answers in a row; the game ends as a draw"), 1);
    EXPECT_EQ(p.engine()._cardQueue.Count(), 2) << "nothing was flipped";
    EXPECT_EQ(Text(p.seat(0).HandCards), "3/0");
}

TEST(GameLoopTest, ChoicesComeFromTheSeat) {
    Position p;
    p.Hand(0, Cards({{7, 2}, {9, 0}})).Hand(1, Cards({{4, 1}, {5, 1}}));
    // The played 7/2 and the flipped 6/3 each find two cards of their month on the table, so one
    // turn asks for two choices.
    p.Table(Cards({{7, 0}, {7, 3}, {6, 0}, {6, 2}})).Pile(Cards({{6, 3}, {8, 3}, {10, 3}, {11, 3}})).Turn(0);
    ScriptedSeat s0, s1;
    // The choice is an index into the offered cards: 1 takes 7/3, the second offered, and 0 takes
    // 6/0, the first. The 1 matters, since an empty script would answer 0.
    s0.choices = {1, 0};
    const Played played = PlayOn(p, s0, s1);
    EXPECT_TRUE(Has(played.trace, "choice-offer 0 7/KWANG/0 7/PEE/3")) << played.trace;
    EXPECT_TRUE(Has(played.trace, "choice 0 took 7/PEE/3")) << played.trace;
    EXPECT_TRUE(Has(played.trace, "choice-offer 0 6/YEOL/0 6/PEE/2")) << played.trace;
    EXPECT_TRUE(Has(played.trace, "choice 0 took 6/YEOL/0")) << played.trace;
    EXPECT_TRUE(Has(played.trace, "capture 0 7/PEE/2 7/PEE/3 6/PEE/3 6/YEOL/0")) << played.trace;
    EXPECT_NE(played.outcome.reason, GameEndReason::Aborted) << played.trace;
    EXPECT_TRUE(played.failures.empty()) << played.failures.front();
}

}  // namespace
