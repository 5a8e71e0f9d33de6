/*
 * Turns the command line into an Options value and writes the help text, both driven by the one
 * list that Table returns. ParseOptions looks up each argument there and fetches its value if the
 * entry names one; the entry's apply function then stores it or returns an error text. Rules that
 * involve several options are checked only after the last argument, so their order on the command
 * line does not matter. The first error ends parsing and leaves the result without the parsed
 * options.
 */
#include "tools/selfplay/SelfPlayOptions.h"

#include <charconv>
#include <functional>
#include <limits>

namespace Zanpo::Tools::SelfPlay {

namespace {

// One row of the table. A new option needs only a new row to be parsed and listed in the help,
// plus a check in ParseOptions if it depends on others.
struct OptionSpec {
    const char* name;
    const char* valueName;  // nullptr for a flag
    const char* help;
    // Returns nullopt on success and the error message otherwise. A flag is called with an empty
    // string.
    std::function<std::optional<std::string>(Options&, const std::string&)> apply;
};

// Accepts the text only if all of it is a decimal number within min and max, so an empty text,
// \"12x\" and \"+5\" give nullopt. Parsing in 64 bits lets 3000000000 be read and then refused by
// a 32-bit range instead of wrapping.
std::optional<std::int64_t> ParseInteger(const std::string& text, std::int64_t min, std::int64_t max) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || value < min || value > max)
        return std::nullopt;
    return value;
}

// Help doubles as \"no mode chosen yet\", so the first mode option is accepted and a different
// second one is refused. Repeating the same option is allowed, and its later value replaces the
// earlier one.
std::optional<std::string> SetMode(Options& options, Mode mode) {
    if (options.mode != Mode::Help && options.mode != mode)
        return "--deal, --games and --trace exclude each other";
    options.mode = mode;
    return std::nullopt;
}

// Compares against the enum's own names in lower case. The typed text is not lowered, so \"hard\"
// can match but \"Hard\" cannot.
std::optional<Ingame::AIDifficulty> ParseLevel(const std::string& text) {
    for (const auto& [level, name] : EnumMembers(Ingame::AIDifficulty{})) {
        std::string lower(name);
        for (char& c : lower)
            c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        if (text == lower)
            return level;
    }
    return std::nullopt;
}

// Held as 64-bit values so that ParseInteger can compare before anything is narrowed.
constexpr std::int64_t kIntMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kIntMax = std::numeric_limits<std::int32_t>::max();

// Every option of the tool, in the order --help lists them.
const std::vector<OptionSpec>& Table() {
    // Built once, on the first call, and never changed afterwards, so the pointers ParseOptions
    // takes to its rows stay valid.
    static const std::vector<OptionSpec> table = {
        {"--deal", "SEED",
         "print the shuffled deck of a game seeded with SEED, one card a line: number KIND position",
         [](Options& o, const std::string& v) -> std::optional<std::string> {
             const auto seed = ParseInteger(v, kIntMin, kIntMax);
             if (!seed)
                 return "--deal needs a 32-bit integer seed, got '" + v + "'";
             o.seed = static_cast<std::int32_t>(*seed);
             return SetMode(o, Mode::Deal);
         }},
        {"--games", "N",
         "play N games (game i seeded with the base seed + i, the first seat alternating) and print "
         "the summary from seat 0's side",
         [](Options& o, const std::string& v) -> std::optional<std::string> {
             // The upper bound fits an int, so the cast below loses nothing.
             const auto games = ParseInteger(v, 1, 100000000);
             if (!games)
                 return "--games needs a count from 1, got '" + v + "'";
             o.games = static_cast<int>(*games);
             return SetMode(o, Mode::Games);
         }},
        {"--seed", "S", "base seed of --games (default 1)",
         [](Options& o, const std::string& v) -> std::optional<std::string> {
             const auto seed = ParseInteger(v, kIntMin, kIntMax);
             if (!seed)
                 return "--seed needs a 32-bit integer, got '" + v + "'";
             // --deal, --trace and --seed write the same field, so the last one on the command
             // line counts: --trace 5 --seed 9 plays the game seeded 9.
             o.seed = static_cast<std::int32_t>(*seed);
             return std::nullopt;
         }},
        {"--trace", "SEED", "play one game seeded with SEED and print its turn-event log",
         [](Options& o, const std::string& v) -> std::optional<std::string> {
             const auto seed = ParseInteger(v, kIntMin, kIntMax);
             if (!seed)
                 return "--trace needs a 32-bit integer seed, got '" + v + "'";
             o.seed = static_cast<std::int32_t>(*seed);
             return SetMode(o, Mode::Trace);
         }},
        {"--policy", "first|random",
         "how both seats play: first legal card and always stop (default), or random legal cards and choices "
         "with "
         "go at probability 1/2",
         [](Options& o, const std::string& v) -> std::optional<std::string> {
             if (v == "first") {
                 o.policy = PolicyKind::First;
             } else if (v == "random") {
                 o.policy = PolicyKind::Random;
             } else {
                 return "--policy is first or random, got '" + v + "'";
             }
             return std::nullopt;
         }},
        {"--first", "SEAT", "seat that plays first in --trace (0 or 1, default 0)",
         [](Options& o, const std::string& v) -> std::optional<std::string> {
             const auto seat = ParseInteger(v, 0, 1);
             if (!seat)
                 return "--first is 0 or 1, got '" + v + "'";
             o.firstPlayer = static_cast<int>(*seat);
             return std::nullopt;
         }},
        {"--opponent", "easy|normal|hard",
         "seat 1 is that opponent level and seat 0 the auto-play brain, at the stake grade 고수 with 5000만 "
         "for each seat; --games also prints the average money seat 0 won per game",
         [](Options& o, const std::string& v) -> std::optional<std::string> {
             // An unknown level leaves the field empty, and that is what the next test looks for.
             o.opponent = ParseLevel(v);
             if (!o.opponent)
                 return "--opponent is easy, normal or hard, got '" + v + "'";
             return std::nullopt;
         }},
        {"--seat0", "easy|normal|hard",
         "with --opponent: seat 0 is that level instead of the auto-play brain",
         [](Options& o, const std::string& v) -> std::optional<std::string> {
             o.seat0 = ParseLevel(v);
             if (!o.seat0)
                 return "--seat0 is easy, normal or hard, got '" + v + "'";
             return std::nullopt;
         }},
        {"--simulate", nullptr,
         "with --games and --opponent: run the outcome simulator at the start of every turn and print how "
         "often it foresaw the game's result and its calls per second",
         [](Options& o, const std::string&) -> std::optional<std::string> {
             o.simulate = true;
             return std::nullopt;
         }},
        {"--check", nullptr, "check the rules' invariants after every step; a broken one fails the run",
         [](Options& o, const std::string&) -> std::optional<std::string> {
             o.check = true;
             return std::nullopt;
         }},
        {"--help", nullptr, "print this text",
         [](Options& o, const std::string&) -> std::optional<std::string> {
             o.mode = Mode::Help;
             return std::nullopt;
         }},
    };
    return table;
}

}  // namespace

// Gives the same words that --policy accepts; they appear in the first line of a trace.
const char* ToString(PolicyKind policy) {
    return policy == PolicyKind::First ? "first" : "random";
}

const char* ToString(Ingame::AIDifficulty level) {
    switch (level) {
        case Ingame::AIDifficulty::Easy:
            return "easy";
        case Ingame::AIDifficulty::Normal:
            return "normal";
        case Ingame::AIDifficulty::Hard:
            return "hard";
    }
    return "unknown";
}

ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult result;
    Options options;
    bool help = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const OptionSpec* spec = nullptr;
        for (const OptionSpec& candidate : Table()) {
            // The whole argument must equal the name, so \"--seed=5\" is an unknown option.
            if (arg == candidate.name)
                spec = &candidate;
        }
        if (spec == nullptr) {
            result.error = "unknown option '" + arg + "'";
            return result;
        }
        std::string value;
        if (spec->valueName) {
            if (i + 1 >= args.size()) {
                result.error = std::string(spec->name) + " needs a value (" + spec->valueName + ")";
                return result;
            }
            // The next argument is taken whatever it looks like, which is what lets \"--seed -5\"
            // work. For \"--seed --check\" the value is \"--check\", and the seed's own parser
            // refuses it.
            value = args[++i];
        }
        // Remembered in a separate flag because a later mode option would overwrite Mode::Help.
        // Parsing goes on, so a bad argument after --help is still reported.
        if (arg == "--help") {
            help = true;
            continue;
        }
        if (std::optional<std::string> error = spec->apply(options, value)) {
            result.error = *error;
            return result;
        }
    }
    // Help comes first and skips the checks on combinations. The last check refuses options
    // without a mode, such as \"--seed 5\" alone, while an empty command line passes and shows the
    // help.
    if (help) {
        options.mode = Mode::Help;
    } else if (options.seat0 && !options.opponent) {
        result.error = "--seat0 needs --opponent";
        return result;
    } else if (options.simulate && (!options.opponent || options.mode != Mode::Games)) {
        result.error = "--simulate needs --games and --opponent";
        return result;
    } else if (options.mode == Mode::Help && !args.empty()) {
        result.error = "no mode given: add --deal SEED, --games N or --trace SEED";
        return result;
    }
    // Reached only without an error, so a result never carries both an error and the parsed
    // options.
    result.options = options;
    return result;
}

std::string HelpText() {
    std::string text =
        "usage: zanpo-selfplay --deal SEED\n"
        "       zanpo-selfplay --games N [--seed S] [--policy first|random] [--check]\n"
        "       zanpo-selfplay --games N [--seed S] --opponent LEVEL [--seat0 LEVEL] [--simulate] [--check]\n"
        "       zanpo-selfplay --trace SEED [--policy first|random | --opponent LEVEL [--seat0 LEVEL]]\n"
        "                      [--first SEAT] [--check]\n"
        "\n"
        "Plays the Go-Stop card game headless.\n"
        "\n"
        "options:\n";
    for (const OptionSpec& spec : Table()) {
        std::string head = std::string("  ") + spec.name;
        if (spec.valueName)
            head += std::string(" ") + spec.valueName;
        // Only shorter heads are resized, since resize would cut longer ones. \"  --deal SEED\"
        // has 13 characters and gets 11 spaces; \"  --opponent easy|normal|hard\" has 29 and stays
        // whole, with its help text starting further right.
        if (head.size() < 24)
            head.resize(24, ' ');
        text += head + "  " + spec.help + "\n";
    }
    return text;
}

}  // namespace Zanpo::Tools::SelfPlay
