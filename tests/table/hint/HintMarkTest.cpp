// The hint marks of the user's hand on the real board: the board makes the controller at its PreInit
// through the factory, and the marks follow the hand, the centre slots and both seats' piles.
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "BoardTestSupport.h"
#include "table/hint/HintMarkController.h"

namespace {

using namespace BoardTest;
using Zanpo::Ingame::Client::HintMarkController;

// A board whose hint marks come from the real controller.
FixtureOptions WithHintMarks() {
    FixtureOptions o = CoarseFrames();
    o.beforePreInit = [](HwatooBoard& board) {
        board.hintMarkControllerFactory = &HintMarkController::ForBoard;
    };
    return o;
}

// The card of the set of that month at that position.
ZanpoCard At(const BoardFixture& f, int month, int position) {
    for (const ZanpoCard& c : f.cards.cards) {
        if (c.number == month && c.position == position) {
            return c;
        }
    }
    ADD_FAILURE() << "no card " << month << "/" << position;
    return ZanpoCard();
}

// The mark a view shows: the sprite's name, or "-" for none.
std::string Mark(const Hwatoo& view) {
    const Runtime::Image* mark = view.hintMarkImage.Get();
    if (mark == nullptr || !mark->gameObject().activeSelf()) {
        return "-";
    }
    return mark->sprite() ? mark->sprite()->name() : "a mark without a sprite";
}

std::vector<std::string> HandMarks(const BoardFixture& f, int seat) {
    std::vector<std::string> out;
    for (const auto& ref : f.board->playerHandCardList[static_cast<std::size_t>(seat)].cards) {
        out.push_back(Mark(*ref));
    }
    return out;
}

TEST(HintMarks, EachCardOfTheUsersHandGetsTheMarkOfWhatPlayingItWouldDo) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> hand;         // month, position
        std::vector<std::tuple<int, int, int>> floor;  // month, position, slot
        std::vector<std::tuple<int, int, int>> piles;  // seat, month, position
        int placeholders;                              // bomb placeholders after the hand's cards
        std::vector<std::string> marks;                // in hand order
    };
    const std::string shake = "hint_shaking", bomb = "hint_bomb", eat = "hint_eatppuk",
                      normal = "hint_normal", out = "hint_goodeunja", none = "-";
    // clang-format off
    const Case cases[] = {
        {"three of a month, none on the table", {{5, 0}, {5, 1}, {5, 2}}, {}, {}, 0, {shake, shake, shake}},
        {"three of a month, one on the table", {{5, 0}, {5, 1}, {5, 2}}, {{5, 3, 0}}, {}, 0, {bomb, bomb, bomb}},
        {"two in the hand, two on the table", {{5, 0}, {5, 1}}, {{5, 2, 4}, {5, 3, 4}}, {}, 0, {bomb, bomb}},
        {"a month three deep on the table", {{3, 0}}, {{3, 1, 1}, {3, 2, 1}, {3, 3, 1}}, {}, 0, {eat}},
        {"a month alone on the table", {{3, 0}}, {{3, 1, 1}}, {}, 0, {normal}},
        {"alone on the table, one taken by the opponent", {{3, 0}}, {{3, 1, 1}}, {{1, 3, 2}}, 0, {out}},
        {"two on the table, one taken by the user", {{3, 0}}, {{3, 1, 1}, {3, 2, 1}}, {{0, 3, 3}}, 0, {out}},
        {"two in the hand, one on the table", {{9, 0}, {9, 1}}, {{9, 2, 2}}, {}, 0, {normal, normal}},
        {"two in the hand, none on the table, one taken", {{9, 0}, {9, 1}}, {}, {{1, 9, 2}}, 0, {out, out}},
        {"two in the hand, none on the table, none taken", {{9, 0}, {9, 1}}, {}, {}, 0, {none, none}},
        {"one in the hand, none on the table, one taken", {{9, 0}}, {}, {{0, 9, 1}}, 0, {none}},
        {"four of a month", {{10, 0}, {10, 1}, {10, 2}, {10, 3}}, {}, {}, 0, {none, none, none, none}},
        {"a bonus card and a bomb placeholder", {{13, 0}}, {}, {}, 1, {normal, none}},
        {"a mixed hand", {{2, 0}, {5, 0}, {5, 1}, {5, 2}, {7, 1}}, {{2, 1, 0}, {5, 3, 3}}, {{1, 2, 2}}, 0,
         {out, bomb, bomb, bomb, none}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardFixture f(WithHintMarks());
        f.board->Init();
        for (const auto& [month, position] : c.hand) {
            f.PutInHand(0, At(f, month, position));
        }
        f.board->AddBoomCardToHand(0, c.placeholders);
        for (const auto& [month, position, slot] : c.floor) {
            f.PutOnFloor(At(f, month, position), slot);
        }
        for (const auto& [seat, month, position] : c.piles) {
            f.PutInPile(seat, At(f, month, position));
        }
        f.board->RefreshHintMark();
        EXPECT_EQ(HandMarks(f, 0), c.marks);
    }
}

TEST(HintMarks, ARefreshReplacesTheOldMarksAndAHideClearsThemOnTheUsersHandOnly) {
    BoardFixture f(WithHintMarks());
    f.board->Init();
    for (int position : {0, 1}) {
        f.PutInHand(0, At(f, 9, position));
    }
    f.PutInPile(1, At(f, 9, 2));
    f.PutInHand(1, At(f, 3, 0));
    f.PutOnFloor(At(f, 3, 1), 0);
    f.board->RefreshHintMark();
    EXPECT_EQ(HandMarks(f, 0), (std::vector<std::string>{"hint_goodeunja", "hint_goodeunja"}));
    EXPECT_EQ(HandMarks(f, 1), std::vector<std::string>{"-"}) << "the opponent's hand is never marked";

    // Without the taken card in the piles the month is not out: the old marks go.
    f.piles[1].Reset();
    f.board->RefreshHintMark();
    EXPECT_EQ(HandMarks(f, 0), (std::vector<std::string>{"-", "-"}));

    // Two more of the month on the table make a bomb; a hide clears the marks.
    f.PutOnFloor(At(f, 9, 2), 5);
    f.PutOnFloor(At(f, 9, 3), 5);
    f.board->RefreshHintMark();
    EXPECT_EQ(HandMarks(f, 0), (std::vector<std::string>{"hint_bomb", "hint_bomb"}));
    f.board->HideHintMark();
    EXPECT_EQ(HandMarks(f, 0), (std::vector<std::string>{"-", "-"}));
}

}  // namespace
