/*
 * Checks where transforms, UI rectangles and canvases end up, and how nested groups combine,
 * against numbers worked out by hand. The tests build a small tree in a new harness, set values
 * and read the results straight away. None of them steps a frame, so they rely on placement being
 * up to date whenever it is read. The table tests use a separate harness for each row, so rows
 * can't affect one another.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "engine/Canvas.h"
#include "engine/Graphic.h"

namespace {

using namespace Runtime;

// Compares with a small tolerance, since rotation and scaling leave rounding errors in the floats.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

TEST(TransformTest, WorldAndLocalPlacementCompose) {
    Harness h;
    World& w = h.world();
    Transform& parent = w.CreateObject("P").transform();
    parent.SetLocalPosition({100, 50, 1});
    parent.SetLocalEulerAngles({0, 0, 90});
    parent.SetLocalScale({2, 2, 1});
    Transform& child = w.CreateObject("C", &parent).transform();
    child.SetLocalPosition({10, 0, 2});
    // Scale, then rotation, then offset: (10, 0, 2) scaled by (2, 2, 1) is (20, 0, 2), turned by
    // 90 degrees is (0, 20, 2), and moved by (100, 50, 1) is (100, 70, 3).
    ExpectNear(child.Position(), {100, 70, 3});
    EXPECT_FLOAT_EQ(child.Rotation().zDegrees, 90.0f);
    // Setting a world position has to undo the parent's offset, rotation and scale to find the
    // local one; reading it back checks that round trip.
    child.SetPosition({0, 0, 0});
    ExpectNear(child.Position(), {0, 0, 0});

    // Re-parenting keeps the world placement unless asked not to.
    Transform& other = w.CreateObject("O").transform();
    other.SetLocalPosition({-5, -5, 0});
    child.SetPosition({20, 30, 0});
    child.SetParent(&other);
    ExpectNear(child.Position(), {20, 30, 0});
    // The parent sits at (-5, -5) without rotation or scale, so the local position is 20 + 5 = 25
    // and 30 + 5 = 35.
    ExpectNear(child.LocalPosition(), {25, 35, 0});
    // With false the local numbers are kept, so the object moves in the world.
    child.SetParent(&parent, false);
    ExpectNear(child.LocalPosition(), {25, 35, 0});
}

TEST(TransformTest, SiblingOrder) {
    Harness h;
    Transform& p = h.world().CreateObject("P").transform();
    Transform& a = h.world().CreateObject("A", &p).transform();
    Transform& b = h.world().CreateObject("B", &p).transform();
    Transform& c = h.world().CreateObject("C", &p).transform();
    // The order goes from A, B, C to B, C, A here, and to C, B, A once C is made first.
    a.SetAsLastSibling();
    EXPECT_EQ(p.GetChild(0), &b);
    EXPECT_EQ(p.GetChild(2), &a);
    c.SetAsFirstSibling();
    EXPECT_EQ(c.GetSiblingIndex(), 0);
    EXPECT_EQ(p.Find("A"), &a);
}

// The rows are filled by position, so the order of the fields matters. The expected rectangle is
// given by its lower left corner and its size, with y pointing up.
struct RectRow {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
    Rect world;
};

TEST(RectTransformTest, AnchorsPivotAndSizePlaceTheRectangle) {
    // Worked on a 1920 x 1080 screen. Centred: the anchor point (960, 540) less half the size
    // gives (860, 490). Stretched inset: the size is 1920 - 40 by 1080 - 20, which leaves 20 at
    // each side and 10 above and below. Top left: the top edge is at 1080 - 10 = 1070, so the
    // bottom is at 1020. Right pivot: the left edge is at 1920 - 20 - 300 = 1600.
    const RectRow rows[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {860, 490, 200, 100}},
        {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 1920, 1080}},
        {"stretched inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {20, 10, 1880, 1060}},
        {"top left", {0, 1}, {0, 1}, {0, 1}, {10, -10}, {100, 50}, {10, 1020, 100, 50}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 60}, {0, 30, 1920, 60}},
        {"right pivot", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-20, 0}, {300, 100}, {1600, 490, 300, 100}},
    };
    for (const RectRow& row : rows) {
        Harness h;
        GameObject& canvas = h.world().CreateUiObject("Canvas");
        canvas.AddComponent<Canvas>();
        RectTransform& rt = *h.world().CreateUiObject("R", &canvas.transform()).rectTransform();
        rt.SetAnchors(row.anchorMin, row.anchorMax);
        rt.SetPivot(row.pivot);
        rt.SetAnchoredPosition(row.anchored);
        rt.SetSizeDelta(row.sizeDelta);
        const Rect r = rt.WorldRect();
        EXPECT_NEAR(r.x, row.world.x, 1e-3f) << row.name;
        EXPECT_NEAR(r.y, row.world.y, 1e-3f) << row.name;
        EXPECT_NEAR(r.width, row.world.width, 1e-3f) << row.name;
        EXPECT_NEAR(r.height, row.world.height, 1e-3f) << row.name;
    }
}

TEST(RectTransformTest, LocalPositionAndAnchoredPositionAgree) {
    Harness h;
    GameObject& canvas = h.world().CreateUiObject("Canvas");
    canvas.AddComponent<Canvas>();
    RectTransform& rt = *h.world().CreateUiObject("R", &canvas.transform()).rectTransform();
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetLocalPosition({-900, -500, 0});  // canvas centre is the local origin
    // The lower left corner, where the anchors are, is at (-960, -540) from the centre, so (-900,
    // -500) lies 60 to the right of it and 40 above.
    EXPECT_NEAR(rt.AnchoredPosition().x, 60.0f, 1e-3f);
    EXPECT_NEAR(rt.AnchoredPosition().y, 40.0f, 1e-3f);
}

struct ScalerRow {
    float w, h, match, scale;
};

TEST(CanvasScalerTest, ScaleMatchesWidthHeightOrABlend) {
    // The scale is the screen size over 1920 x 1080, by width at match 0 and by height at match 1.
    // A width of 2400 gives 2400 / 1920 = 1.25, and a height of 1440 gives 1440 / 1080 = 4/3. At
    // 3840 x 2160 both ratios are 2, so the blend is 2 as well.
    const ScalerRow rows[] = {
        {1920, 1080, 0, 1}, {1920, 1080, 1, 1}, {3840, 2160, 0.5f, 2},        {2400, 1080, 0, 1.25f},
        {2400, 1080, 1, 1}, {1920, 1440, 0, 1}, {1920, 1440, 1, 4.0f / 3.0f},
    };
    for (const ScalerRow& row : rows) {
        Harness h(HarnessOptions{1.0 / 64, {row.w, row.h}, ""});
        GameObject& canvas = h.world().CreateUiObject("Canvas");
        canvas.AddComponent<Canvas>();
        auto& scaler = canvas.AddComponent<CanvasScaler>();
        scaler.SetMatchWidthOrHeight(row.match);
        EXPECT_NEAR(canvas.GetComponent<Canvas>()->ScaleFactor(), row.scale, 1e-4f) << row.w << "x" << row.h;
        // The canvas always covers the screen.
        const Rect r = canvas.rectTransform()->WorldRect();
        EXPECT_NEAR(r.width, row.w, 1e-2f);
        EXPECT_NEAR(r.height, row.h, 1e-2f);
    }
}

TEST(CanvasScalerTest, ACanvasFollowsAChangeOfScreenSize) {
    Harness h;
    GameObject& canvas = h.world().CreateUiObject("Canvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<CanvasScaler>().SetMatchWidthOrHeight(1.0f);
    RectTransform& full = *h.world().CreateUiObject("Full", &canvas.transform()).rectTransform();
    full.StretchToParent();
    // The size changes after the tree is built, so the canvas and its stretched child have to pick
    // it up by themselves.
    h.world().SetScreenSize({2400, 1080});
    EXPECT_NEAR(full.WorldRect().width, 2400.0f, 1e-2f);
    EXPECT_NEAR(full.GetRect().width, 2400.0f, 1e-2f);  // height matched: scale 1, wider canvas
    EXPECT_NEAR(full.GetRect().height, 1080.0f, 1e-2f);
}

// Alpha multiplies down the tree: 0.5 x 0.5 x 0.5 = 0.125. Once B ignores its parent groups, A
// drops out and 0.5 x 0.5 = 0.25 remains.
TEST(CanvasGroupTest, NestedGroupsMultiplyAlphaAndCombineSwitches) {
    Harness h;
    World& w = h.world();
    GameObject& a = w.CreateUiObject("A");
    GameObject& b = w.CreateUiObject("B", &a.transform());
    GameObject& c = w.CreateUiObject("C", &b.transform());
    auto& ga = a.AddComponent<CanvasGroup>();
    auto& gb = b.AddComponent<CanvasGroup>();
    auto& img = c.AddComponent<Image>();
    ga.SetAlpha(0.5f);
    gb.SetAlpha(0.5f);
    img.SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(img.DrawnAlpha(), 0.125f);
    ga.SetInteractable(false);
    EXPECT_FALSE(CanvasGroup::EffectiveInteractable(c));
    gb.SetIgnoreParentGroups(true);
    // The same switch also cuts off A's interactable setting, which is still false.
    EXPECT_TRUE(CanvasGroup::EffectiveInteractable(c));
    EXPECT_FLOAT_EQ(img.DrawnAlpha(), 0.25f);
    gb.SetBlocksRaycasts(false);
    EXPECT_FALSE(CanvasGroup::EffectiveBlocksRaycasts(c));
    // B's setting works on B's own subtree and doesn't reach up to its parent A.
    EXPECT_TRUE(CanvasGroup::EffectiveBlocksRaycasts(a));
}

TEST(ImageTest, NativeSizeFollowsTheSprite) {
    Harness h;
    GameObject& canvas = h.world().CreateUiObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& g = h.world().CreateUiObject("I", &canvas.transform());
    auto& img = g.AddComponent<Image>();
    img.SetNativeSize();  // no sprite: unchanged
    // This is the size a new UI object has before anything sets it.
    EXPECT_EQ(g.rectTransform()->SizeDelta(), (Vector2{100, 100}));
    img.SetSprite(std::make_shared<Sprite>("card", Vector2{74, 110}));
    img.SetNativeSize();
    EXPECT_EQ(g.rectTransform()->GetRect().Size(), (Vector2{74, 110}));
}

}  // namespace
