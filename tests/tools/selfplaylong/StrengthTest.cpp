// The hard level beats the auto-play brain more often than the easy level does, over the 20,000 seeded games
// of the strength table in docs/gostop.md.

#include <gtest/gtest.h>

#include <sstream>

#include "base/RandomUtil.h"
#include "tools/selfplay/SelfPlay.h"

namespace {

using namespace Zanpo::Tools::SelfPlay;
using Zanpo::Ingame::AIDifficulty;

// The share of decided games that seat 1 won.
double OpponentShare(AIDifficulty level) {
    Options options;
    options.mode = Mode::Games;
    options.games = 20000;
    options.seed = 1;
    options.opponent = level;
    std::ostringstream out, err;
    EXPECT_TRUE(PlayGames(options, out, err)) << err.str();
    std::istringstream line(out.str());
    std::string g, w, l;
    long games = 0, wins = 0, losses = 0;
    line >> g >> games >> w >> wins >> l >> losses;
    EXPECT_EQ(games, 20000);
    return static_cast<double>(losses) / static_cast<double>(wins + losses);
}

TEST(StrengthTest, HardBeatsAutoPlayMoreOftenThanEasy) {
    const double easy = OpponentShare(AIDifficulty::Easy);
    const double hard = OpponentShare(AIDifficulty::Hard);
    DEZoveDaz::Util::Random::RandomUtil::ResetForTests();
    EXPECT_GT(easy, 0.5) << "every level beats the auto-play brain";
    // A difference of one point is two standard errors over 20,000 games.
    EXPECT_GT(hard, easy + 0.01) << "easy " << easy << ", hard " << hard;
}

}  // namespace
