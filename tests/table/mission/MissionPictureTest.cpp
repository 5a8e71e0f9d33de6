// The mission boards and the table's banners drawn by the engine with the software renderer: one PNG
// golden of the four boards in play and one of the banners.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "foundation/ui/InfoTextPool.h"
#include "support/GoldenImage.h"
#include "table/mission/MissionBoardController.h"
#include "table/mission/TableBanners.h"
#include "table/mission/WidgetPictureSupport.h"

namespace {

using Zanpo::Ingame::JokboMissionInfo;
using Zanpo::Ingame::JokboStatus;
using Zanpo::Ingame::JustMultiplyMissionInfo;
using Zanpo::Ingame::MissionBoardController;
using Zanpo::Ingame::MissionType;
using Zanpo::Ingame::PangPangMissionInfo;
using Zanpo::Ingame::Engine::CardStatus;
using Zanpo::Ingame::Engine::PaeType;
using Zanpo::Ingame::Engine::ZanpoCard;

// A component with no behaviour of its own, there because a board's PreInit takes an owner.
class Owner : public Runtime::Component {};

// Builds a board on a 440 x 260 object around the centre and hands it an owner on an object of its
// own. The board has no mission yet: the caller still has to call Init with the type. It lives in
// the world of d, so the reference must not outlast d.
MissionBoardController& Panel(WidgetTest::DrawnWidgets& d, const char* name, Runtime::Vector2 centre) {
    MissionBoardController& panel = MissionBoardController::Build(d.Place(name, centre, {440, 260}));
    panel.PreInit(d.w.CreateObject("Owner").AddComponent<Owner>());
    return panel;
}

// Makes a card mission with one None status for each card. Statuses pair with cards by index, so a
// test that replaces the statuses has to keep their number and order.
std::shared_ptr<JokboMissionInfo> Record(std::vector<ZanpoCard> cards, int multiply) {
    auto info = std::make_shared<JokboMissionInfo>();
    info->missionCards = std::move(cards);
    info->completeMultiply = multiply;
    // The count comes from the record because cards has been moved from by now.
    info->missionStatus = std::vector<JokboStatus>(info->missionCards.size(), JokboStatus::None);
    return info;
}

TEST(MissionPicture, TheFourBoardsInPlay) {
    WidgetTest::DrawnWidgets d;
    // Pang-pang: the user has pang-ed twice, the opponent not yet.
    auto& pang = Panel(d, "PangPang", {700, 770});
    auto pangInfo = std::make_shared<PangPangMissionInfo>();
    pang.Init(MissionType::PangPang);
    // Shown before its first update, while the three boards below are updated first, so the
    // picture covers both orders.
    pang.ShowBoard();
    pangInfo->meMultiply = 3;
    pang.UpdateBoard(pangInfo);
    // A card set of the godori: the user took one, the opponent another, so it failed.
    auto& jokbo = Panel(d, "Jokbo", {1220, 770});
    auto godori = Record({{1, PaeType::YEOL, 0}, {3, PaeType::YEOL, 0}, {7, PaeType::YEOL, 1}}, 4);
    jokbo.Init(MissionType::JokBo);
    // The first update shows the set with no card taken. The same shared record comes back below
    // with new statuses, so the takes reach a board that is already up.
    jokbo.UpdateBoard(godori);
    jokbo.ShowBoard();
    // By index: the first card went to the user, the second is still out and the third went to the
    // opponent.
    godori->missionStatus =
        std::vector<JokboStatus>{JokboStatus::MeGet, JokboStatus::None, JokboStatus::OtherGet};
    jokbo.UpdateBoard(godori);
    // Per-card brights: the user holds one.
    auto& each = Panel(d, "EachJokbo", {700, 330});
    auto brights = Record({{0, PaeType::KWANG, 0}, {2, PaeType::KWANG, 0}, {10, PaeType::KWANG, 0}}, 2);
    each.Init(MissionType::EachJokbo);
    each.UpdateBoard(brights);
    each.ShowBoard();
    brights->missionStatus =
        std::vector<JokboStatus>{JokboStatus::None, JokboStatus::MeGet, JokboStatus::None};
    each.UpdateBoard(brights);
    // A flat x5.
    auto& flat = Panel(d, "JustMultiply", {1220, 330});
    auto five = std::make_shared<JustMultiplyMissionInfo>();
    five->multiply = 5;
    flat.Init(MissionType::JustMultiply);
    flat.UpdateBoard(five);
    flat.ShowBoard();

    // A second of frames passes before the capture, so the boards are not caught at the very start
    // of what the updates set going.
    d.h.StepSeconds(1.0);
    EXPECT_TRUE(d.Matches("tests/table/mission/golden/mission_boards.png", "mission_boards"));
}

TEST(MissionPicture, TheBanners) {
    WidgetTest::DrawnWidgets d;
    DEZoveDaz::UI::InfoTextPool& pool =
        d.w.CreateUiObject("InfoTextPool", &d.canvas).AddComponent<DEZoveDaz::UI::InfoTextPool>();
    // The root and the templates are in place before PreInit, and the banners are then asked for
    // by key.
    pool.textPoolRoot = d.canvas.AsRect();
    Zanpo::Ingame::Effect::AddTemplates(pool);
    pool.PreInit();
    using namespace Zanpo::Ingame::Client;
    // Banner positions are screen pixels, not design units: on the 960-wide screen of the goldens
    // ToWorld halves them, so (420, 760) becomes (210, 380).
    pool.ShowInfoText("Go", GoInfoTextShowData(3, true, d.ToWorld({420, 760})));
    pool.ShowInfoText("Go", GoInfoTextShowData(6, false, d.ToWorld({960, 760})));
    pool.ShowInfoText("ALERT_DECK", AlertDeckInfoTextShowData(CardStatus::HONG_DAN, d.ToWorld({1500, 800})));
    pool.ShowInfoText("ALERT_DECK", AlertDeckInfoTextShowData(CardStatus::GODORI, d.ToWorld({1500, 620})));
    pool.ShowInfoText("COONGJJAK", CoongJjakInfoTextShowData(CoongType::Coong, d.ToWorld({600, 330})));
    pool.ShowInfoText("COONGJJAK", CoongJjakInfoTextShowData(CoongType::Jjak, d.ToWorld({1000, 330})));
    // The moment is part of the golden: a different step moves the sparks. They repeat from run to
    // run because DrawnWidgets seeds the random generator they draw from.
    d.h.StepSeconds(0.45);  // shown, the sparks of the third go in the air
    EXPECT_TRUE(d.Matches("tests/table/mission/golden/table_banners.png", "table_banners"));
}

}  // namespace
