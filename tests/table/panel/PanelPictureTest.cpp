// Two player panels drawn by the engine at the design size (1920 x 1080, cropped to the panels), compared
// with a PNG golden: the user's with a score from 10 in the big box and the first-player mark, the
// opponent's with a small score and dimmed counters. A program of its own: the card sprites are filled
// once per process, here with their pixels.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "records/Money.h"
#include "support/GoldenImage.h"
#include "table/mission/WidgetPictureSupport.h"
#include "table/panel/PlayerInfoSlot.h"
#include "table/panel/PlayerPanelScene.h"

namespace {

using Zanpo::Ingame::PlayerStatistics;
using Zanpo::Ingame::Client::PlayerInfoSlot;
using Zanpo::Ingame::Client::UserInformation;
namespace PlayerPanelScene = Zanpo::Ingame::Client::PlayerPanelScene;

// The part of a picture from (x, y) (top-left origin), w x h.
Runtime::Sdl::PixelImage Crop(const Runtime::Sdl::PixelImage& from, int x, int y, int w, int h) {
    Runtime::Sdl::PixelImage out;
    out.width = w;
    out.height = h;
    out.rgba.resize(static_cast<std::size_t>(w) * h * 4);
    for (int row = 0; row < h; ++row) {
        std::copy_n(from.At(x, y + row), static_cast<std::size_t>(w) * 4, out.At(0, row));
    }
    return out;
}

void Fill(PlayerInfoSlot& slot, const char* name, std::int64_t money, std::int64_t earned, int portrait,
          PlayerStatistics statistics, bool first) {
    UserInformation info;
    info.userName = name;
    *info.userMoney = Data::Money::FromInt64(money);
    info.earnMoney = Data::Money::FromInt64(earned);
    info.portraitIndex = portrait;
    slot.PreInit();
    slot.UpdateUserInfo(info);
    slot.UpdateStatistics(statistics);
    slot.UpdateFirstMarkImage(first);
}

TEST(PanelPicture, TwoPanelsAtTheDesignSize) {
    WidgetTest::DrawnWidgets d(true);
    Runtime::GameObject& table = d.w.CreateUiObject("Table", &d.canvas);
    table.rectTransform()->StretchToParent();
    PlayerInfoSlot& user = PlayerPanelScene::BuildPanel(table, "User", {720, 540});
    PlayerInfoSlot& other = PlayerPanelScene::BuildPanel(table, "Other", {1200, 540});
    PlayerStatistics mine;
    mine.score = 12;
    mine.goCount = 2;
    mine.ppukCount = 1;
    Fill(user, "고스톱왕", 320'000'000, 15'000'000, 3, mine, true);
    PlayerStatistics theirs;
    theirs.score = 5;
    Fill(other, "화투신선", 1'234'500'000'000, -15'000'000, 6, theirs, false);
    d.h.StepSeconds(1.0);  // the punches have landed
    const Runtime::Sdl::PixelImage shot = d.view.Capture();
    ASSERT_EQ(shot.width, 1920);
    EXPECT_TRUE(ZanpoTest::MatchesGoldenImage("tests/table/panel/golden/player_panels.png",
                                              Crop(shot, 480, 405, 960, 270)));
}

}  // namespace
