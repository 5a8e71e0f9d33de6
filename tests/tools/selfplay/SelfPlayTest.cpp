/*
 * Checks the self-play tool through its functions, in process, from the command line to the
 * printed results. ParseOptions turns arguments into Options or an error text, and WriteDeal,
 * WriteTrace, PlayGames and Run write to streams that the tests read back. Deals and traces are
 * compared with golden files, while series of games are checked by sums and labels because their
 * output includes speeds. Repeated runs with one seed must agree. The game tests share the random
 * state of RandomUtil, so their fixture resets it after each test, and the option tests do without
 * the fixture.
 */
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "base/RandomUtil.h"
#include "support/Golden.h"
#include "tools/selfplay/SelfPlay.h"
#include "tools/selfplay/SelfPlayOptions.h"

namespace {

using namespace Zanpo::Tools::SelfPlay;

class SelfPlayTest : public ::testing::Test {
protected:
    // Playing a seeded game changes the random state that RandomUtil shares, so it is reset here
    // to keep one test's seed from reaching the next.
    void TearDown() override { DEZoveDaz::Util::Random::RandomUtil::ResetForTests(); }
};

TEST(SelfPlayOptionsTest, CommandLines) {
    // Fields that a command line doesn't set must show their defaults: seed 1, no games and the
    // first policy. No arguments at all mean help, and --help wins over a mode given before it.
    // Options may come in either order, as --seed before --games shows, and -3 is read as a seed
    // and not as an option.
    struct Case {
        std::vector<std::string> args;
        Mode mode;
        std::int32_t seed;
        int games;
        PolicyKind policy;
        bool check;
    };
    // clang-format off
    const Case cases[] = {
        {{}, Mode::Help, 1, 0, PolicyKind::First, false},
        {{"--deal", "7"}, Mode::Deal, 7, 0, PolicyKind::First, false},
        {{"--deal", "-3"}, Mode::Deal, -3, 0, PolicyKind::First, false},
        {{"--games", "20", "--seed", "5", "--policy", "random"}, Mode::Games, 5, 20, PolicyKind::Random, false},
        {{"--seed", "9", "--games", "3", "--check"}, Mode::Games, 9, 3, PolicyKind::First, true},
        {{"--trace", "11", "--policy", "first"}, Mode::Trace, 11, 0, PolicyKind::First, false},
        {{"--deal", "1", "--help"}, Mode::Help, 1, 0, PolicyKind::First, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        const ParseResult parsed = ParseOptions(c.args);
        // This has to be an ASSERT, because the lines below dereference the options, which are
        // empty after a parse error.
        ASSERT_TRUE(parsed.options.has_value()) << parsed.error;
        EXPECT_EQ(parsed.options->mode, c.mode);
        EXPECT_EQ(parsed.options->seed, c.seed);
        EXPECT_EQ(parsed.options->games, c.games);
        EXPECT_EQ(parsed.options->policy, c.policy);
        EXPECT_EQ(parsed.options->check, c.check);
    }
}

TEST(SelfPlayOptionsTest, BadCommandLinesSayWhatIsWrong) {
    // Messages are compared whole, including the rejected value. The seed 4294967296 is 2 to the
    // power 32, too large for 32 bits, and a count of 0 lies just below the smallest one allowed.
    // Options without a mode are an error here, although an empty command line is a request for
    // help.
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // clang-format off
    const Case cases[] = {
        {{"--deal"}, "--deal needs a value (SEED)"},
        {{"--deal", "x1"}, "--deal needs a 32-bit integer seed, got 'x1'"},
        {{"--deal", "4294967296"}, "--deal needs a 32-bit integer seed, got '4294967296'"},
        {{"--games", "0"}, "--games needs a count from 1, got '0'"},
        {{"--games", "5", "--policy", "smart"}, "--policy is first or random, got 'smart'"},
        {{"--games", "5", "--deal", "1"}, "--deal, --games and --trace exclude each other"},
        {{"--fast"}, "unknown option '--fast'"},
        // Options without a mode would do nothing.
        {{"--seed", "5"}, "no mode given: add --deal SEED, --games N or --trace SEED"},
        {{"--policy", "random", "--check"}, "no mode given: add --deal SEED, --games N or --trace SEED"},
        {{"--opponent", "hard"}, "no mode given: add --deal SEED, --games N or --trace SEED"},
    };
    // clang-format on
    for (const Case& c : cases) {
        const ParseResult parsed = ParseOptions(c.args);
        // A refused command line must leave no options behind, so a caller can't go on with
        // half-read ones.
        EXPECT_FALSE(parsed.options.has_value());
        EXPECT_EQ(parsed.error, c.error);
    }
}

TEST(SelfPlayOptionsTest, HelpListsEveryOption) {
    const std::string help = HelpText();
    for (const char* option : {"--deal SEED", "--games N", "--seed S", "--trace SEED",
                               "--policy first|random", "--first SEAT", "--check", "--help"}) {
        // Just the option and its placeholder are searched for, so the wording around them can
        // change without touching this test.
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
}

TEST_F(SelfPlayTest, DealPrintsTheShuffledDeckOneCardALine) {
    std::ostringstream out;
    WriteDeal(1, out);
    const std::string text = out.str();
    std::istringstream lines(text);
    std::string line;
    int count = 0;
    std::set<std::string> valid;
    // This builds every month, kind and position, 12 * 4 * 4 = 192 lines, which is more than a
    // deck holds. The set therefore checks the form of a line, and the golden file below pins
    // which kind belongs to which position.
    for (int month = 0; month < 12; ++month) {
        for (int position = 0; position < 4; ++position) {
            for (const char* kind : {"PEE", "KWANG", "TEE", "YEOL"}) {
                valid.insert(std::to_string(month) + " " + kind + " " + std::to_string(position));
            }
        }
    }
    // The two jokers carry month 13, outside the 0 to 11 of the loop, and are added by hand.
    valid.insert("13 PEE 0");
    valid.insert("13 PEE 1");
    std::set<std::string> seen;
    while (std::getline(lines, line)) {
        ++count;
        EXPECT_TRUE(valid.count(line)) << line;
        // The second part of the result of insert is false when the line was already there, which
        // is how a card dealt twice is caught.
        EXPECT_TRUE(seen.insert(line).second) << "twice: " << line;
    }
    // The count is 48 month cards plus the two jokers. With the check for repeats it shows that 50
    // different cards were printed.
    EXPECT_EQ(count, 50);
    EXPECT_NE(text.find("13 PEE 0\n"), std::string::npos);
    EXPECT_NE(text.find("13 PEE 1\n"), std::string::npos);
    EXPECT_TRUE(ZanpoTest::MatchesGoldenText("tests/tools/selfplay/golden/deal-1.txt", text));

    // The second deal runs without a reset of the random state in between, so equal text shows
    // that WriteDeal depends on its seed and not on what was drawn before.
    std::ostringstream again;
    WriteDeal(1, again);
    EXPECT_EQ(again.str(), text);
    // A deck that ignored its seed would pass the repeat above, so another seed must give another
    // order.
    std::ostringstream other;
    WriteDeal(2, other);
    EXPECT_NE(other.str(), text);
}

}  // namespace

namespace {

using namespace Zanpo::Tools::SelfPlay;

// The opponent level and seat 0's level are left unset, so the traces built from these options
// vary by seed, policy and first seat alone.
Options TraceOptions(std::int32_t seed, PolicyKind policy, int first) {
    Options options;
    options.mode = Mode::Trace;
    options.seed = seed;
    options.policy = policy;
    options.firstPlayer = first;
    options.check = true;
    return options;
}

TEST_F(SelfPlayTest, GoldenTraces) {
    // The cases cover both policies and both starting seats. The starting seat is part of the
    // options, so the seed 7 trace belongs to seat 1 going first.
    struct Case {
        std::int32_t seed;
        PolicyKind policy;
        int first;
        const char* golden;
    };
    // clang-format off
    const Case cases[] = {
        {1, PolicyKind::First, 0, "tests/tools/selfplay/golden/trace-1-first.txt"},
        {7, PolicyKind::First, 1, "tests/tools/selfplay/golden/trace-7-first-seat1.txt"},
        {25, PolicyKind::Random, 0, "tests/tools/selfplay/golden/trace-25-random.txt"},
        {269, PolicyKind::Random, 0, "tests/tools/selfplay/golden/trace-269-random.txt"},
    };
    // clang-format on
    for (const Case& c : cases) {
        std::ostringstream out, err;
        EXPECT_TRUE(WriteTrace(TraceOptions(c.seed, c.policy, c.first), out, err)) << err.str();
        EXPECT_TRUE(ZanpoTest::MatchesGoldenText(c.golden, out.str()));
        // The same game is played again in the same test, before TearDown can reset the random
        // state, so the replay has to start from the seed by itself.
        std::ostringstream again, err2;
        WriteTrace(TraceOptions(c.seed, c.policy, c.first), again, err2);
        EXPECT_EQ(again.str(), out.str()) << "a seeded game replays exactly";
    }
}

TEST_F(SelfPlayTest, SeriesSummaryAddsUp) {
    // Both policies play the same 40 seeds' worth of series, starting from 100, and must each give
    // a summary that adds up.
    for (PolicyKind policy : {PolicyKind::First, PolicyKind::Random}) {
        Options options;
        options.mode = Mode::Games;
        options.games = 40;
        options.seed = 100;
        options.policy = policy;
        options.check = true;
        std::ostringstream out, err;
        ASSERT_TRUE(PlayGames(options, out, err)) << err.str();
        std::istringstream lines(out.str());
        std::string word;
        // The counts start at -1, a value no real count has, so a number that was not reached
        // after a failed read can't pass for a zero.
        long games = -1, wins = -1, losses = -1, draws = -1;
        std::string g, w, l, d;
        // The first line is made of pairs of a word and a number. The words are joined and
        // compared below, so a number can't be taken for the count of another label.
        lines >> g >> games >> w >> wins >> l >> losses >> d >> draws;
        EXPECT_EQ(g + w + l + d, "gameswinslossesdraws") << out.str();
        EXPECT_EQ(games, 40);
        EXPECT_EQ(wins + losses + draws, 40);
        // Forty games must bring at least one win and one loss. Draws are left open, since a
        // series may have none.
        EXPECT_GT(wins, 0);
        EXPECT_GT(losses, 0);
        // The leading line break makes each label stand at the start of a line. The figures after
        // the labels are not compared, because games per second changes with the machine.
        for (const char* line : {"\naverage final score of a won game ", "\nends ", "\nevents KISS ",
                                 "\nlongest game ", "\ngames per second "}) {
            EXPECT_NE(out.str().find(line), std::string::npos) << line;
        }
    }
}

TEST_F(SelfPlayTest, RunWithoutAModePrintsTheHelp) {
    // Options made without arguments are in help mode, so Run prints the help text and returns 0
    // without playing.
    Options help;
    std::ostringstream out, err;
    EXPECT_EQ(Zanpo::Tools::SelfPlay::Run(help, out, err), 0);
    EXPECT_EQ(out.str(), HelpText());
}

}  // namespace

namespace {

using namespace Zanpo::Tools::SelfPlay;
using Zanpo::Ingame::AIDifficulty;

TEST(SelfPlayOptionsTest, OpponentLevels) {
    // Both levels and the simulator are accepted together here because --games and --opponent are
    // present, the two things they depend on.
    const ParseResult parsed = ParseOptions(
        {"--games", "30", "--seed", "11", "--opponent", "hard", "--seat0", "easy", "--simulate"});
    ASSERT_TRUE(parsed.options.has_value()) << parsed.error;
    EXPECT_EQ(parsed.options->opponent, AIDifficulty::Hard);
    EXPECT_EQ(parsed.options->seat0, AIDifficulty::Easy);
    EXPECT_TRUE(parsed.options->simulate);
    const ParseResult trace = ParseOptions({"--trace", "3", "--opponent", "normal"});
    ASSERT_TRUE(trace.options.has_value()) << trace.error;
    EXPECT_EQ(trace.options->opponent, AIDifficulty::Normal);
    // An unset seat0 is different from any level: the trace header calls that seat auto, as the
    // hard level trace at the end of the file shows.
    EXPECT_FALSE(trace.options->seat0.has_value());

    // Level names are case-sensitive, so Hard is refused where hard is accepted. The other cases
    // leave out one needed option each: --seat0 without an opponent, and --simulate without an
    // opponent or with --trace in place of --games.
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // clang-format off
    const Case cases[] = {
        {{"--games", "5", "--opponent", "expert"}, "--opponent is easy, normal or hard, got 'expert'"},
        {{"--games", "5", "--opponent", "Hard"}, "--opponent is easy, normal or hard, got 'Hard'"},
        {{"--games", "5", "--seat0", "hard"}, "--seat0 needs --opponent"},
        {{"--games", "5", "--simulate"}, "--simulate needs --games and --opponent"},
        {{"--trace", "5", "--opponent", "easy", "--simulate"}, "--simulate needs --games and --opponent"},
    };
    // clang-format on
    for (const Case& c : cases) {
        const ParseResult bad = ParseOptions(c.args);
        EXPECT_FALSE(bad.options.has_value());
        EXPECT_EQ(bad.error, c.error);
    }
    const std::string help = HelpText();
    for (const char* option : {"--opponent easy|normal|hard", "--seat0 easy|normal|hard", "--simulate"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
}

// Seed and count are fixed, so two calls with the same arguments describe the same series. That is
// what the replay check in AutoPlayAgainstEachLevel rests on.
Options Series(AIDifficulty opponent, bool simulate) {
    Options options;
    options.mode = Mode::Games;
    options.games = 30;
    options.seed = 11;
    options.opponent = opponent;
    options.simulate = simulate;
    options.check = true;
    return options;
}

// The first line's counts.
std::vector<long> Summary(const std::string& text) {
    std::istringstream lines(text);
    std::string g, w, l, d;
    long games = -1, wins = -1, losses = -1, draws = -1;
    lines >> g >> games >> w >> wins >> l >> losses >> d >> draws;
    // This is a non-fatal check, so a malformed line is reported with the whole text and the
    // caller still receives four elements to index.
    EXPECT_EQ(g + w + l + d, "gameswinslossesdraws") << text;
    // Callers index this list by position: 0 is games, 1 wins, 2 losses and 3 draws.
    return {games, wins, losses, draws};
}

TEST_F(SelfPlayTest, AutoPlayAgainstEachLevel) {
    for (AIDifficulty level : {AIDifficulty::Easy, AIDifficulty::Normal, AIDifficulty::Hard}) {
        std::ostringstream out, err;
        ASSERT_TRUE(PlayGames(Series(level, false), out, err)) << err.str();
        const auto counts = Summary(out.str());
        EXPECT_EQ(counts[0], 30);
        // Every game must end in one of the three ways, so the counts have to add up to the 30
        // played.
        EXPECT_EQ(counts[1] + counts[2] + counts[3], 30);
        EXPECT_GT(counts[1], 0);
        EXPECT_GT(counts[2], 0);
        EXPECT_NE(out.str().find("\naverage money won per game "), std::string::npos) << out.str();
        EXPECT_NE(out.str().find("\ngames per second "), std::string::npos);
        // Without the simulate option the word simulator must not appear anywhere in the report.
        EXPECT_EQ(out.str().find("simulator"), std::string::npos);

        std::ostringstream again, err2;
        PlayGames(Series(level, false), again, err2);
        // The four counts are compared and not the full text, since the line with games per second
        // differs from run to run.
        EXPECT_EQ(Summary(again.str()), counts) << "a seeded series replays exactly";
    }
}

TEST_F(SelfPlayTest, TheSimulatorAtEveryTurn) {
    std::ostringstream out, err;
    ASSERT_TRUE(PlayGames(Series(AIDifficulty::Hard, true), out, err)) << err.str();
    const std::string text = out.str();
    EXPECT_EQ(Summary(text)[0], 30);
    const auto at = text.find("\nsimulator predictions ");
    ASSERT_NE(at, std::string::npos) << text;
    // The match begins at the line break, so one is added to start reading at the word simulator.
    std::istringstream line(text.substr(at + 1));
    std::string simulator, predictions, matchedWord;
    long calls = -1, matched = -1;
    line >> simulator >> predictions >> calls >> matchedWord >> matched;
    EXPECT_EQ(matchedWord, "matched");
    // About one call per turn, at most 20 turns a game; the prediction is right more often than not.
    EXPECT_GT(calls, 30 * 8);
    EXPECT_LE(calls, 30 * 20);
    // The division is in whole numbers, so 301 calls would need at least 151 matches, and exactly
    // half is not enough.
    EXPECT_GT(matched, calls / 2);
    EXPECT_NE(text.find("\nsimulator calls per second "), std::string::npos);
}

TEST_F(SelfPlayTest, GoldenTraceOfTheHardLevelAgainstAutoPlay) {
    Options options;
    options.mode = Mode::Trace;
    options.seed = 11;
    options.opponent = AIDifficulty::Hard;
    options.check = true;
    std::ostringstream out, err;
    EXPECT_TRUE(WriteTrace(options, out, err)) << err.str();
    // The header is tested as a prefix. With no level set for seat 0 it says auto, and the
    // opponent's level follows by name.
    EXPECT_EQ(out.str().rfind("game seed 11 seat0 auto opponent hard\n", 0), 0u);
    EXPECT_TRUE(
        ZanpoTest::MatchesGoldenText("tests/tools/selfplay/golden/trace-11-auto-hard.txt", out.str()));
    // The same options are used again with one change, so the new header shows that seat 0 now has
    // a level of its own. This second trace has no golden file, and just its start is checked.
    options.seat0 = AIDifficulty::Easy;
    std::ostringstream levels, err2;
    EXPECT_TRUE(WriteTrace(options, levels, err2)) << err2.str();
    EXPECT_EQ(levels.str().rfind("game seed 11 seat0 easy opponent hard\n", 0), 0u);
}

}  // namespace
