// The mission controller as the table board's mission seam: the real board, built by its scene builder
// and set up with the real controller, marks the mission cards of the running mission as it deals them,
// on the table and in the user's hand only.
#include <algorithm>
#include <deque>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BoardTestSupport.h"
#include "engine/GameObject.h"
#include "gostop/ScriptedRandom.h"
#include "gostop/cards/AllCardGenerateManager.h"
#include "match/missions/MissionController.h"
#include "table/PlayerCardManager.h"
#include "table/board/HwatooBoard.h"
#include "table/board/TableBoardScene.h"
#include "table/mission/MissionBoardController.h"
#include "table/mission/WidgetTestSupport.h"

namespace {

using Zanpo::Ingame::MissionBoardController;
using Zanpo::Ingame::MissionController;
using Zanpo::Ingame::MissionType;
using Zanpo::Ingame::Client::Hwatoo;
using Zanpo::Ingame::Client::HwatooBoard;
using Zanpo::Ingame::Engine::PaeType;
using Zanpo::Ingame::Engine::ZanpoCard;

std::string Name(const ZanpoCard& c) {
    return std::to_string(c.number) + "/" + Zanpo::Ingame::Engine::ToString(c.paeType) + "/" +
           std::to_string(c.position);
}

struct MissionsOnTheBoard : ::testing::Test {
    WidgetTest::WidgetScene s;
    GostopTest::ScriptedRandom random;
    DEZoveDaz::Util::ScopedRandomSource scopedRandom{random};
    Zanpo::Ingame::Engine::AllCardGenerateManager cards;
    std::vector<Zanpo::Ingame::Client::PlayerCardManager> piles{2};
    BoardTest::FakeTurnManager flow;  // the match driver is not the subject here
    MissionController* missions = nullptr;
    HwatooBoard* board = nullptr;

    MissionsOnTheBoard() {
        Runtime::World::BuildScope scope(s.w);
        Runtime::GameObject& table = s.scene.table.gameObject();
        board = &Zanpo::Ingame::Client::TableBoardScene::Build(table);
        auto& boards = MissionBoardController::Build(s.w.CreateUiObject("MissionBoard", &s.scene.table));
        missions = &s.w.CreateObject("MissionController").AddComponent<MissionController>();
        missions->missionBoardController = &boards;
    }
    void SetUp() override {
        cards.MakeAllCards();
        missions->PreInit();
        // The board knows the controller only through its mission seam.
        board->PreInit(cards, piles, &flow, missions);
        s.h.Step();
    }
    ZanpoCard Card(int number, PaeType kind, int position) const {
        const ZanpoCard* card = cards.FindCardOrNull(static_cast<std::uint8_t>(number), kind,
                                                     static_cast<std::uint8_t>(position));
        if (card == nullptr) {
            throw std::logic_error("no card " + std::to_string(number) + "/" + ToString(kind) + "/" +
                                   std::to_string(position) + " in the set");
        }
        return *card;
    }
    // Deals eight centre cards and ten to each seat, as the driver hands the engine's deal to the board.
    void Deal(const std::vector<ZanpoCard>& centre, const std::vector<ZanpoCard>& user,
              const std::vector<ZanpoCard>& opponent) {
        std::deque<ZanpoCard> floor(centre.begin(), centre.end());
        std::map<int, std::deque<ZanpoCard>> hands{{0, {user.begin(), user.end()}},
                                                   {1, {opponent.begin(), opponent.end()}}};
        Runtime::RoutineHandle deal = board->StartRoutine(board->DistributeCards(floor, hands, 0));
        ASSERT_TRUE(s.h.StepUntil([&] { return !deal.IsRunning(); }, 600));
    }
    // "centre", "user" or "opponent" and the card of every dealt view that shows the mission mark.
    std::vector<std::string> MarkedViews() const {
        std::vector<std::string> out;
        const auto add = [&](const char* where, const Hwatoo& view) {
            if (view.missionMarkImage->gameObject().activeSelf()) {
                out.push_back(std::string(where) + " " + Name(*view.CurCard));
            }
        };
        for (const auto& slot : board->floorUiSlots) {
            for (const auto& view : slot.cardHwatoos) {
                add("centre", *view);
            }
        }
        for (int seat = 0; seat < 2; ++seat) {
            const auto& hand = board->playerHandCardList[static_cast<std::size_t>(seat)];
            for (int i = 0; i < hand.GetCardCount(); ++i) {
                add(seat == 0 ? "user" : "opponent", *hand.GetCard(i));
            }
        }
        return out;
    }
};

TEST_F(MissionsOnTheBoard, TheDealMarksTheCardsOfTheRunningCardSetOnTheTableAndInTheUsersHand) {
    using enum PaeType;
    // Godori, 1/YEOL/0, 3/YEOL/0 and 7/YEOL/1, one on the table and one in each hand; the month-3 cards
    // spread the same way.
    const std::vector<ZanpoCard> centre = {Card(1, YEOL, 0),  Card(3, PEE, 2),  Card(0, KWANG, 0),
                                           Card(2, KWANG, 0), Card(4, YEOL, 0), Card(5, YEOL, 0),
                                           Card(6, YEOL, 0),  Card(9, YEOL, 0)};
    const std::vector<ZanpoCard> user = {
        Card(3, YEOL, 0), Card(3, TEE, 1), Card(8, PEE, 2),  Card(9, PEE, 2),    Card(10, PEE, 2),
        Card(8, PEE, 3),  Card(9, PEE, 3), Card(10, PEE, 3), Card(11, KWANG, 0), Card(8, TEE, 1)};
    const std::vector<ZanpoCard> opponent = {
        Card(7, YEOL, 1), Card(3, PEE, 3), Card(0, PEE, 2), Card(1, PEE, 2), Card(2, PEE, 2),
        Card(4, PEE, 2),  Card(5, PEE, 2), Card(6, PEE, 2), Card(0, PEE, 3), Card(1, PEE, 3)};
    const struct {
        const char* what;
        MissionType type;
        std::vector<int> draws;  // the set, then the multiplier's pick and the month of the month set
        std::vector<std::string> marked;
    } cases[] = {
        {"a card set", MissionType::JokBo, {0, 0}, {"centre 1/YEOL/0", "user 3/YEOL/0"}},
        {"a per-card set", MissionType::EachJokbo, {0}, {"centre 1/YEOL/0", "user 3/YEOL/0"}},
        {"the month set of month 3",
         MissionType::JokBo,
         {10, 0, 3},
         {"centre 3/PEE/2", "user 3/YEOL/0", "user 3/TEE/1"}},
        {"brights of months 2 and 7", MissionType::JokBo, {8, 0}, {"centre 2/KWANG/0"}},
        {"a count of double hits", MissionType::PangPang, {}, {}},
        {"a flat multiplier", MissionType::JustMultiply, {0}, {}},
        {"no mission", MissionType::None, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        board->ResetBoard();
        missions->Reset();
        random.ints.assign(c.draws.begin(), c.draws.end());
        missions->Init(c.type);
        board->Init();
        Deal(centre, user, opponent);
        std::vector<std::string> marked = MarkedViews();
        std::sort(marked.begin(), marked.end());
        std::vector<std::string> expected = c.marked;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(marked, expected);
    }
}

}  // namespace
