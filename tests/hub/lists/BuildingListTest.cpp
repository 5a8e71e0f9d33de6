// The building list on the shipped hub tables, through the popup queue, on the virtual clock.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "HubListsTestSupport.h"
#include "base/DateTime.h"
#include "foundation/staticdata/SdbManager.h"
#include "hub/staticdata/VelkSetting.h"
#include "support/LogCapture.h"

namespace {

using DEZoveDaz::Util::DateTime;
using HubListsTest::HubListsScene;
using Velk::Popup::BuildingCell;
using Velk::Popup::BuildingCellType;
using Velk::Popup::BuildingListPopup;

constexpr const char* kPopup = "BuildingListPopup";

// The cells' types in table order: C CanBuy, H Having, L Locked.
std::string Types(const Velk::Popup::BuildingListGridAdapter& adapter) {
    std::string s;
    // Walks the adapter's data, not the visible cells, so cells scrolled out of view are covered
    // too.
    for (const auto& m : adapter.Data) {
        s += m.cellType == BuildingCellType::CanBuy   ? 'C'
             : m.cellType == BuildingCellType::Having ? 'H'
                                                      : 'L';
    }
    return s;
}

// What the visible cells show: only the CanBuy cell can be pressed and carries the bubble, each shows the
// footer of its own type, and the price only while not owned. Empty when all is well.
std::string CellLooks(Velk::Popup::BuildingListGridAdapter& adapter) {
    std::string wrong;
    for (const auto& c : adapter.grid->VisibleCells()) {
        const BuildingCell& view = *c.object->GetComponent<BuildingCell>();
        const BuildingCellType type = adapter.Data[static_cast<std::size_t>(c.index)].cellType;
        const bool canBuy = type == BuildingCellType::CanBuy;
        const std::string at = " (cell " + std::to_string(c.index) + ")";
        // Compares the model the view was bound to with the adapter's data at the cell's index,
        // which catches a reused cell object still holding the type of another building.
        if (view.Model().cellType != type)
            wrong += "bound to another model" + at;
        if (view.button->interactable() != canBuy)
            wrong += "button" + at;
        if (view.newBubbleObj->activeSelf() != canBuy)
            wrong += "bubble" + at;
        if (view.priceTag->activeSelf() == (type == BuildingCellType::Having))
            wrong += "price" + at;
        // The numeric value of BuildingCellType is the index of its footer in bottomObjects, so
        // the enum's order and that array's order have to stay in step. Exactly one of the three
        // footers may be active.
        for (int i = 0; i < 3; ++i) {
            if (view.bottomObjects[static_cast<std::size_t>(i)]->activeSelf() !=
                (i == static_cast<int>(type)))
                wrong += "footer " + std::to_string(i) + at;
        }
    }
    return wrong;
}

// Where the list stands for the cell: "middle" (the cell is in the middle of the view), else the end the
// content rests at ("left end", "right end") or "elsewhere".
std::string Place(Velk::Popup::BuildingListGridAdapter& adapter, int index) {
    const Runtime::Rect view = adapter.grid->gameObject().rectTransform()->WorldRect();
    // The middle is tested before the ends, so a cell that is centred while the content rests at
    // an end still reports "middle". Centres less than one unit apart count as the same.
    for (const auto& c : adapter.grid->VisibleCells()) {
        if (c.index == index &&
            std::abs(c.object->rectTransform()->WorldRect().Center().x - view.Center().x) < 1.0f)
            return "middle";
    }
    // Reached when the cell is off centre or not visible. The position runs from 0 at the left to
    // 1 at the right, with a margin of 1e-4 for float rounding.
    const float position = adapter.grid->horizontalNormalizedPosition();
    return position < 1e-4f ? "left end" : position > 1.0f - 1e-4f ? "right end" : "elsewhere";
}

// The lowest index not owned is the one buyable cell and the centred one. Saved {0, 2} leaves 1 as
// the lowest gap, so the types read H, C, H and then L to the end. With all ten owned no cell is
// buyable and the last one, 9, is centred.
TEST(BuildingList, TheCellsFollowTheOwnedBuildingsAndTheNextOneIsCentred) {
    struct Case {
        std::vector<int> owned;
        const char* types;
        int centred;
        const char* place;
        std::vector<std::string> warnings;
    } cases[] = {
        // clang-format off
        {{}, "CLLLLLLLLL", 0, "left end", {}},
        {{0, 1, 2}, "HHHCLLLLLL", 3, "middle", {}},
        {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, "HHHHHHHHHH", 9, "right end", {}},
        // A damaged save: a gap is bought first, an index listed twice counts once, indices the table
        // lacks are left out with a line each and stay in the save.
        {{0, 2}, "HCHLLLLLLL", 1, "left end", {}},
        {{0, 0, 1}, "HHCLLLLLLL", 2, "middle", {}},
        {{0, 42, -1}, "HCLLLLLLLL", 1, "left end",
         {"BuildingListPopup: the saved building index 42 is not in the table; it is left out of the list and kept in the save",
          "BuildingListPopup: the saved building index -1 is not in the table; it is left out of the list and kept in the save"}},
        // clang-format on
    };
    for (const Case& c : cases) {
        ZanpoTest::LogCapture log;
        HubListsScene s;
        s.user->haveBuildingIndexList = c.owned;
        ASSERT_TRUE(s.ShowAndWait(kPopup));
        auto& adapter = *s.popups.buildingList->buildingScrollView;
        const std::string label = "owned " + std::to_string(c.owned.size()) + " types " + c.types;
        EXPECT_EQ(Types(adapter), c.types) << label;
        EXPECT_EQ(adapter.CentredIndex(), c.centred) << label;
        EXPECT_EQ(Place(adapter, c.centred), c.place) << label;
        EXPECT_EQ(CellLooks(adapter), "") << label;
        for (const std::string& w : c.warnings)
            EXPECT_EQ(log.Count(w), 1) << w;
        // The total is checked besides the exact lines, so a warning the case does not list fails
        // it; the cases with an empty list expect none.
        EXPECT_EQ(log.CountLevel(DEZoveDaz::Util::LogLevel::Warning), static_cast<int>(c.warnings.size()))
            << log.Joined();
        EXPECT_EQ(s.user->haveBuildingIndexList, c.owned) << "showing the list changes nothing";
    }
}

// The run without a touch is the control: after one step the fling must still be moving, so the
// zero velocity in the other run comes from the touch and not from the fling running out.
TEST(BuildingList, ATouchOnTheGridStopsAFling) {
    for (const bool touch : {false, true}) {
        HubListsScene s;
        ASSERT_TRUE(s.ShowAndWait(kPopup));
        Runtime::RecyclingGridScrollView& grid = *s.popups.buildingList->buildingScrollView->grid;
        grid.SetVelocity({-3000.0f, 0.0f});
        if (touch)
            s.TapCell(grid, 2);  // a locked cell: the press changes nothing else
        else
            s.h.Step();
        EXPECT_EQ(grid.velocity().x == 0.0f, touch) << "touch " << touch;
    }
}

// The prices show in the expected lightning: 3 - 0 = 3 for building 0, 10 - 4 = 6 for building 1
// and 20 - 10 = 10 for building 2. Changing them in the shipped table means changing the
// lightning, hub calls and saved values expected here.
TEST(BuildingList, ABuildingIsBoughtWithLightningStrictlyInOrder) {
    // TapNext goes through the screen. TapNextTwice follows it with a direct call to the same
    // cell's handler, and Index2 calls the adapter directly, which gets past the button that a
    // locked cell keeps disabled.
    enum class Press { TapNext, TapNextTwice, Index2 };
    struct Case {
        const char* name;
        std::vector<int> owned;
        int lightning;
        bool alternativeStore;
        Press press;
        // expected
        std::vector<int> ownedAfter;
        int lightningAfter;
        bool toast;
        // Compared whole and in order: the lightning display is updated before the building is
        // announced, and a press that buys nothing leaves the list empty.
        std::vector<std::string> hubCalls;
        std::vector<std::string> analytics;
        int reviews;
        bool closed;
    } cases[] = {
        // clang-format off
        {"first with exactly its price", {}, 3, false, Press::TapNext,
         {0}, 0, false, {"lightning 0 punch", "buy 0"}, {"BuildingProgress BuildingCount=1"}, 0, true},
        {"first one point short", {}, 2, false, Press::TapNext,
         {}, 2, true, {}, {}, 0, false},
        {"second asks for a review", {0}, 10, false, Press::TapNext,
         {0, 1}, 4, false, {"lightning 4 punch", "buy 1"}, {"BuildingProgress BuildingCount=2"}, 1, true},
        {"second in the alternative store", {0}, 10, true, Press::TapNext,
         {0, 1}, 4, false, {"lightning 4 punch", "buy 1"}, {"BuildingProgress BuildingCount=2"}, 0, true},
        {"third", {0, 1}, 20, false, Press::TapNext,
         {0, 1, 2}, 10, false, {"lightning 10 punch", "buy 2"}, {"BuildingProgress BuildingCount=3"}, 0, true},
        {"a later one out of order", {0}, 100, false, Press::Index2,
         {0}, 100, false, {}, {}, 0, false},
        {"the same cell pressed twice before the list closes", {}, 50, false, Press::TapNextTwice,
         {0}, 47, false, {"lightning 47 punch", "buy 0"}, {"BuildingProgress BuildingCount=1"}, 0, true},
        // clang-format on
    };
    for (const Case& c : cases) {
        ZanpoTest::LogCapture log;
        HubListsScene s;
        s.user->haveBuildingIndexList = c.owned;
        s.user->lightning.val = c.lightning;
        const DateTime rentBefore = s.user->nextCanEarnMoneyTime;
        // Written after the scene has loaded the tables, and in every case, so that a true from
        // one case cannot carry over to the next.
        DEZoveDaz::NewSdb::SdbManager::GetSdbOrNull<Velk::Sdb::VelkSetting>()->isAlternativeStore =
            c.alternativeStore;
        ASSERT_TRUE(s.ShowAndWait(kPopup)) << c.name;
        auto& adapter = *s.popups.buildingList->buildingScrollView;
        const int next = adapter.CentredIndex();
        switch (c.press) {
            case Press::TapNext:
                ASSERT_TRUE(s.TapCell(*adapter.grid, next)) << c.name;
                break;
            case Press::TapNextTwice: {
                ASSERT_TRUE(s.TapCell(*adapter.grid, next)) << c.name;
                // The second press still carries the index that has just been bought. It must be
                // refused and cost nothing: 50 - 3 leaves 47, with a single "buy 0".
                for (const auto& cell : adapter.grid->VisibleCells()) {
                    if (cell.index == next)
                        cell.object->GetComponent<BuildingCell>()->OnPressedBuildingCell();
                }
                break;
            }
            case Press::Index2:
                // With 100 lightning and a price of 10 the purchase is affordable, so only the
                // order can refuse it: with {0} owned the next to buy is 1, not 2.
                adapter.OnPressedBuildingCell(2, adapter.Data[2].buildingInfo.buildingLightningPrice);
                break;
        }
        s.h.StepSeconds(1.0);
        EXPECT_EQ(s.user->haveBuildingIndexList, c.ownedAfter) << c.name;
        EXPECT_EQ(s.user->lightning.val, c.lightningAfter) << c.name;
        EXPECT_EQ(adapter.notEnoughToast->IsShowing(), c.toast) << c.name;
        EXPECT_EQ(s.hubCalls, c.hubCalls) << c.name;
        EXPECT_EQ(s.analytics.events, c.analytics) << c.name;
        EXPECT_EQ(s.review.requests, c.reviews) << c.name;
        EXPECT_EQ(!s.Showing(kPopup), c.closed) << c.name;
        // Taken from the expected lists and not from the user's record, so the save is checked in
        // exactly the cases that must buy.
        const bool bought = c.ownedAfter.size() > c.owned.size();
        if (bought) {
            const Data::UserData saved = s.Saved();
            EXPECT_EQ(saved.haveBuildingIndexList, c.ownedAfter) << c.name << ": saved";
            EXPECT_EQ(saved.lightning.val, c.lightningAfter) << c.name << ": saved";
        }
        // Only the first purchase starts the rent cooldown (30 minutes from the clock's 10:00).
        const DateTime expectedRent =
            c.owned.empty() && bought ? DateTime(2024, 6, 1, 10, 30, 0) : rentBefore;
        EXPECT_EQ(s.user->nextCanEarnMoneyTime, expectedRent) << c.name;
        const int refusals = log.Count("is not the next to buy", false);
        // Too little lightning is answered by the toast and not by this line; the order refusals
        // come only from the second press and from index 2.
        EXPECT_EQ(refusals, c.press == Press::Index2 || c.press == Press::TapNextTwice ? 1 : 0) << c.name;
    }
}

// The scene, and with it the in-memory store, lives through both purchases while the building list
// alone goes back. The first request has to be remembered apart from that list, or buying building
// 1 again would bring the count to 2.
TEST(BuildingList, TheReviewIsAskedForOncePerInstall) {
    HubListsScene s;
    s.user->haveBuildingIndexList = {0};
    s.user->lightning.val = 100;
    ASSERT_TRUE(s.ShowAndWait(kPopup));
    auto& adapter = *s.popups.buildingList->buildingScrollView;
    ASSERT_TRUE(s.TapCell(*adapter.grid, 1));
    s.h.StepSeconds(1.0);
    // The save goes back to one building (another device's record): the second purchase comes again.
    s.user->haveBuildingIndexList = {0};
    ASSERT_TRUE(s.ShowAndWait(kPopup));
    ASSERT_TRUE(s.TapCell(*adapter.grid, 1));
    s.h.StepSeconds(1.0);
    EXPECT_EQ(s.user->haveBuildingIndexList, (std::vector<int>{0, 1}));
    EXPECT_EQ(s.review.requests, 1);
}

// During the tutorial neither the close button nor the back key may close the list; only the
// purchase does. The fresh record holds exactly the 3 lightning that building 0 costs, so both
// cases end at 0.
TEST(BuildingList, TheTutorialKeepsTheListOpenUntilItsPurchase) {
    struct Case {
        bool tutorial;
        bool closeInteractable;
        bool openAfterBackKey;
        std::vector<std::string> hubCallsAfterPurchase;
    } cases[] = {
        {false, true, false, {"lightning 0 punch", "buy 0"}},
        {true, false, true, {"lightning 0 punch", "buy 0", "tutorial step"}},
    };
    for (const Case& c : cases) {
        HubListsScene s;
        s.tutorialPlaying = c.tutorial;
        ASSERT_TRUE(s.ShowAndWait(kPopup));
        EXPECT_EQ(s.popups.buildingList->closeButton->interactable(), c.closeInteractable);
        s.PressBack();
        s.h.StepSeconds(0.5);
        EXPECT_EQ(s.Showing(kPopup), c.openAfterBackKey) << "tutorial " << c.tutorial;
        // Outside the tutorial the back key has closed the list, so it is shown again and both
        // cases go through the same purchase.
        if (!s.Showing(kPopup)) {
            ASSERT_TRUE(s.ShowAndWait(kPopup));
        }
        ASSERT_TRUE(s.TapCell(*s.popups.buildingList->buildingScrollView->grid, 0));
        s.h.StepSeconds(0.5);
        EXPECT_EQ(s.hubCalls, c.hubCallsAfterPurchase) << "tutorial " << c.tutorial;
        EXPECT_FALSE(s.Showing(kPopup)) << "a purchase closes the list";
    }
}

// 23:45 plus the 30 minutes of the first rent would be 00:15 in the year 10000, past
// DateTime::MaxValue(), so the time is held there and the purchase still goes through and is
// saved.
TEST(BuildingList, APurchaseAtTheCalendarsEndHoldsTheRentTimeThereAndIsKept) {
    ZanpoTest::LogCapture log;
    HubListsScene s;
    s.clock.Set(DateTime(9999, 12, 31, 23, 45, 0));
    ASSERT_TRUE(s.ShowAndWait(kPopup));
    ASSERT_TRUE(s.TapCell(*s.popups.buildingList->buildingScrollView->grid, 0));
    s.h.StepSeconds(0.5);
    EXPECT_EQ(s.user->haveBuildingIndexList, (std::vector<int>{0}));
    EXPECT_EQ(s.user->lightning.val, 0);
    EXPECT_EQ(s.user->nextCanEarnMoneyTime, DateTime::MaxValue());
    const Data::UserData saved = s.Saved();
    EXPECT_EQ(saved.haveBuildingIndexList, (std::vector<int>{0}));
    EXPECT_EQ(saved.nextCanEarnMoneyTime.ToString(), "9999-12-31 23:59:59");
    EXPECT_EQ(
        log.Count("BuildingListPopup: the clock reads 9999-12-31 23:45:00; the first rent is held at the "
                  "calendar's end, 9999-12-31 23:59:59"),
        1)
        << log.Joined();
}

}  // namespace
