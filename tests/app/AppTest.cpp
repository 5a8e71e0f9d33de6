// The program's command line, and the program itself run headless as ./run --headless does.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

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

    const char* wrong[][3] = {{"--frames", "-1", ""},   {"--frames", "ten", ""}, {"--frames", "", ""},
                              {"--size", "1024", ""},   {"--size", "0x0", ""},   {"--scene", "hub", ""},
                              {"--screenshot", "", ""}, {"--bogus", "", ""}};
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

int RunApp(const std::string& args) {
    const std::string command = std::string("env -u DISPLAY ") + ZANPO_APP + " " + args + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(AppTest, RunsHeadlessWithoutADisplayAndSavesTheLastFrame) {
    ZanpoTest::TempFolder dir;
    const std::filesystem::path shot = dir / "frame.png";
    ASSERT_EQ(RunApp("--headless --frames 5 --screenshot " + shot.string()), 0);
    const Runtime::Sdl::PixelImage image = Runtime::Sdl::PixelImage::LoadPng(shot.string());
    ASSERT_FALSE(image.Empty());
    EXPECT_EQ(image.width, 1920);
    EXPECT_EQ(image.height, 1080);
    // The table's green at the top left, the cream of the first card further in.
    EXPECT_EQ(image.At(5, 5)[1], 92);
    const std::uint8_t* card = image.At(100, 300);
    EXPECT_GT(card[0], 200);
}

TEST(AppTest, WrongArgumentsEndWithAnErrorAndAnUnwritableScreenshotFails) {
    EXPECT_EQ(RunApp("--frames"), 2);
    EXPECT_EQ(RunApp("--help"), 0);
    // A folder that cannot be made: its parent is a file.
    ZanpoTest::TempFolder dir;
    const std::filesystem::path blocker = dir / "blocker";
    std::fclose(std::fopen(blocker.string().c_str(), "w"));
    EXPECT_EQ(RunApp("--headless --frames 1 --screenshot " + (blocker / "frame.png").string()), 1);
}

}  // namespace
