// The contact sheet of the card art (zanpo-cardsheet), run as a program and compared with its golden PNG:
// any change of a card sprite, of a card-view image or of how SDL_image rasterises them shows here.

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "engine/sdl/PixelImage.h"
#include "support/GoldenImage.h"
#include "support/TempFolder.h"

namespace {

struct SheetRun {
    int status = -1;
    std::string out;
};

SheetRun RunSheet(const std::string& args) {
    const std::string command = std::string(ZANPO_CARDSHEET) + " " + args + " 2>&1";
    SheetRun r;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return r;
    }
    char buf[4096];
    std::size_t n;
    while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) {
        r.out.append(buf, n);
    }
    const int status = pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

TEST(CardSheetTest, TheContactSheetOfEveryCardSpriteMatchesItsGolden) {
    ZanpoTest::TempFolder dir;
    const std::string sheet = (dir / "sheet.png").string();
    const SheetRun run = RunSheet("--assets " + std::string(ZANPO_SOURCE_DIR) + "/assets --out " + sheet);
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("0 failed"), std::string::npos) << run.out;
    std::string error;
    const Runtime::Sdl::PixelImage picture = Runtime::Sdl::PixelImage::LoadPng(sheet, &error);
    ASSERT_FALSE(picture.Empty()) << error;
    EXPECT_EQ(picture.width, 1920);
    EXPECT_EQ(picture.height, 1080);
    EXPECT_TRUE(ZanpoTest::MatchesGoldenImage("tests/tools/cardsheet/golden/card_sheet.png", picture));
}

TEST(CardSheetTest, AMissingSpriteFailsTheSheet) {
    ZanpoTest::TempFolder dir;
    const SheetRun run =
        RunSheet("--assets " + dir.Path().string() + " --out " + (dir / "sheet.png").string());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("Sprites/Cards/card_00_0.svg"), std::string::npos) << run.out;
}

}  // namespace
