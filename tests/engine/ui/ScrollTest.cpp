// Scroll views and the recycling grid scroll view, dragged through the pointer path.
#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RecyclingGridScrollView.h"
#include "engine/ui/UiTestSupport.h"

namespace {

using namespace Runtime;

// A 400 x 300 view at (100, 100) over a 400 x 1000 content (a vertical list anchored at the top).
struct ListScene : UiTest::UiScene {
    // The members initialise in this order, after the base has made the world and the canvas: the
    // content needs the view as its parent, and the ScrollRect sits on the view. The view covers x
    // 100..500 and y 100..400, which the pointer positions in the tests rely on.
    GameObject& view = Box("View", nullptr, {400, 300}, {300, 250});
    GameObject& content = w.CreateUiObject("Content", &view.transform());
    ScrollRect& scroll = view.AddComponent<ScrollRect>();

    ListScene() {
        view.AddComponent<Image>();
        view.AddComponent<RectMask2D>();
        RectTransform& c = *content.rectTransform();
        // Anchored along the whole top edge with the pivot at the top, so a size delta of 0 in x
        // means the view's own width of 400. An anchored y of 0 is the top of the list, and a
        // positive y has scrolled down it.
        c.SetAnchors({0, 1}, {1, 1});
        c.SetPivot({0.5f, 1});
        c.SetSizeDelta({0, 1000});
        scroll.content = &c;
        scroll.horizontal = false;
        h.Step();
    }
    // Runs from 0 at the top to 700 at the bottom end, the content's 1000 less the view's 300.
    float Top() const { return content.rectTransform()->AnchoredPosition().y; }
};

TEST(ScrollRectTest, ADragMovesTheContentAndInertiaCarriesItOn) {
    ListScene s;
    s.Down({300, 150});
    s.h.Step();
    for (int i = 1; i <= 6; ++i) {  // 180 up in 6 frames
        s.Move({300, 150 + 30.0f * i});
        s.h.Step();
    }
    // The moves go to y 180, 210 and so on up to 330. The first one only begins the drag, so the
    // content follows from 180 to 330.
    EXPECT_FLOAT_EQ(s.Top(), 150);  // the drag starts with the first move, 30 up
    EXPECT_GT(s.scroll.velocity().y, 0.0f);
    s.Up({300, 330});
    s.h.Step();
    const float released = s.Top();
    EXPECT_GT(released, 150.0f);  // gliding already
    s.h.Step(30);
    EXPECT_GT(s.Top(), released);
    const float later = s.Top();
    s.h.Step(400);
    // 400 frames are enough for the glide to stop at exactly zero, so the comparison needs no
    // tolerance.
    EXPECT_EQ(s.scroll.velocity(), (Vector2{0, 0}));
    EXPECT_GT(s.Top(), later);
    EXPECT_LE(s.Top(), 700.0f);  // never past the end
    EXPECT_NEAR(s.scroll.verticalNormalizedPosition(), 1 - s.Top() / 700, 1e-4);
}

TEST(ScrollRectTest, ElasticContentSpringsBackAndClampedContentNeverPassesItsEnds) {
    ListScene s;
    // Moves of 50 take the pointer 200 down in all. At the top end the content gives way only
    // partly, and after the release it springs back.
    s.Drag({300, 300}, {300, 100}, 4);  // pulled down past the top end
    EXPECT_LT(s.Top(), 0.0f);
    EXPECT_GT(s.Top(), -200.0f);  // rubber band: less than the pointer moved
    s.h.Step(120);
    EXPECT_NEAR(s.Top(), 0.0f, 0.5f);

    // The same drag in Clamped mode leaves the content at exactly 0, where Elastic let it go
    // negative.
    s.scroll.movementType = ScrollRect::MovementType::Clamped;
    s.Drag({300, 300}, {300, 100}, 4);
    EXPECT_FLOAT_EQ(s.Top(), 0.0f);
    // For a ScrollRect 1 is the top and 0 the bottom. The position changes at once, without a
    // frame in between.
    s.scroll.SetVerticalNormalizedPosition(0);  // the bottom end
    EXPECT_FLOAT_EQ(s.Top(), 700.0f);
    // The lambda is called on the spot because delta is filled in after construction. The event
    // lies at the view's centre, so it reaches this scroll view; 2 notches move the content 120,
    // which is 60 a notch.
    s.w.Input().Queue([] {
        InputEvent e(InputEvent::Kind::Scroll, KeyCode::None, {300, 250});
        e.delta = {0, 2};  // two notches up: the content comes down
        return e;
    }());
    s.h.Step();
    EXPECT_FLOAT_EQ(s.Top(), 700.0f - 120.0f);
}

TEST(ScrollRectTest, TheMaskKeepsTouchesOutsideTheViewFromTheContent) {
    ListScene s;
    GameObject& item = s.Box("Item", &s.content.transform(), {400, 100});
    item.rectTransform()->SetAnchors({0, 1}, {0, 1});
    // The content's top is at world y 400, so the item's centre is at y 50 and it covers y 0..100,
    // entirely below the view's lower edge at 100. The button named Below covers the same
    // rectangle.
    item.rectTransform()->SetAnchoredPosition({200, -350});  // 300..400 below the top: under the view
    item.AddComponent<Image>();
    int clicks = 0;
    item.AddComponent<Button>().onClick.AddListener([&] { ++clicks; });
    GameObject& below = s.Box("Below", nullptr, {400, 100}, {300, 50});
    below.AddComponent<Image>();
    int belowClicks = 0;
    below.AddComponent<Button>().onClick.AddListener([&] { ++belowClicks; });
    s.h.Step();
    s.h.TapAt({300, 50});  // the hidden item lies here, over the other button
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(belowClicks, 1);
    // (1 - 0.6) x 700 = 280, which lifts the item to y 280..380, inside the view's 100..400.
    s.scroll.SetVerticalNormalizedPosition(0.6f);  // 280 up: the item comes into view
    s.h.Step();
    ASSERT_TRUE(s.h.Tap("Canvas/View/Content/Item"));
    EXPECT_EQ(clicks, 1);
}

// A grid of two columns that exactly fill the view: 190 + 20 + 190 = 400. The callbacks count the
// cells made and log each binding, so a test can tell a reused cell from a new one. They capture
// this, so the scene has to stay where it was built.
struct GridScene : UiTest::UiScene {
    GameObject& view = Box("Grid", nullptr, {400, 300}, {300, 250});
    GameObject& content = w.CreateUiObject("Content", &view.transform());
    RecyclingGridScrollView& grid = view.AddComponent<RecyclingGridScrollView>();
    std::vector<std::string> binds;
    int made = 0;

    GridScene() {
        view.AddComponent<Image>();
        view.AddComponent<RectMask2D>();
        grid.content = content.rectTransform();
        grid.axis = RecyclingGridScrollView::Axis::Vertical;
        grid.cellsPerLine = 2;
        grid.cellSize = {190, 90};
        grid.spacing = {20, 10};  // one line every 100
        grid.createCell = [this](Transform& parent) -> GameObject& {
            // Named by order of creation, not by item index; a recycled cell keeps its name while
            // its index changes.
            GameObject& cell = w.CreateUiObject("Cell" + std::to_string(made++), &parent);
            cell.AddComponent<Image>();
            cell.AddComponent<Text>();
            return cell;
        };
        grid.bindCell = [this](GameObject& cell, int index) {
            binds.push_back(cell.name() + "=" + std::to_string(index));
        };
        h.Step();
    }
    std::vector<int> Shown() const {
        std::vector<int> out;
        for (const auto& c : grid.VisibleCells()) {
            out.push_back(c.index);
        }
        return out;
    }
};

TEST(RecyclingGridTest, OnlyTheVisibleCellsExistAndScrollingReusesThem) {
    GridScene s;
    s.grid.SetItemCount(1000);
    // Lines 0..2 are in the 300-high view, one line more below: items 0..7.
    EXPECT_EQ(s.Shown(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    // 1000 items in 2 columns are 500 lines, and the last one has no spacing after it: 49990.
    EXPECT_EQ(s.content.rectTransform()->GetRect().height, 500 * 100 - 10);
    EXPECT_EQ(s.content.transform().Find("Cell3")->AsRect()->WorldRect(),
              (Rect{310, 400 - 100 - 90, 190, 90}));
    s.binds.clear();
    s.grid.content->SetAnchoredPosition({0, 1000});  // 10 lines down
    s.h.Step();
    EXPECT_EQ(s.Shown(), (std::vector<int>{18, 19, 20, 21, 22, 23, 24, 25, 26, 27}));
    EXPECT_LE(s.grid.CreatedCellCount(), 10);
    EXPECT_EQ(s.binds.size(), 10u);
    for (const auto& c : s.grid.VisibleCells()) {
        const Rect r = c.object->rectTransform()->WorldRect();
        const int line = c.index / 2;
        EXPECT_FLOAT_EQ(r.YMax(), 400 + 1000 - 100.0f * line) << c.index;
    }

    s.Drag({300, 150}, {300, 350}, 5);  // two more lines
    EXPECT_EQ(s.Shown().front(), 20);
    const int made = s.made;
    s.binds.clear();
    // Here 0 is the top of the list, unlike the vertical position of ScrollRect. The cells are
    // refreshed within the call, and each of the 8 shown is bound once because none held these
    // items before.
    s.grid.ScrollToNormalized(0);
    EXPECT_EQ(s.Shown(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(s.made, made);  // reused, none made
    EXPECT_EQ(s.binds.size(), 8u);
}

TEST(RecyclingGridTest, AShorterListDropsCellsAndRebindsTheRest) {
    GridScene s;
    s.grid.SetItemCount(1000);
    s.grid.content->SetAnchoredPosition({0, 49000});  // the far end
    s.h.Step();
    s.binds.clear();
    // Three items need 2 lines, 190 high, which is less than the view, so the offset goes back to
    // 0 within the call.
    s.grid.SetItemCount(3);
    EXPECT_EQ(s.Shown(), (std::vector<int>{0, 1, 2}));
    EXPECT_FLOAT_EQ(s.grid.content->AnchoredPosition().y, 0.0f);
    EXPECT_EQ(s.binds.size(), 3u);
    // Surplus cells stay children of the content but are inactive, so counting children alone
    // would not do.
    int active = 0;
    for (Transform* c : s.content.transform().Children()) {
        active += c->gameObject().activeSelf() ? 1 : 0;
    }
    EXPECT_EQ(active, 3);
    s.grid.SetItemCount(0);
    EXPECT_TRUE(s.Shown().empty());
}

}  // namespace
