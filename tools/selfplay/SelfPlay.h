#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "tools/selfplay/SelfPlayOptions.h"

namespace Zanpo::Tools::SelfPlay {

// Seeds the random streams as the card game does at the start of a game.
void SeedGame(std::int32_t seed);

// --deal: the shuffled deck of a seeded game, one card a line ("7 KWANG 0").
void WriteDeal(std::int32_t seed, std::ostream& out);

// --trace: one game as a turn-event log. False when --check found a broken invariant (written to err).
bool WriteTrace(const Options& options, std::ostream& out, std::ostream& err);

// --games: the summary "games N wins W losses L draws D" and further figures. False when --check found a
// broken invariant (written to err).
bool PlayGames(const Options& options, std::ostream& out, std::ostream& err);

// Runs the tool on a parsed command line; the process exit code.
int Run(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace Zanpo::Tools::SelfPlay
