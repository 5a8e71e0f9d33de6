// The line protocols of the developer tools, run as programs.

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "support/TempFolder.h"

namespace {

// The status is the exit code, or -1 when the pipe could not be opened or the process did not exit
// normally.
struct ToolRun {
    std::string out;
    int status;
};

// The input goes through a file and a shell redirect because a pipe from popen runs in one
// direction, and here it carries the output. Standard error is not redirected, so the error lines
// compared below must come from standard output.
ToolRun RunTool(const std::string& tool, const std::string& args, const std::string& input) {
    ZanpoTest::TempFolder dir;
    const auto in = dir / "in.txt";
    std::ofstream(in, std::ios::binary) << input;
    const std::string command =
        std::string(ZANPO_BINARY_DIR) + "/tools/" + tool + " " + args + " < " + in.string();
    FILE* pipe = popen(command.c_str(), "r");
    ToolRun r{"", -1};
    if (!pipe)
        return r;
    char buf[4096];
    std::size_t n;
    // Reading goes on to the end of the output before pclose waits for the process, so a long
    // answer can't leave the tool blocked on a full pipe.
    while ((n = fread(buf, 1, sizeof buf, pipe)) > 0)
        r.out.append(buf, n);
    const int status = pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

TEST(MoneyTool, EveryLineFormAndItsErrors) {
    // Each of the 21 lines gets one line of answer in the same order, the empty one included.
    // Among them, 9999 * 214770 = 2147485230 passes the signed 32-bit limit of 2147483647, while
    // the factor 9999999999 is refused. The last line shows that runs of spaces count as one
    // separator.
    const std::string input =
        "short 3500000000 1 0\n"
        "short 12345\t1\t1\n"
        "short 100005000 1 0\n"
        "short 5000 0 1\n"
        "add 99999999999999999999 1\n"
        "add -5 5\n"
        "sub 300000000 350000000\n"
        "compare 300000 3500000000\n"
        "compare -1 0\n"
        "mulint 9999 214770\n"
        "mulint -300000 3\n"
        "muldouble 12345 1.1\n"
        "muldouble 300000 1.5\n"
        "mulint 5 9999999999\n"
        "muldouble 5 abc\n"
        "add 1x 2\n"
        "short 5 2 0\n"
        "add 1\n"
        "divide 4 2\n"
        "\n"
        "add  7   8  \n";
    const ToolRun r = RunTool("money/zanpo-money", "", input);
    // Lines with errors leave the exit status at 0, and the tool carries on with the next line.
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out,
              "35억냥\n"
              "1만2천냥\n"
              "1억냥\n"
              "5천\n"
              "100000000000000000000\n"
              "0\n"
              "-50000000\n"
              "1\n"
              "1\n"
              "2147485230\n"
              "900000\n"
              "14000\n"
              "450000\n"
              "error: outside the 32-bit range: 9999999999\n"
              "error: not a real number: abc\n"
              "error: not a signed decimal integer: 1x\n"
              "error: a flag must be 0 or 1: 2\n"
              "error: add takes 2 fields\n"
              "error: unknown operation: divide\n"
              "error: empty line\n"
              "15\n");
}

}  // namespace
