// The program's command line, and the program itself run headless as ./run --headless does.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "engine/sdl/PixelImage.h"
#include "support/TempFolder.h"

namespace {

using Zanpo::App::CommandLine;

TEST(CommandLineTest, ReadsTheOptionsAndRefusesWhatItDoesNotKnow) {
    const CommandLine c = CommandLine::Parse({"--headless", "--frames", "12", "--screenshot", "out.png"});
    EXPECT_TRUE(c.error.empty()) << c.error;
    EXPECT_TRUE(c.headless);
    EXPECT_EQ(c.frames, 12);
    EXPECT_EQ(c.screenshot, "out.png");
    EXPECT_EQ(c.width, 1920);  // headless draws the whole design
    EXPECT_EQ(c.height, 1080);
    const CommandLine sized = CommandLine::Parse({"--size", "1024x768", "--scene", "popups", "--software"});
    EXPECT_EQ(sized.width, 1024);
    EXPECT_EQ(sized.height, 768);
    EXPECT_EQ(sized.scene, "popups");
    EXPECT_TRUE(sized.software);
    EXPECT_EQ(CommandLine::Parse({}).frames, -1);
    EXPECT_EQ(CommandLine::Parse({}).scene, "splash") << "the program starts in the start-up scene";

    const char* wrong[][3] = {{"--frames", "-1", ""},         {"--frames", "ten", ""},
                              {"--frames", "", ""},           {"--size", "1024", ""},
                              {"--size", "0x0", ""},          {"--scene", "lobby", ""},
                              {"--screenshot", "", ""},       {"--bogus", "", ""},
                              {"--games", "3", ""},           {"--autoplay", "--games", "0"},
                              {"--autoplay", "--games", "x"}, {"--autoplay", "--games", ""}};
    for (const auto& args : wrong) {
        std::vector<std::string> v;
        for (const char* a : args) {
            if (*a != '\0') {
                v.emplace_back(a);
            }
        }
        EXPECT_FALSE(CommandLine::Parse(v).error.empty()) << args[0] << " " << args[1];
    }
}

// Runs the program without a display, its save in a folder of the test's own; its standard output goes to
// `out` when given.
int RunApp(const std::string& args, const std::filesystem::path& out = {}) {
    static const ZanpoTest::TempFolder data;
    const std::string sink = out.empty() ? std::string(" >/dev/null") : " >" + out.string();
    const std::string command = "env -u DISPLAY XDG_DATA_HOME=" + data.Path().string() + " " + ZANPO_APP +
                                " " + args + sink + " 2>/dev/null";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string LastLine(const std::filesystem::path& file) {
    std::FILE* f = std::fopen(file.string().c_str(), "r");
    if (f == nullptr)
        return {};
    std::string all;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, f) != nullptr)
        all += buffer;
    std::fclose(f);
    while (!all.empty() && all.back() == '\n')
        all.pop_back();
    const std::size_t cut = all.rfind('\n');
    return cut == std::string::npos ? all : all.substr(cut + 1);
}

TEST(AppTest, RunsHeadlessWithoutADisplayAndSavesTheLastFrame) {
    ZanpoTest::TempFolder dir;
    const std::filesystem::path shot = dir / "frame.png";
    ASSERT_EQ(RunApp("--headless --scene cards --frames 5 --screenshot " + shot.string()), 0);
    const Runtime::Sdl::PixelImage image = Runtime::Sdl::PixelImage::LoadPng(shot.string());
    ASSERT_FALSE(image.Empty());
    EXPECT_EQ(image.width, 1920);
    EXPECT_EQ(image.height, 1080);
    // The table's green at the top left, the cream of the first card further in.
    EXPECT_EQ(image.At(5, 5)[1], 92);
    const std::uint8_t* card = image.At(100, 300);
    EXPECT_GT(card[0], 200);
}

// The lines of a file, without their ends.
std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::FILE* f = std::fopen(file.string().c_str(), "r");
    if (f == nullptr)
        return lines;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, f) != nullptr) {
        std::string line = buffer;
        while (!line.empty() && line.back() == '\n')
            line.pop_back();
        lines.push_back(line);
    }
    std::fclose(f);
    return lines;
}

TEST(AppTest, AutoplayGoesFromTheStartUpToTheHubToTheTableAndBackAndPrintsWhatTheGamesMoved) {
    ZanpoTest::TempFolder dir;
    const std::filesystem::path out = dir / "out.txt";
    ASSERT_EQ(RunApp("--headless --autoplay --games 2", out), 0);
    const std::vector<std::string> lines = Lines(out);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "scene SplashScene") << "the program starts at the start-up scene";
    EXPECT_EQ(lines[1], "scene VelkScene") << "the start-up hands over to the hub";
    EXPECT_EQ(lines[2], "scene ZanpoScene") << "the play button and the stake list lead to the table";
    EXPECT_EQ(lines[3], "scene VelkScene") << "leaving the table goes back to the hub";
    const std::string line = LastLine(out);
    int games = -1, wins = -1, losses = -1, draws = -1;
    long long before = -1, after = -1;
    ASSERT_EQ(
        std::sscanf(line.c_str(), "games %d wins %d losses %d draws %d money-before %lld money-after %lld",
                    &games, &wins, &losses, &draws, &before, &after),
        6)
        << line;
    EXPECT_EQ(games, 2);
    EXPECT_EQ(wins + losses + draws, 2);
    EXPECT_EQ(before, 300000) << "a new save starts with 30만";
    if (wins + losses > 0) {
        EXPECT_NE(after, before);
    }
    // The save is kept: the next run starts from where this one ended.
    ASSERT_EQ(RunApp("--headless --autoplay --games 1", out), 0);
    long long before2 = -1;
    ASSERT_EQ(std::sscanf(LastLine(out).c_str(), "games %*d wins %*d losses %*d draws %*d money-before %lld",
                          &before2),
              1);
    EXPECT_EQ(before2, after);
}

TEST(AppTest, WrongArgumentsEndWithAnErrorAndAnUnwritableScreenshotFails) {
    EXPECT_EQ(RunApp("--games 2"), 2);
    EXPECT_EQ(RunApp("--autoplay --games 0"), 2);
    EXPECT_EQ(RunApp("--frames"), 2);
    EXPECT_EQ(RunApp("--help"), 0);
    // A folder that cannot be made: its parent is a file.
    ZanpoTest::TempFolder dir;
    const std::filesystem::path blocker = dir / "blocker";
    std::fclose(std::fopen(blocker.string().c_str(), "w"));
    EXPECT_EQ(RunApp("--headless --frames 1 --screenshot " + (blocker / "frame.png").string()), 1);
}

}  // namespace
