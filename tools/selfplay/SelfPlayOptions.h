#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "records/AIDifficulty.h"

namespace Zanpo::Tools::SelfPlay {

enum class Mode { Help, Deal, Games, Trace };
enum class PolicyKind { First, Random };

struct Options {
    Mode mode = Mode::Help;
    std::int32_t seed = 1;
    int games = 0;
    PolicyKind policy = PolicyKind::First;
    int firstPlayer = 0;
    bool check = false;
    // Seat 1 played by an opponent level, seat 0 by the auto-play brain or by seat0.
    std::optional<Ingame::AIDifficulty> opponent;
    std::optional<Ingame::AIDifficulty> seat0;
    // Run the outcome simulator at the start of every turn.
    bool simulate = false;
};

const char* ToString(PolicyKind policy);
const char* ToString(Ingame::AIDifficulty level);

// The command line, or an error message.
struct ParseResult {
    std::optional<Options> options;
    std::string error;
};

ParseResult ParseOptions(const std::vector<std::string>& args);

// The --help text, built from the option table.
std::string HelpText();

}  // namespace Zanpo::Tools::SelfPlay
