// The UI art against the tables that name it: every sprite a shipped presentation table names is a
// file that SDL_image rasterises to something visible (zanpo-uisheet run over all of them), and every
// nine-slice frame's border fits inside its picture.

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Sprite names such as Sprites/UI/popup_panel are relative to this folder and carry no extension.
const fs::path kAssets = fs::path(ZANPO_SOURCE_DIR) / "assets";

// A status of -1 means the command could not be started or did not exit normally. It cannot be
// mistaken for a real exit code, since those run from 0 to 255.
struct SheetRun {
    int status = -1;
    std::string out;
};

// The arguments are pasted into a shell command line, so the shell splits them at spaces and the
// caller must quote special characters. That is why the item '|12zz45' is quoted below: a bare |
// would start a pipeline. A # inside a word needs no quotes. Error output is merged into out so
// that tests can search the messages.
SheetRun RunSheet(const std::string& args) {
    const std::string command = std::string(ZANPO_UISHEET) + " " + args + " 2>&1";
    SheetRun r;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return r;
    }
    char buf[4096];
    std::size_t n;
    // Everything is read before pclose, because a child that fills the pipe would block, or fail
    // to write once the pipe is closed.
    while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) {
        r.out.append(buf, n);
    }
    const int status = pclose(pipe);
    // pclose returns a wait status, not the exit code: on Linux an exit code of 2 arrives as 512,
    // which WEXITSTATUS turns back into 2.
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// Walks the whole JSON tree by recursion. Iterating an object gives its values, so keys are not
// looked at; numbers, booleans and nulls are passed over. The set keeps a sprite named several
// times only once.
void CollectSprites(const nlohmann::json& j, std::set<std::string>& out) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        if (s.rfind("Sprites/", 0) == 0) {
            out.insert(s);
        }
    } else if (j.is_array() || j.is_object()) {
        for (const auto& item : j) {
            CollectSprites(item, out);
        }
    }
}

// The presentation tables whose art is drawn.
std::set<std::string> NamedSprites() {
    std::set<std::string> names;
    for (const char* table : {"Sdb/Zanpo/ZanpoGameResources.json"}) {
        std::ifstream in(kAssets / table);
        EXPECT_TRUE(in.good()) << table;
        CollectSprites(nlohmann::json::parse(in), names);
    }
    return names;
}

TEST(UiSheetTest, EverySpriteTheTablesNameRasterises) {
    const std::set<std::string> names = NamedSprites();
    // Without this floor, a table that yielded few or no names would leave the loop below with
    // nothing to check.
    ASSERT_GT(names.size(), 80u);
    std::string args;
    for (const std::string& name : names) {
        // Checked name by name, so a missing file is reported on its own besides the result of the
        // single sheet run.
        EXPECT_TRUE(fs::exists(kAssets / (name + ".svg"))) << name;
        args += " " + name;
    }
    ZanpoTest::TempFolder dir;
    const SheetRun run =
        RunSheet("--assets " + kAssets.string() + " --out " + (dir / "sheet.png").string() + args);
    EXPECT_EQ(run.status, 0) << run.out;
    // The leading space matters: "10 failed" contains "0 failed" but not " 0 failed".
    EXPECT_NE(run.out.find(" 0 failed"), std::string::npos) << run.out;
}

TEST(UiSheetTest, AMissingSpriteFailsTheSheet) {
    ZanpoTest::TempFolder dir;
    // The assets folder is an empty temporary one, so a well-formed item fails only because its
    // file is missing. That gives status 1, where a malformed command line gives 2.
    const SheetRun run = RunSheet("--assets " + dir.Path().string() + " --out " +
                                  (dir / "sheet.png").string() + " Sprites/UI/popup_panel");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("Sprites/UI/popup_panel"), std::string::npos) << run.out;
}

TEST(UiSheetTest, MalformedOptionsAndItemsEndWithAClearErrorAndStatusTwo) {
    ZanpoTest::TempFolder dir;
    // The real assets folder is used so that the malformed part is the only reason to fail. The
    // trailing space lets each case's arguments be appended directly.
    const std::string base = "--assets " + kAssets.string() + " --out " + (dir / "sheet.png").string() + " ";
    struct Case {
        std::string args;
        const char* says;
    };
    // clang-format off
    const Case cases[] = {
        {"--bg zzzzzz Sprites/UI/popup_panel",            "--bg takes a colour of six hex digits"},
        {"--bg 12345g Sprites/UI/popup_panel",            "--bg takes a colour of six hex digits"},
        {"--width abc Sprites/UI/popup_panel",            "--width takes a whole number of pixels"},
        {"--width -5 Sprites/UI/popup_panel",             "--width takes a whole number of pixels"},
        {"--width 640px Sprites/UI/popup_panel",          "--width takes a whole number of pixels"},
        {"--width 100 Sprites/UI/popup_panel",            "--width takes a whole number of pixels"},
        {"Sprites/UI/popup_panel --width",                "--width needs a value"},
        {"'|12zz45' Sprites/UI/popup_panel",              "bad item '|12zz45'"},
        {"Sprites/UI/popup_panel@1.5x",                   "bad item 'Sprites/UI/popup_panel@1.5x'"},
        {"Sprites/UI/popup_panel#300x120junk",            "bad item 'Sprites/UI/popup_panel#300x120junk'"},
        {"Sprites/UI/popup_panel#-300x120",               "bad item 'Sprites/UI/popup_panel#-300x120'"},
        {"--widht 640 Sprites/UI/popup_panel",            "bad item '--widht'"},
    };
    // clang-format on
    for (const Case& c : cases) {
        const SheetRun run = RunSheet(base + c.args);
        EXPECT_EQ(run.status, 2) << c.args << "\n" << run.out;
        EXPECT_NE(run.out.find(c.says), std::string::npos) << c.args << "\n" << run.out;
    }
    // All the cases share one output path, so one check covers them. It has to come before the
    // accepted run below, which names the same path.
    EXPECT_FALSE(fs::exists(dir / "sheet.png")) << "a malformed command line wrote a sheet";
    // The forms it takes.
    const SheetRun good = RunSheet(
        base + "--width 640 --bg 0A1b2C Sprites/UI/popup_panel@1.5 / Sprites/UI/popup_panel#300x120");
    EXPECT_EQ(good.status, 0) << good.out;
}

// Takes the first match in the text, so the picture's own size must come before that of any inner
// element. The leading space keeps width from matching the end of stroke-width. For width the
// value starts 8 characters on: 5 for the key and 3 for the space, = and quote. A missing
// attribute gives -1.
int Attribute(const std::string& svg, const std::string& key) {
    const auto at = svg.find(" " + key + "=\"");
    return at == std::string::npos ? -1 : std::stoi(svg.substr(at + key.size() + 3));
}

TEST(UiSheetTest, EveryNineSliceBorderFitsItsPicture) {
    int frames = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kAssets / "Sprites")) {
        if (entry.path().extension() != ".svg") {
            continue;
        }
        std::ifstream in(entry.path());
        const std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const auto at = svg.find("data-border=\"");
        if (at == std::string::npos) {
            continue;
        }
        ++frames;
        // 13 is the length of data-border=" with its opening quote, so the stream starts at the
        // first number.
        std::istringstream values(svg.substr(at + 13));
        int left = -1, bottom = -1, right = -1, top = -1;
        values >> left >> bottom >> right >> top;
        const int width = Attribute(svg, "width");
        const int height = Attribute(svg, "height");
        const std::string name = entry.path().string();
        EXPECT_TRUE(left >= 0 && bottom >= 0 && right >= 0 && top >= 0) << name;
        // Strictly less, so at least one column is left: with a width of 48, borders of 24 and 23
        // pass, but 24 and 24 do not.
        EXPECT_LT(left + right, width) << name << ": the stretched middle needs a column";
        EXPECT_LT(top + bottom, height) << name << ": the stretched middle needs a row";
    }
    // Keeps the test from passing because no picture with a border was found.
    EXPECT_GE(frames, 4);
}

}  // namespace
