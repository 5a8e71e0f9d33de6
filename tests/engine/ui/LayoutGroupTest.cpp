// Layout groups and size fitters in the frame's layout pass (with the approximate font metrics).
#include <gtest/gtest.h>

#include "engine/ui/Layout.h"
#include "engine/ui/UiTestSupport.h"

namespace {

using namespace Runtime;

// Returns the world rectangles in sibling order, which lets tests match them by index. Every child
// must have a RectTransform, because the result of AsRect() is used without a check.
std::vector<Rect> ChildRects(GameObject& parent) {
    std::vector<Rect> out;
    for (Transform* c : parent.transform().Children()) {
        out.push_back(c->AsRect()->WorldRect());
    }
    return out;
}

// One layout setting and the rectangles it should give, as x, y, width and height from the bottom
// left. The flags control and expand each apply to both directions.
struct RowCase {
    const char* name;
    bool vertical;
    Text::Alignment alignment;
    bool control, expand;
    // In the upper left the first child starts at x 100 + 10 = 110 and its top is at 400 - 20 =
    // 380, so y is 340; the next starts at 110 + 100 + 5 = 215. Centring moves the row by half of
    // the spare 230, to 225. Expanding without control gives each child a third of it, 76.67, as
    // extra room behind it: 215 + 76.67 = 291.67. With control as well, each child is (480 - 10) /
    // 3 = 156.67 wide.
    std::vector<Rect> rects;
};

// A 500 x 300 box at (100, 100) with padding 10 (top 20), spacing 5 and children of 100 x 40,
// 60 x 40 and 80 x 60 (their preferred sizes, from layout elements, are 50 x 30 each): 480 x 270
// inside, 250 of it taken along a row by the children and the spacing.
// clang-format off
const RowCase kRows[] = {
    {"RowFromTheUpperLeft", false, Text::Alignment::UpperLeft, false, false,
     {{110, 340, 100, 40}, {215, 340, 60, 40}, {280, 320, 80, 60}}},
    {"RowInTheMiddle", false, Text::Alignment::MiddleCenter, false, false,
     {{225, 225, 100, 40}, {330, 225, 60, 40}, {395, 215, 80, 60}}},
    {"RowSharingTheSpareRoom", false, Text::Alignment::UpperLeft, false, true,
     {{110, 340, 100, 40}, {291.67f, 340, 60, 40}, {433.33f, 320, 80, 60}}},
    {"RowControllingSizes", false, Text::Alignment::LowerRight, true, false,
     {{430, 110, 50, 30}, {485, 110, 50, 30}, {540, 110, 50, 30}}},
    {"RowControllingAndExpanding", false, Text::Alignment::UpperLeft, true, true,
     {{110, 110, 156.67f, 270}, {271.67f, 110, 156.67f, 270}, {433.33f, 110, 156.67f, 270}}},
    {"ColumnFromTheUpperLeft", true, Text::Alignment::UpperLeft, false, false,
     {{110, 340, 100, 40}, {110, 295, 60, 40}, {110, 230, 80, 60}}},
    {"ColumnOnTheRight", true, Text::Alignment::UpperRight, false, false,
     {{490, 340, 100, 40}, {530, 295, 60, 40}, {510, 230, 80, 60}}},
};
// clang-format on

class RowTest : public ::testing::TestWithParam<RowCase> {};

TEST_P(RowTest, PlacesTheChildren) {
    const RowCase& c = GetParam();
    UiTest::UiScene s;
    // Centred at (350, 250), so the box reaches from 100 to 600 across and from 100 to 400
    // upwards.
    GameObject& box = s.Box("Box", nullptr, {500, 300}, {350, 250});
    const Vector2 sizes[] = {{100, 40}, {60, 40}, {80, 60}};
    for (int i = 0; i < 3; ++i) {
        GameObject& child = s.Box("C" + std::to_string(i), &box.transform(), sizes[i]);
        LayoutElement& e = child.AddComponent<LayoutElement>();
        // Deliberately different from the sizes above, so the result shows which of the two was
        // used: the preferred size when the group controls its children, their own size when it
        // does not.
        e.preferredWidth = 50;
        e.preferredHeight = 30;
    }
    // Created last, so it is the last entry in ChildRects() and can be checked and removed before
    // the others are compared.
    GameObject& ignored = s.Box("Ignored", &box.transform(), {10, 10}, {7, 7});
    ignored.AddComponent<LayoutElement>().ignoreLayout = true;
    HorizontalOrVerticalLayoutGroup* g = nullptr;
    if (c.vertical) {
        g = &box.AddComponent<VerticalLayoutGroup>();
    } else {
        g = &box.AddComponent<HorizontalLayoutGroup>();
    }
    // The top padding, the third value, differs from the rest, so a mix-up of the sides would show
    // in the rectangles.
    g->padding = {10, 10, 20, 10};
    g->spacing = 5;
    g->childAlignment = c.alignment;
    g->childControlWidth = g->childControlHeight = c.control;
    g->childForceExpandWidth = g->childForceExpandHeight = c.expand;
    s.h.Step();
    std::vector<Rect> rects = ChildRects(box);
    EXPECT_EQ(rects.back(), (Rect{100 + 7 - 5, 100 + 7 - 5, 10, 10}));  // left where it was
    rects.pop_back();
    ASSERT_EQ(rects.size(), c.rects.size());
    for (std::size_t i = 0; i < rects.size(); ++i) {
        // Some expected values are thirds rounded to two decimals, hence the tolerance.
        EXPECT_NEAR(rects[i].x, c.rects[i].x, 0.01f) << i;
        EXPECT_NEAR(rects[i].y, c.rects[i].y, 0.01f) << i;
        EXPECT_NEAR(rects[i].width, c.rects[i].width, 0.01f) << i;
        EXPECT_NEAR(rects[i].height, c.rects[i].height, 0.01f) << i;
    }
}

// The case's name becomes part of the test's name, so it has to be unique and made of letters and
// digits only.
INSTANTIATE_TEST_SUITE_P(Layout, RowTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<RowCase>& p) { return p.param.name; });

TEST(GridLayoutTest, FillsRowsOfCellsAndFitsTheContentAroundThem) {
    UiTest::UiScene s;
    GameObject& content = s.Box("Content", nullptr, {350, 10}, {500, 500});
    // With the pivot at the top edge, the fitter's changes of height move only the bottom, and the
    // top stays at y 500.
    content.rectTransform()->SetPivot({0.5f, 1.0f});
    for (int i = 0; i < 7; ++i) {
        // The size of 1 x 1 is a placeholder that the grid replaces with its cell size.
        s.Box("Cell" + std::to_string(i), &content.transform(), {1, 1});
    }
    GridLayoutGroup& grid = content.AddComponent<GridLayoutGroup>();
    grid.cellSize = {100, 50};
    grid.spacing = {10, 5};
    grid.padding = {5, 5, 5, 5};
    ContentSizeFitter& fitter = content.AddComponent<ContentSizeFitter>();
    fitter.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    s.h.Step();
    // Three columns fit 340 units: rows of 3, 3 and 1.
    EXPECT_EQ(grid.GridSize(7, 350), (Vector2Int{3, 3}));
    EXPECT_FLOAT_EQ(content.rectTransform()->GetRect().height, 5 + 3 * 50 + 2 * 5 + 5);
    const std::vector<Rect> rects = ChildRects(content);
    const float top = 500;  // the pivot sits at the top
    // The left edge is 500 - 175 = 325, and the padding makes it 330. Cells run along a row first,
    // so cell 4 is the second one in the second row: x 330 + 110 = 440.
    EXPECT_EQ(rects[0], (Rect{330, top - 5 - 50, 100, 50}));
    EXPECT_EQ(rects[4], (Rect{440, top - 5 - 105, 100, 50}));
    EXPECT_EQ(rects[6], (Rect{330, top - 5 - 160, 100, 50}));

    grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 2;
    s.h.Step();
    // Two columns need four rows for seven cells, the last one half filled, and the fitter follows
    // with a height of 225.
    EXPECT_EQ(grid.GridSize(7, 350), (Vector2Int{2, 4}));
    EXPECT_FLOAT_EQ(content.rectTransform()->GetRect().height, 5 + 4 * 50 + 3 * 5 + 5);
}

// Fitters are nested here: the row's width depends on the label's, so the label has to be fitted
// before the row within the same layout pass.
TEST(ContentSizeFitterTest, ALabelTakesItsTextsWidthAndARowItsChildren) {
    UiTest::UiScene s;
    GameObject& row = s.Box("Row", nullptr, {10, 10}, {500, 500});
    HorizontalLayoutGroup& h = row.AddComponent<HorizontalLayoutGroup>();
    h.spacing = 10;
    h.padding = {4, 4, 2, 2};
    ContentSizeFitter& rowFit = row.AddComponent<ContentSizeFitter>();
    rowFit.horizontalFit = rowFit.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    GameObject& label = s.Box("Label", &row.transform(), {10, 10});
    Text& text = label.AddComponent<Text>();
    text.SetFontSize(20);
    // At font size 20 the approximate metrics give 20 for a syllable, 6 for a space and 10 for a
    // Latin character.
    text.SetText("스톱시 + 7억냥!");  // 5 syllables, 2 spaces, 3 Latin characters: 100 + 12 + 30
    ContentSizeFitter& labelFit = label.AddComponent<ContentSizeFitter>();
    labelFit.horizontalFit = labelFit.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    GameObject& icon = s.Box("Icon", &row.transform(), {40, 40});
    auto sprite = std::make_shared<Sprite>("coin", Vector2{40, 40});
    // The icon has no layout element; its sprite is 40 x 40, the same as its box.
    icon.AddComponent<Image>().SetSprite(sprite);
    s.h.Step();
    EXPECT_FLOAT_EQ(label.rectTransform()->GetRect().width, 142.0f);
    EXPECT_FLOAT_EQ(label.rectTransform()->GetRect().height, 23.0f);
    EXPECT_FLOAT_EQ(row.rectTransform()->GetRect().width, 4 + 142 + 10 + 40 + 4);
    // The tallest child, the icon with 40, decides the height, not the label with 23.
    EXPECT_FLOAT_EQ(row.rectTransform()->GetRect().height, 2 + 40 + 2);

    // At once, for code that reads the width right after setting the text.
    text.SetText("2고");
    // Resizes the label without a Step: one digit and one syllable make 10 + 20 = 30. The row is
    // checked only after its own rebuild below.
    labelFit.SetLayoutHorizontal();
    EXPECT_FLOAT_EQ(label.rectTransform()->GetRect().width, 30.0f);
    // Lays out the row at once, so its width is right before the next frame: 88 instead of the
    // earlier 200.
    LayoutRebuilder::ForceRebuildLayoutImmediate(*row.rectTransform());
    EXPECT_FLOAT_EQ(row.rectTransform()->GetRect().width, 4 + 30 + 10 + 40 + 4);
}

}  // namespace
