// The whole table as the card-game scene builds it: the board gets the table's timer and real hint
// marks, and the player panels stand in the right-hand quarter of their bands, clear of every card of a
// seeded game played through the board.
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "BoardGameDriver.h"
#include "engine/GameObject.h"
#include "engine/sdl/FontLibrary.h"
#include "engine/sdl/OffscreenView.h"
#include "records/Money.h"
#include "table/hint/CardTimer.h"
#include "table/hint/HintMarkController.h"
#include "table/panel/PlayerInfoSlot.h"
#include "table/scene/TableScene.h"

namespace {

using namespace BoardTest;
using Zanpo::Ingame::Client::CardTimer;
using Zanpo::Ingame::Client::HintMarkController;
using Zanpo::Ingame::Client::PlayerInfoSlot;
namespace TableScene = Zanpo::Ingame::Client::TableScene;

// A board fixture whose table is the whole table scene.
struct SceneFixture {
    std::optional<TableScene::Table> table;
    std::unique_ptr<BoardFixture> f;

    explicit SceneFixture(FixtureOptions o = CoarseFrames()) {
        o.buildTable = [this](Runtime::GameObject& t) -> HwatooBoard& {
            table.emplace(TableScene::Build(t));
            return table->board;
        };
        f = std::make_unique<BoardFixture>(std::move(o));
    }
};

Runtime::Rect RectOf(const Runtime::GameObject& g) {
    return g.rectTransform()->WorldRect();
}

bool Overlap(const Runtime::Rect& a, const Runtime::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST(TableScene, TheBoardGetsTheTablesTimerAndHintMarksAndThePanelsStayClearOfTheCards) {
    SceneFixture s;
    HwatooBoard& board = *s.f->board;
    EXPECT_EQ(board.cardTimer.Get(), &s.table->cardTimer);
    EXPECT_NE(dynamic_cast<HintMarkController*>(board.hintMarkController.get()), nullptr)
        << "the board's PreInit made the real hint marks";
    ASSERT_EQ(s.table->playerInfoSlots.size(), 2u);

    const char* bands[2] = {"Canvas/Table/Felt/UserBand", "Canvas/Table/Felt/OtherBand"};
    for (int seat = 0; seat < 2; ++seat) {
        SCOPED_TRACE(seat);
        const Runtime::Rect panel = RectOf(s.table->playerInfoSlots[seat]->gameObject());
        const Runtime::Rect band = RectOf(*s.f->w.FindByPath(bands[seat], true));
        EXPECT_GE(panel.x, 1920.0f * 0.75f) << "in the right-hand quarter";
        EXPECT_LE(panel.x + panel.width, 1920.0f);
        EXPECT_GE(panel.y, band.y) << "inside the seat's band";
        EXPECT_LE(panel.y + panel.height, band.y + band.height);
        EXPECT_FALSE(Overlap(panel, RectOf(s.table->cardTimer.gameObject())));
        EXPECT_FALSE(Overlap(panel, RectOf(*board.autoPlayButtonObj)));
    }

    // A seeded game to its end: no card view ever stood under a panel or the timer at the key moments.
    BoardGameDriver driver(*s.f);
    const auto check = [&](const std::string& when) {
        for (const auto& ref : board.totalHwatooList) {
            const Hwatoo* view = ref.Get();
            if (view == nullptr || !view->gameObject().activeInHierarchy()) {
                continue;
            }
            const Runtime::Rect card = RectOf(view->gameObject());
            for (const auto& slot : s.table->playerInfoSlots) {
                EXPECT_FALSE(Overlap(card, RectOf(slot->gameObject())))
                    << when << ": " << view->gameObject().name() << " under " << slot->gameObject().name();
            }
            EXPECT_FALSE(Overlap(card, RectOf(s.table->cardTimer.gameObject())))
                << when << ": " << view->gameObject().name() << " under the timer";
        }
    };
    driver.onMoment = check;
    driver.Play(3, 0);
    s.f->StepSeconds(0.5);
    check("the end");
    EXPECT_TRUE(driver.mismatches.empty());
}

// The whole table at the design size during a seeded game, with the panels filled, written to
// build/<preset>/table-scene/ for looking at by hand (alone, so that the card sprites are drawn ones):
//     zanpo_table_scene_tests --gtest_also_run_disabled_tests --gtest_filter=*DesignSizeFrames*
TEST(TableScene, DISABLED_DesignSizeFrames) {
    Runtime::Sdl::ScopedFontMetrics fonts;
    std::unique_ptr<Runtime::Sdl::OffscreenView> view;
    FixtureOptions o = CoarseFrames();
    o.sizeOnlySprites = false;
    o.beforeSetUp = [&view](Runtime::World& w) { view = std::make_unique<Runtime::Sdl::OffscreenView>(w); };
    SceneFixture s(o);
    const char* names[2] = {"고스톱왕", "화투신선"};
    for (int seat = 0; seat < 2; ++seat) {
        PlayerInfoSlot& slot = *s.table->playerInfoSlots[seat];
        slot.PreInit();
        Zanpo::Ingame::Client::UserInformation info;
        info.userName = names[seat];
        *info.userMoney = Data::Money::FromInt64(seat == 0 ? 320'000'000 : 1'234'500'000'000);
        info.portraitIndex = seat == 0 ? 3 : 6;
        slot.UpdateUserInfo(info);
        slot.UpdateFirstMarkImage(seat == 0);
    }
    const std::string dir = std::string(ZANPO_BINARY_DIR) + "/table-scene";
    std::system(("mkdir -p " + dir).c_str());
    BoardGameDriver driver(*s.f);
    driver.onMoment = [&](const std::string& moment) {
        for (int seat = 0; seat < 2; ++seat) {
            const auto& agent = s.f->flow.GetPlayerAgent(seat);
            Zanpo::Ingame::PlayerStatistics statistics;
            statistics.score = agent.score;
            statistics.goCount = agent.goCount;
            statistics.shakingCount = agent.shakingCount;
            statistics.ppukCount = agent.ppukCount;
            s.table->playerInfoSlots[seat]->UpdateStatistics(statistics);
        }
        s.table->cardTimer.PlayTimer(0.0f, 0, nullptr);
        s.f->StepSeconds(1.0);
        view->SavePng(dir + "/" + moment + ".png");
    };
    driver.Play(3, 0);
}

}  // namespace
