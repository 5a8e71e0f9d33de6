/*
 * Parses the command line and passes the options to Run, whose result becomes the exit status; bad
 * arguments exit with 2 first.
 */
#include <iostream>
#include <string>
#include <vector>

#include "base/Log.h"
#include "tools/selfplay/SelfPlay.h"
#include "tools/selfplay/SelfPlayOptions.h"

int main(int argc, char** argv) {
    namespace SelfPlay = Zanpo::Tools::SelfPlay;
    // Starts past argv[0], the program name, so parsing sees arguments only.
    const std::vector<std::string> args(argv + 1, argv + argc);
    const SelfPlay::ParseResult parsed = SelfPlay::ParseOptions(args);
    if (!parsed.options) {
        std::cerr << "zanpo-selfplay: " << parsed.error << "\n(see zanpo-selfplay --help)\n";
        return 2;
    }
    return SelfPlay::Run(*parsed.options, std::cout, std::cerr);
}
