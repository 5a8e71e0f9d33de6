/*
 * Checks the helpers for screen scaling, layout, collections, transforms, graphics and routines
 * against hand-computed numbers. Tests that need a screen, a scene or running frames build their
 * own Harness, so they share no world. The static landscape flag lives outside those worlds, so
 * the tests that set it put it back to false, and a scoped script replaces the random source for
 * one test. Later checks in a test often build on the state that earlier calls left.
 */
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "engine/Canvas.h"
#include "engine/Graphic.h"
#include "engine/harness/Harness.h"
#include "foundation/extensions/CollectionExtensions.h"
#include "foundation/extensions/DeviceUtil.h"
#include "foundation/extensions/GraphicExtensions.h"
#include "foundation/extensions/MathUtil.h"
#include "foundation/extensions/RoutineExtensions.h"
#include "foundation/extensions/TransformExtensions.h"

namespace {

using namespace Runtime;
using namespace DEZoveDaz::Extensions;
using DEZoveDaz::Util::DeviceUtil;
using DEZoveDaz::Util::MathUtil;

struct MatchRow {
    float w, h;
    bool landscape;
    float match;
};

TEST(DeviceUtilTest, ScaleMatchFollowsTheScreenRatio) {
    // In landscape the match flips from 0 to 1 between widths 1963 and 1964 at height 1080, a
    // ratio of about 1.818. Portrait runs the other way: 1080x1920 gives 1 and the longer
    // 1080x2400 gives 0.
    const MatchRow rows[] = {
        {2400, 1080, true, 1}, {1920, 1440, true, 0},  {1920, 1080, true, 0},  {1963, 1080, true, 0},
        {1964, 1080, true, 1}, {1080, 1920, false, 1}, {1080, 2400, false, 0},
    };
    for (const MatchRow& row : rows) {
        Harness h(HarnessOptions{1.0 / 64, {row.w, row.h}, ""});
        DeviceUtil::isLandScapeGame = row.landscape;
        EXPECT_EQ(DeviceUtil::GetScaleMatch(), row.match) << row.w << "x" << row.h;
    }
    // The flag is static and would otherwise carry over into later tests of the same process.
    DeviceUtil::isLandScapeGame = false;
}

TEST(DeviceUtilTest, CanvasScaleIsTheScalersScale) {
    // Against the 1920x1080 reference, match 0 scales by width: 2400 / 1920 = 1.25. A match of -1
    // gives the scale that GetScaleMatch's choice leads to: 2400x1080 picks 1, so height counts
    // and 1080 / 1080 = 1.
    struct Row {
        float w, h, match, scale;
    } rows[] = {
        {2400, 1080, -1, 1.0f}, {2400, 1080, 0, 1.25f}, {1920, 1440, -1, 1.0f}, {3840, 2160, -1, 2.0f}};
    DeviceUtil::isLandScapeGame = true;
    for (const Row& row : rows) {
        Harness h(HarnessOptions{1.0 / 64, {row.w, row.h}, ""});
        EXPECT_NEAR(DeviceUtil::GetCanvasScale({1920, 1080}, row.match), row.scale, 1e-5f)
            << row.w << "x" << row.h;
    }
    DeviceUtil::isLandScapeGame = false;
}

TEST(MathUtilTest, RowAndGridPositions) {
    // Size 100 plus gap 10 makes a step of 110, and three places centred on 0 lie at -110, 0 and
    // 110. Passing false mirrors the order.
    EXPECT_FLOAT_EQ(MathUtil::GetDividePos(100, 10, 3, 0, true), -110);
    EXPECT_FLOAT_EQ(MathUtil::GetDividePos(100, 10, 3, 1, true), 0);
    EXPECT_FLOAT_EQ(MathUtil::GetDividePos(100, 10, 3, 2, true), 110);
    EXPECT_FLOAT_EQ(MathUtil::GetDividePos(100, 10, 3, 0, false), 110);
    EXPECT_FLOAT_EQ(MathUtil::GetDivideStartPos(100, 10, 3, true), -110);
    // An empty row starts at 0; centring by (count - 1) / 2 steps would put it half a step off.
    EXPECT_FLOAT_EQ(MathUtil::GetDivideStartPos(100, 10, 0, false), 0);
    // The last two arguments add up to a step of 100, so three columns lie at x = -100, 0, 100 and
    // two rows at y = 50, -50, with row 0 on top.
    const Vector2 topLeft = MathUtil::GetBoardLocalPos({0, 0}, {3, 2}, 10, 90);
    EXPECT_FLOAT_EQ(topLeft.x, -100);
    EXPECT_FLOAT_EQ(topLeft.y, 50);
    const Vector2 bottomRight = MathUtil::GetBoardLocalPos({2, 1}, {3, 2}, 10, 90);
    EXPECT_FLOAT_EQ(bottomRight.x, 100);
    EXPECT_FLOAT_EQ(bottomRight.y, -50);
}

TEST(CollectionExtensionsTest, EmptyCollectionsAreIndexErrors) {
    std::vector<int> empty;
    EXPECT_THROW(GetLast(empty), std::out_of_range);
    EXPECT_THROW(RemoveLast(empty), std::out_of_range);
    EXPECT_THROW(GetLastAndRemove(empty), std::out_of_range);
    EXPECT_THROW(GetRandomAndRemove(empty), std::out_of_range);
    try {
        GetRandom(empty);
        FAIL();
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Cannot select a random item from an empty list");
    }
}

// Draws a scripted sequence of integers and values.
class ScriptedRandom final : public DEZoveDaz::Util::RandomSource {
public:
    std::vector<int> ints;
    std::vector<float> values;
    // An empty script yields the lower bound. The checks hold each scripted number to the
    // half-open range the caller asked for, so a helper that passes wrong bounds fails here.
    int Range(int minInclusive, int maxExclusive) override {
        const int v = ints.empty() ? minInclusive : ints.front();
        if (!ints.empty()) {
            ints.erase(ints.begin());
        }
        EXPECT_GE(v, minInclusive);
        EXPECT_LT(v, maxExclusive);
        return v;
    }
    float Range(float a, float) override { return a; }
    // Needs one scripted value per draw, since there is no fallback as in the integer Range.
    float Value() override {
        const float v = values.front();
        values.erase(values.begin());
        return v;
    }
};

TEST(CollectionExtensionsTest, RandomPicksUseTheEngineRandom) {
    ScriptedRandom random;
    DEZoveDaz::Util::ScopedRandomSource scoped(random);
    std::vector<int> list{10, 20, 30};
    // GetRandom draws 2 and gets 30, GetRandomAndRemove draws 0 and takes out 10, and
    // GetRandomValue draws 1, the second entry in key order.
    random.ints = {2, 0, 1};
    EXPECT_EQ(GetRandom(list), 30);
    EXPECT_EQ(GetRandomAndRemove(list), 10);
    EXPECT_EQ(list, (std::vector<int>{20, 30}));
    std::map<std::string, int> dict{{"a", 1}, {"b", 2}, {"c", 3}};
    EXPECT_EQ(GetRandomValue(dict), 2);
    EXPECT_EQ(GetLastAndRemove(list), 30);
    EXPECT_EQ(GetLast(list), 20);

    // A draw equal to the probability still counts as a hit; 0.51 against 0.5 is the first miss.
    random.values = {0.5f, 0.51f};
    EXPECT_TRUE(GetValueWithProbability(0.5f));
    EXPECT_FALSE(GetValueWithProbability(0.5f));
    EXPECT_TRUE(GetValueWithProbability(7.0f));    // clamped to 1: no draw
    EXPECT_FALSE(GetValueWithProbability(-1.0f));  // clamped to 0: no draw
    enum class Kind { A = 0, B = 4 };
    EXPECT_EQ(IntValue(Kind::B), 4);
}

TEST(TransformExtensionsTest, SettersResetsAndRecursiveFind) {
    Harness h;
    World& w = h.world();
    GameObject& canvas = w.CreateUiObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& panel = w.CreateUiObject("Panel", &canvas.transform());
    // The parent is turned and scaled so that world and local values of the item differ and a
    // mix-up shows.
    panel.transform().SetLocalEulerAngles({0, 0, 30});
    panel.transform().SetLocalScale({2, 2, 2});
    GameObject& item = w.CreateUiObject("Item", &panel.transform());
    GameObject& deep = w.CreateUiObject("AnimationObject", &item.transform());
    w.CreateUiObject("AnimationObject", &panel.transform());  // later in depth-first order
    RectTransform& rt = *item.rectTransform();

    SetAnchoredPositionX(rt, 5);
    SetAnchoredPositionY(rt, 6);
    SetSizeDeltaX(rt, 7);
    SetSizeDeltaY(rt, 8);
    EXPECT_EQ(rt.AnchoredPosition(), (Vector2{5, 6}));
    EXPECT_EQ(rt.SizeDelta(), (Vector2{7, 8}));
    SetScaleX(rt, 3);
    EXPECT_EQ(rt.LocalScale(), (Vector3{3, 1, 1}));
    SetScaleXYZ(rt, 0.5f);
    EXPECT_EQ(rt.LocalScale(), (Vector3{0.5f, 0.5f, 0.5f}));
    SetRotationZ(rt, 90);
    EXPECT_FLOAT_EQ(rt.Rotation().zDegrees, 90);
    // World 90 under a parent turned by 30 leaves a local angle of 60.
    EXPECT_FLOAT_EQ(rt.LocalEulerAngles().z, 60);
    SetLocalRotationZ(rt, 10);
    EXPECT_FLOAT_EQ(rt.LocalEulerAngles().z, 10);

    // Position and rotation are reset in world space, the scale in local space. The position
    // passes through the parent's turn and scale, hence the tolerance.
    Reset(rt);
    EXPECT_NEAR(rt.Position().x, 0, 1e-3f);
    EXPECT_NEAR(rt.Position().y, 0, 1e-3f);
    EXPECT_FLOAT_EQ(rt.Rotation().zDegrees, 0);
    EXPECT_EQ(rt.LocalScale(), Vector3::One());

    SetLocalX(rt, 11);
    SetLocalY(rt, 12);
    EXPECT_NEAR(rt.LocalPosition().x, 11, 1e-4f);
    EXPECT_NEAR(rt.LocalPosition().y, 12, 1e-4f);

    // Depth-first order reaches the child of Item before the object of the same name directly
    // under Panel, which a breadth-first search would find first. The search also includes the
    // starting transform itself.
    EXPECT_EQ(FindRecursively(canvas.transform(), "AnimationObject"), &deep.transform());
    EXPECT_EQ(FindRecursively(canvas.transform(), "Canvas"), &canvas.transform());
    EXPECT_EQ(FindRecursively(canvas.transform(), "Nope"), nullptr);

    EXPECT_EQ(WithIncX(Vector2{1, 2}, 3), (Vector2{4, 2}));
    EXPECT_EQ(WithIncY(Vector3{1, 2, 3}, 3), (Vector3{1, 5, 3}));
    EXPECT_EQ(WithIncXY(Vector3{1, 2, 3}, {1, 1}), (Vector3{2, 3, 3}));
}

TEST(GraphicExtensionsTest, AlphaAndNativeSprite) {
    Harness h;
    GameObject& canvas = h.world().CreateUiObject("Canvas");
    canvas.AddComponent<Canvas>();
    auto& image = h.world().CreateUiObject("I", &canvas.transform()).AddComponent<Image>();
    image.SetColor({0.2f, 0.4f, 0.6f, 1});
    SetAlpha(image, 0.25f);
    EXPECT_EQ(image.color(), (Color{0.2f, 0.4f, 0.6f, 0.25f}));
    SetSpriteAndSetNative(image, std::make_shared<Sprite>("gem", Vector2{64, 32}));
    EXPECT_EQ(image.rectTransform()->GetRect().Size(), (Vector2{64, 32}));
}

Routine Forever(int* ticks) {
    for (;;) {
        // Waiting comes before counting, so starting the routine adds nothing and each harness
        // step adds one.
        co_await NextFrame();
        ++*ticks;
    }
}

TEST(RoutineExtensionsTest, RestartStopsTheRunningOne) {
    Harness h;
    struct Host : Component {};
    auto& host = h.world().CreateObject("H").AddComponent<Host>();
    int a = 0, b = 0;
    RoutineHandle running = host.StartRoutine(Forever(&a));
    h.Step(2);
    // The old handle goes in and the new one comes back. From here a stays at 2 while b counts the
    // next three steps.
    running = RestartRoutine(host, Forever(&b), running);
    h.Step(3);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 3);
    StopAndNullRoutine(host, running);
    // Stopping an empty handle has to be harmless.
    StopAndNullRoutine(host, RoutineHandle{});
    h.Step(2);
    EXPECT_EQ(b, 3);
}

}  // namespace
