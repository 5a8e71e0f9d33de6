// The line protocols of the developer tools, run as programs.

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "support/TempFolder.h"

namespace {

// A status of -1 stands for a run without a normal exit, which keeps it apart from the tool's own
// codes 0, 1 and 2.
struct ToolRun {
    std::string out;
    int status;
};

// The input file lives in a temporary folder that must outlast the command, so the folder is a
// local of this function and the output is read in full before it returns.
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
    while ((n = fread(buf, 1, sizeof buf, pipe)) > 0)
        r.out.append(buf, n);
    const int status = pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

TEST(SaveTextTool, StringModes) {
    ToolRun w = RunTool("savetext/zanpo-savetext", "write-string",
                        "\"\\uB0E5\"\n\"a/b\\n\\u0001\"\n\"\\ud83d\\ude00\"\n42\n\"unterminated\n");
    // Just the text before the first error is compared, which covers the three valid strings. The
    // slash gains a backslash, control character 1 comes out raw, and the character outside the
    // 16-bit range is written as a surrogate pair.
    EXPECT_EQ(w.out.substr(0, w.out.find("error: ")), "\"\\uB0E5\"\n\"a\\/b\\n\x01\"\n\"\\uD83D\\uDE00\"\n");
    EXPECT_EQ(w.status, 1);
    ToolRun r = RunTool("savetext/zanpo-savetext", "read-string",
                        "\"\\uB0E5\"\n\"\\uD800x\\u0001\"\n\"x\\u12\n[1]\nnull\n");
    EXPECT_EQ(r.out,
              "\"냥\"\n"
              "\"\\ud800x\\u0001\"\n"
              "\"x\"\n"
              "error: failed read char '\"'. index = 1 text = \"[1]\"\n"
              "error: null where a value is needed. index = 4 text = \"null\"\n");
    EXPECT_EQ(r.status, 1);
}

TEST(SaveTextTool, RecordRoundTrip) {
    ToolRun r = RunTool("savetext/zanpo-savetext", "roundtrip --type GameData",
                        " {\"old\":[1,2],\"simulatedResultData\":{\"gameResultType\":\"Draw\"}} ");
    // The unknown key "old" is dropped, and the two missing amounts are written out with their
    // zero defaults.
    EXPECT_EQ(r.out,
              "{\"simulatedResultData\":{\"gameResultType\":\"Draw\",\"matchMoney\":{\"unitList\":[0],"
              "\"isMinus\":false},"
              "\"aiMoney\":{\"unitList\":[0],\"isMinus\":false}}}\n");
    EXPECT_EQ(r.status, 0);
    ToolRun u = RunTool("savetext/zanpo-savetext", "roundtrip --type UserData", "{\"diamond\":{\"val\":5}}");
    // The input has no lightning, so its 3 is the default, while the given diamond value is kept.
    EXPECT_NE(u.out.find("\"diamond\":{\"val\":5},\"lightning\":{\"val\":3}"), std::string::npos) << u.out;
    ToolRun bad = RunTool("savetext/zanpo-savetext", "roundtrip --type UserData", "{\"diamond\":");
    // Searching backwards from position 0 can match just at the start, so this is a test for a
    // prefix.
    EXPECT_EQ(bad.out.rfind("error: unexpected end of text.", 0), 0u) << bad.out;
    EXPECT_EQ(bad.status, 1);
    // An unknown type name is a usage error with status 2, apart from the 1 given for bad data.
    EXPECT_EQ(RunTool("savetext/zanpo-savetext", "roundtrip --type Nothing", "{}").status, 2);
}

}  // namespace
