#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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
};

const char* ToString(PolicyKind policy);

// The command line, or an error message.
struct ParseResult {
    std::optional<Options> options;
    std::string error;
};

ParseResult ParseOptions(const std::vector<std::string>& args);

// The --help text, built from the option table.
std::string HelpText();

}  // namespace Zanpo::Tools::SelfPlay
