// The stake list on the shipped rules table (12 grades, docs/rules-table.md), through the popup queue, on
// the virtual clock, with a stand-in for the card-game scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HubListsTestSupport.h"
#include "base/EngineRandom.h"
#include "engine/Asset.h"
#include "engine/Time.h"
#include "records/ZanpoGlobalValue.h"
#include "support/LogCapture.h"

namespace {

using HubListsTest::Eok;
using HubListsTest::HubListsScene;
using HubListsTest::Man;
using Velk::Popup::MatchCell;

// These tests set the player's money, open the popup and compare the adapter's model, its centred
// index and the drawn cells with the expected grades. The later ones press a cell and follow the
// scene change: the stake is stored at the press, a random minimum wait is drawn, and the
// card-game scene opens once that wait is over. Until then more presses and the back key have no
// effect. Where the scene is not registered, the press is refused and the list stays usable.
constexpr const char* kPopup = "SelectMatchPopup";

// The grades in table order: O open, . locked.
std::string Open(const Velk::Popup::MatchCellGridAdapter& adapter) {
    std::string s;
    // One character per grade from the lowest up: "OO.........." means that only grades 0 and 1
    // are open.
    for (const auto& m : adapter.Data)
        s += m.isOpen ? 'O' : '.';
    return s;
}

// What the visible cells show against their model, "" when all agree: an open cell has its tier's frame
// and the choice mark and can be pressed; a locked one has the grey frame and the lock.
std::string CellLooks(Velk::Popup::MatchCellGridAdapter& adapter) {
    // Every mismatch is added with its grade number, so a single failure lists all the wrong cells
    // instead of only the first.
    std::string wrong;
    // Only cells the grid has on view are checked; `c.index` leads from the view back to its row
    // in `Data`.
    for (const auto& c : adapter.grid->VisibleCells()) {
        const MatchCell& view = *c.object->GetComponent<MatchCell>();
        const auto& model = adapter.Data[static_cast<std::size_t>(c.index)];
        const std::string at = " (grade " + std::to_string(c.index) + ")";
        const std::string frame = view.cellBg->sprite() ? view.cellBg->sprite()->path() : "";
        // Three grades share a frame: indexes 0 to 2 give match_cell_0, 3 to 5 give match_cell_1,
        // and 9 to 11 give match_cell_3.
        const std::string expected = model.isOpen
                                         ? "Sprites/Velk/Cells/match_cell_" + std::to_string(c.index / 3)
                                         : std::string("Sprites/Velk/Cells/match_cell_disable");
        if (frame != expected)
            wrong += "frame " + frame + at;
        if (view.cellButton->interactable() != model.isOpen)
            wrong += "button" + at;
        // The lock is the opposite of the open state, so here equality is the mistake, while the
        // button and the choice mark must match it.
        if (view.lockObject->activeSelf() == model.isOpen)
            wrong += "lock" + at;
        if (view.choiceImage->gameObject().activeSelf() != model.isOpen)
            wrong += "choice mark" + at;
        if (view.gradeText->text() != model.bettingInfo->gradeName)
            wrong += "name" + at;
    }
    return wrong;
}

// The cases sit on the edges of the grades. 999,999 is one short of the second grade and opens
// only the first; 500만 reaches index 2 and opens 0 to 2; 2000만 reaches index 3, which closes index
// 0 again. Above the last grade the result stays at index 11. A negative amount opens nothing,
// centres on 0 and logs one warning.
TEST(StakeList, TheGradeOfTheMoneyAndTheTwoBelowAreOpen) {
    struct Case {
        const char* name;
        Data::Money money;
        const char* open;
        int centred;
        int warnings;
    } cases[] = {
        // clang-format off
        {"no money", Data::Money(), "............", 0, 0},
        {"1 냥", Data::Money::FromInt64(1), "O...........", 0, 0},
        {"just under 100만", Data::Money::FromInt64(999'999), "O...........", 0, 0},
        {"100만, the second grade", Man(100), "OO..........", 1, 0},
        {"500만, the third", Man(500), "OOO.........", 2, 0},
        {"2000만, the fourth", Man(2000), ".OOO........", 3, 0},
        {"1억, the fifth", Eok(1), "..OOO.......", 4, 0},
        {"5조, the last", Eok(50'000), ".........OOO", 11, 0},
        {"100조, above every grade", Eok(1'000'000), ".........OOO", 11, 0},
        {"below zero (a damaged save)", Data::Money(Data::Money::GroupArrays{{2}, {5}}, true), "............", 0, 1},
        // clang-format on
    };
    for (const Case& c : cases) {
        // The capture starts before the scene is built, so a warning from any step of the case is
        // counted. The other cases must log none.
        ZanpoTest::LogCapture log;
        HubListsScene s;
        *s.user->gameMoney = c.money;
        ASSERT_TRUE(s.ShowAndWait(kPopup)) << c.name;
        auto& adapter = *s.popups.selectMatch->matchCellGridAdapter;
        EXPECT_EQ(Open(adapter), c.open) << c.name;
        EXPECT_EQ(adapter.CentredIndex(), c.centred) << c.name;
        EXPECT_EQ(CellLooks(adapter), "") << c.name;
        EXPECT_EQ(log.CountLevel(DEZoveDaz::Util::LogLevel::Warning), c.warnings) << c.name << log.Joined();
    }
}

TEST(StakeList, AnOpenGradeLoadsTheTableOnceTheMinimumWaitIsOverAndLaterPressesAreIgnored) {
    HubListsScene s;
    int tableBuilt = 0;
    s.w.Scenes().Register("ZanpoScene", [&] {
        ++tableBuilt;
        s.w.CreateObject("TableRoot");
    });
    *s.user->gameMoney = Man(3000);  // 고수: 초수, 중수 and 고수 are open
    ASSERT_TRUE(s.ShowAndWait(kPopup));
    auto& adapter = *s.popups.selectMatch->matchCellGridAdapter;
    ASSERT_TRUE(s.TapCell(*adapter.grid, 2));
    // The time is taken right after the tap, with no frame stepped in between, so the wait can be
    // measured from the press.
    const double pressed = Runtime::Time::UnscaledTimeSinceStart();
    ASSERT_TRUE(adapter.IsChangingScene());
    // The chosen stake is already stored at the press, before the table's scene exists.
    EXPECT_EQ(Zanpo::ZanpoGlobalValue::curBettingInfo->gradeName, "중수");
    // The popup goes with the hub when the table opens: keep the drawn wait.
    const float minimumWait = adapter.MinimumWait();
    EXPECT_GE(minimumWait, 1.5f);
    EXPECT_LE(minimumWait, 2.6f);
    EXPECT_EQ(s.hubCalls, (std::vector<std::string>{"normal bar"}));
    s.h.Step();
    EXPECT_TRUE(s.h.Find("PopupCanvas/PopupRoot/SelectMatchPopup/Popup/LoadingCover")->activeInHierarchy());
    // With 3000만, grade 3 is open as well, so the lock cannot be the reason why this second press
    // is ignored.
    s.TapCell(*adapter.grid, 3);  // the cover takes the touch
    // Calling the handler directly goes round the cover and tests the adapter's own guard against
    // a second choice.
    for (const auto& cell : adapter.grid->VisibleCells()) {
        if (cell.index == 3)
            cell.object->GetComponent<MatchCell>()->OnPressedMatchCell();
    }
    s.PressBack();
    EXPECT_TRUE(s.Showing(kPopup)) << "the back key does not close the list while the table loads";

    double activated = -1;
    // The 4 s limit lies beyond the longest wait of 2.6 s. The loop goes frame by frame to catch
    // the first one with the table active; -1 remains if that never happens.
    while (Runtime::Time::UnscaledTimeSinceStart() - pressed < 4.0) {
        s.h.Step();
        if (s.w.Scenes().ActiveSceneName() == "ZanpoScene") {
            activated = Runtime::Time::UnscaledTimeSinceStart();
            break;
        }
    }
    ASSERT_GE(activated, 0.0) << "the table never opened";
    // The small tolerance absorbs rounding between the float wait and the double clock. The upper
    // bound below allows two frames, about 0.031 s.
    EXPECT_GE(activated - pressed, minimumWait - 1e-6) << "never before the minimum wait";
    EXPECT_LT(activated - pressed, minimumWait + 2.0 / 64.0) << "within a frame after it";
    EXPECT_EQ(tableBuilt, 1);
    EXPECT_EQ(Zanpo::ZanpoGlobalValue::curBettingInfo->gradeName, "중수") << "the first press holds";
}

TEST(StakeList, TheMinimumWaitIsDrawnFromItsRangeBothEndsIncluded) {
    // A source that draws the ends of every range.
    struct Ends final : DEZoveDaz::Util::RandomSource {
        bool high = false;
        // Whole-number draws always give the low end; only the float draws follow `high`.
        int Range(int lo, int) override { return lo; }
        float Range(float lo, float hi) override { return high ? hi : lo; }
        float Value() override { return high ? 1.0f : 0.0f; }
    };
    for (const bool high : {false, true}) {
        Ends ends;
        ends.high = high;
        // The source is installed before the scene is made and removed after it is destroyed, so
        // every draw in between comes from `Ends`.
        DEZoveDaz::Util::ScopedRandomSource useEnds(ends);
        HubListsScene s;
        // An empty builder is enough, but the name must be registered or the press would be
        // refused before any wait is drawn.
        s.w.Scenes().Register("ZanpoScene", [] {});
        ASSERT_TRUE(s.ShowAndWait(kPopup));
        auto& adapter = *s.popups.selectMatch->matchCellGridAdapter;
        ASSERT_TRUE(s.TapCell(*adapter.grid, 0));
        // Exact comparison works because the source returns the bound itself, with no arithmetic
        // on it.
        EXPECT_EQ(adapter.MinimumWait(), high ? 2.6f : 1.5f);
    }
}

TEST(StakeList, WithoutTheCardTablesSceneAPressChangesNothing) {
    ZanpoTest::LogCapture log;
    HubListsScene s;
    ASSERT_TRUE(s.ShowAndWait(kPopup));
    auto& adapter = *s.popups.selectMatch->matchCellGridAdapter;
    ASSERT_TRUE(s.TapCell(*adapter.grid, 0));
    EXPECT_FALSE(adapter.IsChangingScene());
    // A refused press must not leave a stake behind for a table that never opened.
    EXPECT_EQ(Zanpo::ZanpoGlobalValue::curBettingInfo, nullptr);
    EXPECT_EQ(
        log.Count("SelectMatchPopup: the scene \"ZanpoScene\" is not registered; the card table cannot open"),
        1);
    // The back key works here because the adapter never entered the scene change that blocks it in
    // the test above.
    s.PressBack();
    s.h.StepSeconds(0.5);
    EXPECT_FALSE(s.Showing(kPopup)) << "the list can still be closed";
}

}  // namespace
