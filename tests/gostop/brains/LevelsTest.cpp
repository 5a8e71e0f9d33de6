// The decisions of the three opponent levels on fixed positions.

#include <gtest/gtest.h>

#include "gostop/brains/BrainTestSupport.h"
#include "gostop/brains/LevelAi.h"
#include "records/ZanpoGlobalValue.h"
#include "support/LogCapture.h"

namespace {

using Data::Money;
using GostopTest::Answer;
using GostopTest::Bonus;
using GostopTest::BrainTable;
using GostopTest::Card;
using GostopTest::Cards;
using Zanpo::Ingame::AIBase;
using Zanpo::Ingame::EasyAi;
using Zanpo::Ingame::HardAi;
using Zanpo::Ingame::NormalAi;
using Zanpo::Ingame::Engine::ZanpoCard;

// The card answer of each level on the same position and script.
struct ByLevel {
    std::string easy, normal, hard;
};

// Builds the position anew for each level and refills the queue from the start, so that no level
// meets draws used up by another. The setup runs three times and must place the same cards each
// time. A block ends each table, with its scripted source, before the next is made.
template <class Setup>
ByLevel CardOfEachLevel(Setup setup, std::vector<int> script = {}) {
    ByLevel answers;
    {
        BrainTable t;
        setup(t);
        t.random.ints.assign(script.begin(), script.end());
        answers.easy = Answer(t.Brain<EasyAi>().GetCard());
    }
    {
        BrainTable t;
        setup(t);
        t.random.ints.assign(script.begin(), script.end());
        answers.normal = Answer(t.Brain<NormalAi>().GetCard());
    }
    {
        BrainTable t;
        setup(t);
        t.random.ints.assign(script.begin(), script.end());
        answers.hard = Answer(t.Brain<HardAi>().GetCard());
    }
    return answers;
}

void ExpectAnswers(const ByLevel& actual, const ByLevel& expected, const char* what) {
    EXPECT_EQ(actual.easy, expected.easy) << "easy: " << what;
    EXPECT_EQ(actual.normal, expected.normal) << "normal: " << what;
    EXPECT_EQ(actual.hard, expected.hard) << "hard: " << what;
}

// The three cases walk down the order of preference: an own set, then a position where the levels
// part, then one where no capture scores. Hard's answers here have the shake flag clear and those
// of Easy and Normal have it set, which is part of what is compared.
TEST(LevelsTest, WhichCaptureEachLevelPrefers) {
    struct Case {
        const char* what;
        void (*setup)(BrainTable&);
        ByLevel expected;
    };
    const Case cases[] = {
        {"completing its own red ribbons comes first",
         [](BrainTable& t) {
             // With 0/1 and 1/1 captured, 2/2 takes the third red ribbon, 2/1. The other captures
             // compete with it and lose: 9/2 would take the blue ribbon the user lacks, and 4/2
             // and 4/3 are a doubled month.
             t.p.Captured(1, Cards({{0, 1}, {1, 1}}));
             t.p.Captured(0, Cards({{5, 1}, {8, 1}}));
             t.p.Hand(1, Cards({{2, 2}, {4, 2}, {4, 3}, {9, 2}, {11, 2}}))
                 .Table(Cards({{2, 1}, {4, 0}, {9, 1}}));
         },
         {"2/2 slot 0 shake", "2/2 slot 0 shake", "2/2 slot 0"}},
        {"Hard blocks the user's blue ribbons, Normal takes the third bright, Easy the doubled month",
         [](BrainTable& t) {
             // One position holds three reasons: 9/2 takes 9/1, the ribbon missing beside the
             // user's 5/1 and 8/1; 7/2 takes 7/0, a third bright beside 0/0 and 2/0; 4/2 and 4/3
             // both match 4/0. Each level ranks a different one first.
             t.p.Captured(1, Cards({{0, 0}, {2, 0}}));
             t.p.Captured(0, Cards({{5, 1}, {8, 1}}));
             t.p.Hand(1, Cards({{4, 2}, {4, 3}, {7, 2}, {9, 2}, {11, 2}}))
                 .Table(Cards({{4, 0}, {7, 0}, {9, 1}}));
         },
         {"4/2 slot 0 shake", "7/2 slot 2 shake", "9/2 slot 3"}},
        {"nothing scores: Normal takes the high-value bright, Hard a month nobody has, Easy any",
         [](BrainTable& t) {
             // The user's 3/0 makes month 3 a touched one, so Hard draws from 6/2 and 10/2, and
             // index 1 is 10/2. Easy draws from all three captures, where index 1 is 6/2.
             t.p.Captured(0, Cards({{3, 0}}));
             t.p.Hand(1, Cards({{3, 2}, {6, 2}, {10, 2}, {11, 2}})).Table(Cards({{3, 3}, {6, 3}, {10, 0}}));
         },
         // Easy's random capture and Hard's fresh month take the script's first value: index 1.
         {"6/2 slot 1 shake", "10/2 slot 2 shake", "10/2 slot 2"}},
    };
    for (const Case& c : cases)
        ExpectAnswers(CardOfEachLevel(c.setup, {1}), c.expected, c.what);
}

TEST(LevelsTest, ABrainInSeatZeroReadsSeatOneAsItsUser) {
    // The mirrored position of the second case above: Hard in seat 0 blocks seat 1's blue ribbons.
    BrainTable t;
    t.p.Captured(0, Cards({{0, 0}, {2, 0}}));
    t.p.Captured(1, Cards({{5, 1}, {8, 1}}));
    t.p.Hand(0, Cards({{4, 2}, {4, 3}, {7, 2}, {9, 2}, {11, 2}})).Table(Cards({{4, 0}, {7, 0}, {9, 1}}));
    EXPECT_EQ(Answer(t.Brain<HardAi>(0).GetCard()), "9/2 slot 3");
    EXPECT_EQ(Answer(t.Brain<NormalAi>(0).GetCard()), "7/2 slot 2 shake");
}

// The steal needs a pee pile that is not empty and holds double pee alone. When it applies, Hard
// puts it even before completing its own set, while Easy and Normal give the same answer in all
// three cases.
TEST(LevelsTest, HardStealsPeeFromAUserWhoHoldsOnlyDoublePee) {
    // The brain could complete its red ribbons with 2/2, and holds a bonus card.
    const auto position = [](BrainTable& t, std::vector<ZanpoCard> userPee) {
        t.p.Captured(1, Cards({{0, 1}, {1, 1}}));
        t.p.Captured(0, userPee);
        t.p.Hand(1, {Card(2, 2), Card(6, 2), Bonus(0)}).Table(Cards({{2, 1}}));
    };
    struct Case {
        const char* what;
        std::vector<ZanpoCard> userPee;
        ByLevel expected;
    };
    const Case cases[] = {
        {"only double pee: Hard plays the bonus card",
         Cards({{10, 1}, {11, 3}}),
         {"2/2 slot 0 shake", "2/2 slot 0 shake", "13/0 slot 2"}},
        {"a plain pee among them: no steal",
         Cards({{10, 1}, {3, 2}}),
         {"2/2 slot 0 shake", "2/2 slot 0 shake", "2/2 slot 0"}},
        {"no pee pile at all: no steal", {}, {"2/2 slot 0 shake", "2/2 slot 0 shake", "2/2 slot 0"}},
    };
    for (const Case& c : cases)
        ExpectAnswers(CardOfEachLevel([&](BrainTable& t) { position(t, c.userPee); }), c.expected, c.what);

    // The steal also takes a bomb month or an eat-ppuk card (at random), with the flag clear.
    BrainTable t;
    t.p.Captured(0, Cards({{10, 1}}));
    t.p.Hand(1, Cards({{2, 3}, {5, 0}, {5, 1}, {5, 2}})).Table(Cards({{2, 0}, {2, 1}, {2, 2}, {5, 3}}));
    t.random.ints = {1};  // of the bomb months 2 (with the stack) and 5
    // Months are listed in hand order, 2/3 in slot 0 and then 5/0 in slot 1, so index 1 is month
    // 5. The same kind of bomb outside a steal is answered with the flag set.
    EXPECT_EQ(Answer(t.Brain<HardAi>().GetCard()), "5/0 slot 1");
    BrainTable u;
    u.p.Captured(0, Cards({{10, 1}}));
    u.p.Hand(1, Cards({{2, 3}, {6, 2}})).Table(Cards({{2, 0}, {2, 1}, {2, 2}}));
    EXPECT_EQ(Answer(u.Brain<HardAi>().GetCard()), "2/3 slot 0");
}

TEST(LevelsTest, NothingToCapture) {
    struct Case {
        const char* what;
        void (*setup)(BrainTable&);
        ByLevel expected;
    };
    const Case cases[] = {
        {"three of a month in hand and one on the table: a bomb with the first of the three",
         [](BrainTable& t) {
             t.p.Hand(1, Cards({{3, 2}, {5, 0}, {5, 1}, {5, 2}})).Table(Cards({{5, 3}, {9, 3}}));
         },
         {"5/0 slot 1 shake", "5/0 slot 1 shake", "5/0 slot 1 shake"}},
        {"a bonus card comes before the bomb",
         [](BrainTable& t) {
             t.p.Hand(1, {Card(5, 0), Card(5, 1), Card(5, 2), Bonus(1)}).Table(Cards({{5, 3}}));
         },
         {"13/1 slot 3", "13/1 slot 3", "13/1 slot 3"}},
        {"bomb turns left and a repeated month: Hard spends a bomb turn, the others play the month",
         [](BrainTable& t) {
             // Month 4 is held twice and the user's 4/0 makes it a touched month, which is the
             // reason to play it. Only Hard puts the bomb turn before it. The repeated month is a
             // single choice, so the scripted 1 is not used for it and its first card, 4/2, is
             // played.
             t.p.Hand(1, Cards({{4, 2}, {4, 3}, {6, 2}})).Table(Cards({{9, 3}}));
             t.p.Captured(0, Cards({{4, 0}}));
             t.p.seat(1).remainBombCount = 1;
         },
         {"4/2 slot 0 shake", "4/2 slot 0 shake", "bomb turn slot -1"}},
        {"a repeated month nobody has touched is no reason",
         [](BrainTable& t) {
             // Without a captured month-4 card the repeated month does not count, and the answer
             // comes from a discard draw: index 1 is 4/3 in slot 1, where the case before gave
             // 4/2.
             t.p.Hand(1, Cards({{4, 2}, {4, 3}, {6, 2}})).Table(Cards({{9, 3}}));
         },
         // Discards: Easy any hand card, the others an unimportant card (the script's first value: index 1).
         {"4/3 slot 1 shake", "4/3 slot 1 shake", "4/3 slot 1 shake"}},
    };
    for (const Case& c : cases)
        ExpectAnswers(CardOfEachLevel(c.setup, {1}), c.expected, c.what);
}

TEST(LevelsTest, DiscardsKeepWhatTheUserNeedsAndShakeTwoTimesInThree) {
    // The user needs the birds (two captured): 1/0 in the brain's hand is no discard for Normal and Hard.
    const auto position = [](BrainTable& t) {
        t.p.Captured(0, Cards({{3, 0}, {7, 1}}));
        t.p.Hand(1, Cards({{1, 0}, {2, 2}})).Table(Cards({{9, 3}}));
    };
    // Easy draws from both cards, so 0 gives 1/0. For the other two, 1/0 is filtered out as the
    // bird the user lacks, and 0 is the first of what is left, 2/2 in slot 1.
    ExpectAnswers(CardOfEachLevel(position, {0}),
                  {"1/0 slot 0 shake", "2/2 slot 1 shake", "2/2 slot 1 shake"}, "unimportant first");

    // A shake month (three of month 6, none on the table).
    struct Case {
        const char* what;
        int userGoes;
        // 1 leaves the hand at four cards and 2 adds 11/2 for a hand of five, the two sizes on
        // either side of the limit once the user has called go.
        int extraCards;  // beside the three of month 6
        // Feeds the draw that decides the flag, where 0 means no shake. The choice of 6/0 itself
        // uses nothing from the queue, as the animal goes before the ribbon and the pee.
        std::vector<int> script;
        const char* expected;
    };
    // clang-format off
    const Case cases[] = {
        {"no go by the user: shaken unless the draw is 0", 0, 1, {1}, "6/0 slot 0 shake"},
        {"no go by the user, draw 0: not shaken", 0, 1, {0}, "6/0 slot 0"},
        {"the user called go, 4 cards: never shaken", 1, 1, {1}, "6/0 slot 0"},
        {"the user called go, 5 cards: shaken two times in three", 1, 2, {2}, "6/0 slot 0 shake"},
    };
    // clang-format on
    for (const Case& c : cases) {
        ByLevel expected{c.expected, c.expected, c.expected};
        ExpectAnswers(CardOfEachLevel(
                          [&](BrainTable& t) {
                              std::vector<ZanpoCard> hand = Cards({{6, 0}, {6, 1}, {6, 2}, {9, 2}});
                              if (c.extraCards > 1)
                                  hand.push_back(Card(11, 2));
                              t.p.Hand(1, hand).Table(Cards({{3, 3}}));
                              t.p.seat(0).goCount = c.userGoes;
                          },
                          c.script),
                      expected, c.what);
    }
}

TEST(LevelsTest, FirstTurnOfAFullHandPlaysForADoublePee) {
    // Ten cards; 10/2 would take the double pee 10/1, 3/3 a plain pee.
    const auto position = [](BrainTable& t) {
        // Only months 3 and 10 match the table, so there are exactly two captures, in slots 3 and
        // 9. The ten cards are the full hand that the first-turn rule asks for.
        t.p.Hand(1, Cards({{0, 2}, {1, 2}, {2, 2}, {3, 3}, {4, 2}, {5, 2}, {6, 2}, {8, 2}, {9, 2}, {10, 2}}))
            .Table(Cards({{3, 2}, {10, 1}, {11, 0}}));
    };
    // The draw of one in three picks the double pee, the others the plain one; Easy has no such rule.
    ExpectAnswers(CardOfEachLevel(position, {0, 1}),
                  {"3/3 slot 3 shake", "10/2 slot 9 shake", "10/2 slot 9 shake"}, "draw 0");
    // Easy reads the same number as an index into its two captures, 0 for 3/3 and 1 for 10/2,
    // which is why its answers run opposite to those of Normal and Hard.
    ExpectAnswers(CardOfEachLevel(position, {1, 1}),
                  {"10/2 slot 9 shake", "3/3 slot 3 shake", "3/3 slot 3 shake"}, "draw 1");
    // With both bonus cards out the double pee is taken without a draw.
    ExpectAnswers(CardOfEachLevel(
                      [&](BrainTable& t) {
                          position(t);
                          // The script is the one that gave the plain pee for Normal and Hard
                          // above, so 10/2 now shows that the draw was skipped. Easy still answers
                          // by its index 1.
                          t.p.Captured(0, {Bonus(0)}).Captured(1, {Bonus(1)});
                      },
                      {1, 1}),
                  {"10/2 slot 9 shake", "10/2 slot 9 shake", "10/2 slot 9 shake"}, "both bonus cards out");
}

// Each position defeats some of the rules, and every level must still come out with a card that
// really is in the hand. Four scripts per position and level send the draws both ways.
TEST(LevelsTest, AHandWithNothingForARuleFallsToTheNextAndAlwaysPlaysAHandCard) {
    struct Case {
        const char* what;
        void (*setup)(BrainTable&);
    };
    const Case cases[] = {
        {"a whole month in hand, nothing on the table of it",
         [](BrainTable& t) {
             t.p.Hand(1, Cards({{9, 0}, {9, 1}, {9, 2}, {9, 3}})).Table(Cards({{3, 3}}));
         }},
        {"a whole month in hand and a user with only double pee",
         [](BrainTable& t) {
             t.p.Hand(1, Cards({{9, 0}, {9, 1}, {9, 2}, {9, 3}})).Table(Cards({{3, 3}}));
             t.p.Captured(0, Cards({{11, 3}}));
         }},
        // The stack of three with a bonus card counts four for month 2, yet the hand has no month-2 card: the
        // steal has nothing to play and the level goes on with its other rules.
        {"a ppuk stack with a bonus card, no card of its month in hand, a user with only double pee",
         [](BrainTable& t) {
             t.p.Hand(1, Cards({{6, 2}, {7, 2}})).Table(Cards({{2, 0}, {2, 1}, {2, 2}}));
             t.p.TableOn(Bonus(0), 2);
             t.p.Captured(0, Cards({{10, 1}}));
         }},
        {"every card important to the user",
         [](BrainTable& t) {
             // The user lacks the bird 1/0 and the red ribbon 1/1, so both hand cards are
             // important and the filtered list is empty. The discard has to fall back to the hand
             // itself.
             t.p.Captured(0, Cards({{3, 0}, {7, 1}, {0, 1}, {2, 1}}));
             t.p.Hand(1, Cards({{1, 0}, {1, 1}})).Table(Cards({{9, 3}}));
         }},
    };
    for (const Case& c : cases) {
        for (int level = 0; level < 3; ++level) {
            for (int draw = 0; draw < 4; ++draw) {
                BrainTable t;
                c.setup(t);
                // The first two values run through the four pairs of 0 and 1, and the third
                // repeats the first: a draw of 2 gives 0, 1, 0. Larger values could lie outside
                // the range of a two-way draw, which makes ScriptedRandom throw.
                t.random.ints = {draw % 2, draw / 2, draw % 2};
                std::optional<Zanpo::Util::CardData> answer;
                if (level == 0)
                    answer = t.Brain<EasyAi>().GetCard();
                else if (level == 1)
                    answer = t.Brain<NormalAi>().GetCard();
                else
                    answer = t.Brain<HardAi>().GetCard();
                ASSERT_TRUE(answer && answer->zanpoCard) << c.what;
                const auto& hand = t.p.seat(1).HandCards;
                ASSERT_GE(answer->slot, 0) << c.what;
                ASSERT_LT(answer->slot, hand.Count()) << c.what;
                EXPECT_TRUE(hand[static_cast<std::size_t>(answer->slot)].IsSame(*answer->zanpoCard))
                    << c.what << " level " << level;
            }
        }
    }
}

TEST(LevelsTest, AnEmptyHand) {
    ZanpoTest::LogCapture log;
    BrainTable t;
    t.p.seat(1).remainBombCount = 1;
    EXPECT_EQ(Answer(t.Brain<HardAi>().GetCard()), "bomb turn slot -1");
    EXPECT_EQ(Answer(t.Brain<EasyAi>().GetCard()), "bomb turn slot -1");
    t.p.seat(1).remainBombCount = 0;
    EXPECT_EQ(Answer(t.Brain<NormalAi>().GetCard()), "nothing");
    // The count covers all three answers, so it also shows that the two bomb turns write no such
    // line.
    EXPECT_EQ(log.Count("AI HAND BURN!!"), 1);
}

// Every case but the last expects index 1. Where no value is queued a random pick would answer 0,
// so 1 can only come from a rule; the two cases that are decided by a draw queue a 1 for it.
TEST(LevelsTest, WhichOfTwoCardsToTake) {
    struct Case {
        const char* what;
        // In the first case 1/1 completes the brain's red ribbons and 1/0 the user's birds, so
        // index 1 also shows that the brain's own set goes first.
        std::vector<ZanpoCard> brainCaptured;
        std::vector<ZanpoCard> userCaptured;
        std::vector<ZanpoCard> offered;
        std::vector<int> script;
        int expected;
    };
    // clang-format off
    const Case cases[] = {
        {"the brain's own set", Cards({{0, 1}, {2, 1}}), Cards({{3, 0}, {7, 1}}), Cards({{1, 0}, {1, 1}}), {}, 1},
        {"the user's set", {}, Cards({{3, 0}, {7, 1}}), Cards({{1, 1}, {1, 0}}), {}, 1},
        {"a double pee", {}, {}, Cards({{10, 2}, {10, 1}}), {}, 1},
        {"a bright", {}, {}, Cards({{11, 2}, {11, 0}}), {}, 1},
        {"the kookjin", {}, {}, Cards({{8, 2}, {8, 0}}), {}, 1},
        {"a bird", {}, {}, Cards({{1, 2}, {1, 0}}), {}, 1},
        {"nothing special: at random", {}, {}, Cards({{3, 2}, {3, 3}}), {1}, 1},
        {"both in one group: at random among them", {}, {}, Cards({{10, 1}, {10, 0}}), {1}, 1},
        {"nothing offered", {}, {}, {}, {}, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        for (int level = 0; level < 3; ++level) {
            BrainTable t;
            t.p.Captured(1, c.brainCaptured).Captured(0, c.userCaptured);
            t.random.ints.assign(c.script.begin(), c.script.end());
            const std::span<const ZanpoCard> offered(c.offered);
            int index;
            if (level == 0)
                index = t.Brain<EasyAi>().GetChoiceCard(offered).slotIndex;
            else if (level == 1)
                index = t.Brain<NormalAi>().GetChoiceCard(offered).slotIndex;
            else
                index = t.Brain<HardAi>().GetChoiceCard(offered).slotIndex;
            EXPECT_EQ(index, c.expected) << c.what << " level " << level;
        }
    }
    // Test mode: Easy and Normal take the first, Hard decides as always.
    BrainTable t;
    const auto offered = Cards({{10, 2}, {10, 1}});
    EasyAi easy = t.Brain<EasyAi>();
    NormalAi normal = t.Brain<NormalAi>();
    HardAi hard = t.Brain<HardAi>();
    for (AIBase* brain : std::initializer_list<AIBase*>{&easy, &normal, &hard})
        brain->Init(true);
    EXPECT_EQ(easy.GetChoiceCard(offered).slotIndex, 0);
    EXPECT_EQ(normal.GetChoiceCard(offered).slotIndex, 0);
    EXPECT_EQ(hard.GetChoiceCard(offered).slotIndex, 1);
}

TEST(LevelsTest, TheKookjinBecomesADoublePeeUnlessSevenAnimalsAreCaptured) {
    struct Case {
        const char* what;
        // The kookjin 8/0 counts as one of the animals, so seven here means six others and the
        // kookjin.
        std::vector<ZanpoCard> animals;
        bool testMode;
        bool expected;
    };
    // clang-format off
    const Case cases[] = {
        {"six animals with the kookjin", Cards({{8, 0}, {1, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}}), false, true},
        {"seven animals with the kookjin", Cards({{8, 0}, {1, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {9, 0}}), false,
         false},
        {"seven animals in test mode", Cards({{8, 0}, {1, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {9, 0}}), true, true},
        {"no animal pile", {}, false, true},
    };
    // clang-format on
    for (const Case& c : cases) {
        BrainTable t;
        t.p.Captured(1, c.animals);
        EasyAi easy = t.Brain<EasyAi>();
        NormalAi normal = t.Brain<NormalAi>();
        HardAi hard = t.Brain<HardAi>();
        for (AIBase* brain : std::initializer_list<AIBase*>{&easy, &normal, &hard}) {
            // Test mode takes the count out of the decision: the same seven animals answer false
            // without it and true with it.
            brain->Init(c.testMode);
            EXPECT_EQ(brain->GetChoiceKookjin().isUsingKookjin, c.expected) << c.what;
        }
    }
}

// Go or stop of one level on a position.
struct GoStopCase {
    const char* what;
    void (*setup)(BrainTable&);
    // What the game is worth, what the brain has and what the user has, in the order GetGoAndStop
    // takes them.
    Money totalMoney, aiMoney, loserMoney;
    // Queued for the draw against the chance of go. Cases decided without a draw leave it empty.
    std::vector<float> values;
    bool go;
    std::vector<std::string> lines;
};

template <class Level>
void CheckGoStop(const GoStopCase& c) {
    BrainTable t;
    c.setup(t);
    t.random.values.assign(c.values.begin(), c.values.end());
    Level brain = t.Brain<Level>();
    const auto answer = brain.GetGoAndStop(t.p.players[0], c.totalMoney, c.aiMoney, c.loserMoney);
    EXPECT_EQ(answer.isGo, c.go) << c.what;
    EXPECT_EQ(answer.logArray, c.lines) << c.what;
}

const Money kStake({1}, {100});   // 100만
// A hundred times the stake, so a case that uses it for both sides is not stopped by the money.
const Money kBankroll({2}, {1});  // 1억

void OpenSetsAndAStack(BrainTable& t) {
    // The user: 11 pee (2 points) and two birds the brain cannot block; a ppuk stack the brain cannot take;
    // the brain has called go twice.
    t.p.Captured(
        0, Cards({{0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 2}, {2, 3}, {3, 2}, {3, 3}, {4, 2}, {4, 3}, {6, 2}}));
    // The set lacks only 7/1, and no month-7 card is in the brain's hand or on the table, which is
    // what brings the 0.15 deduction.
    t.p.Captured(0, Cards({{3, 0}, {1, 0}}));
    t.p.Table(Cards({{5, 0}, {5, 1}, {5, 2}}));
    t.p.Hand(1, Cards({{9, 2}, {11, 2}}));
    t.p.seat(1).goCount = 2;
}

TEST(LevelsTest, GoOrStop) {
    const std::string head = "----고 스톱 알고리즘----";
    // No deduction applies in these cases, so the three levels must agree on both the decision and
    // the lines. The chance falls with the user's points, 98% at 0, 30% at 3 and 0% at 6, and go
    // needs a draw below it: 0.31 against 0.30 stops. At 0% the line shows no drawn value.
    const GoStopCase common[] = {
        {"the user cannot pay what the game is worth: stop",
         [](BrainTable&) {},
         kStake,
         kBankroll,
         Money({1}, {99}),
         {},
         false,
         {head, "획득 돈 초과로 STOP~"}},
        {"the brain cannot pay it either",
         [](BrainTable&) {},
         kStake,
         Money({1}, {50}),
         kBankroll,
         {},
         false,
         {head, "획득 돈 초과로 STOP~"}},
        {"the game is at the cap",
         [](BrainTable&) {},
         Zanpo::ZanpoGlobalValue::getMaxMoney,
         Money({3}, {1}),
         Money({3}, {1}),
         {},
         false,
         {head, "획득 돈 초과로 STOP~"}},
        {"the developer's bonus points: stop without lines",
         [](BrainTable& t) { t.p.seat(1).bugForTestScore = 3; },
         kStake,
         kBankroll,
         kBankroll,
         {},
         false,
         {}},
        {"the user at 6 points: stop",
         [](BrainTable& t) { t.p.seat(0).score = 6; },
         kStake,
         kBankroll,
         kBankroll,
         {},
         false,
         {head, "기본 고할 확률: 0%", "[확률] 고할 확률 0%"}},
        {"the user at 0 points",
         [](BrainTable&) {},
         kStake,
         kBankroll,
         kBankroll,
         {0.5f},
         true,
         {head, "기본 고할 확률: 98%", "[확률] 랜덤값: 0.50, 고할 확률: 0.98 (결과:고)"}},
        {"the user at 3 points",
         [](BrainTable& t) { t.p.seat(0).score = 3; },
         kStake,
         kBankroll,
         kBankroll,
         {0.31f},
         false,
         {head, "기본 고할 확률: 30%", "[확률] 랜덤값: 0.31, 고할 확률: 0.30 (결과:스톱)"}},
    };
    for (const GoStopCase& c : common) {
        CheckGoStop<EasyAi>(c);
        CheckGoStop<NormalAi>(c);
        CheckGoStop<HardAi>(c);
    }

    // 0.7 - (0.15 + 0.1 + 2 goes x 0.05) = 0.35 for Normal and Hard; Easy takes only the 0.15 off.
    const GoStopCase full = {
        "deductions",
        OpenSetsAndAStack,
        kStake,
        kBankroll,
        kBankroll,
        {0.34f},
        true,
        {head, "기본 고할 확률: 70%", "상대가 2점 이상이고, 상대 직전덱 카드가 내손, 바닥에 없어서 -15%",
         "바닥 뻑카드가 내 손에 없으면 -10%", "고 한만큼 떨어지는 확률: -10%",
         "[확률] 랜덤값: 0.34, 고할 확률: 0.35 (결과:고)"}};
    CheckGoStop<NormalAi>(full);
    CheckGoStop<HardAi>(full);
    // The same case with a draw just over 0.35. Only the draw, the decision and the last line
    // change, since the lines before it depend on the position alone.
    GoStopCase stop = full;
    stop.values = {0.36f};
    stop.go = false;
    stop.lines.back() = "[확률] 랜덤값: 0.36, 고할 확률: 0.35 (결과:스톱)";
    CheckGoStop<HardAi>(stop);
    // 0.7 - 0.15 leaves 0.55, so 0.54 still goes, where the same draw would stop Normal and Hard
    // at 0.35.
    const GoStopCase easy = {
        "Easy's deduction",
        OpenSetsAndAStack,
        kStake,
        kBankroll,
        kBankroll,
        {0.54f},
        true,
        {head, "기본 고할 확률: 70%", "상대가 2점 이상이고, 상대 직전덱 카드가 내손, 바닥에 없어서 -15%",
         "[확률] 랜덤값: 0.54, 고할 확률: 0.55 (결과:고)"}};
    CheckGoStop<EasyAi>(easy);
}

// The switch empties only the lines handed out with the answer; the brain keeps its own three,
// which are the heading, the chance and the draw.
TEST(LevelsTest, TheReasoningLinesStayWithTheBrainWhenTheRecordLeavesThemOut) {
    BrainTable t;
    t.random.values = {0.5f};
    HardAi hard = t.Brain<HardAi>();
    hard.SetWriteLogArray(false);
    const auto answer = hard.GetGoAndStop(t.p.players[0], kStake, kBankroll, kBankroll);
    EXPECT_TRUE(answer.isGo);
    EXPECT_TRUE(answer.logArray.empty());
    ASSERT_EQ(hard.LogTextList().Count(), 3);
    EXPECT_EQ(hard.LogTextList()[1], "기본 고할 확률: 98%");
}

}  // namespace
