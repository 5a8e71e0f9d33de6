/*
 * Tests how pooled info texts are handed out, timed and taken back, in a small scene stepped frame
 * by frame at 64 frames a second. InfoTextScene builds the canvas, a root for the texts and the
 * pool; its Kind registers a prefab and enters it in the pool's dictionary. A test then calls
 * PreInit, which makes the texts, and ShowInfoText, and steps the clock up to the frames at which
 * a text should change state or return.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Resources.h"
#include "engine/anim/Animator.h"
#include "engine/harness/Harness.h"
#include "foundation/ui/InfoTextPool.h"
#include "support/LogCapture.h"

namespace {

using DEZoveDaz::UI::AnimatorInfoText;
using DEZoveDaz::UI::InfoText;
using DEZoveDaz::UI::InfoTextPool;
using DEZoveDaz::UI::InfoTextShowData;
using Runtime::Harness;
using ZanpoTest::LogCapture;

// The card game's banner data carries more than the base.
struct GoInfoTextShowData : InfoTextShowData {
    bool isUser = true;
    int goCount = 1;
};

// Remembers the data of its last show.
class GoInfoText : public AnimatorInfoText {
public:
    int lastGoCount = 0;
    void PrepareShow(const InfoTextShowData& data) override {
        AnimatorInfoText::PrepareShow(data);
        // The data arrives by reference, so its derived part is still there. For a plain
        // InfoTextShowData the cast gives null and the count of the previous show stays.
        if (const auto* go = dynamic_cast<const GoInfoTextShowData*>(&data)) {
            lastGoCount = go->goCount;
        }
    }
};

// The lengths are whole numbers of frames, 32 for "Show" and 16 for "Hide", so the animated test's
// counts need no rounding for them. Each call builds its own clips and controller.
std::shared_ptr<Runtime::AnimatorController> BannerController() {
    auto clip = [](const char* name, double length) {
        auto c = std::make_shared<Runtime::AnimationClip>(name);
        c->SetLength(length);
        return c;
    };
    auto controller = std::make_shared<Runtime::AnimatorController>();
    controller->AddState("Reset", clip("Go_Reset", 0.0));
    controller->AddState("Show", clip("Go_Show", 0.5));
    controller->AddState("Hide", clip("Go_Hide", 0.25));
    return controller;
}

// Members are initialised in the order they are declared, and each one uses those above it, so the
// order must stay. The text root and the pool are siblings: either can be destroyed while the
// other lives on.
struct InfoTextScene {
    Harness h;
    Runtime::World& w = h.world();
    Runtime::GameObject& canvas = w.CreateUiObject("Canvas");
    Runtime::GameObject& root = w.CreateUiObject("InfoTextRoot", &canvas.transform());
    InfoTextPool& pool = w.CreateUiObject("InfoTextPool", &canvas.transform()).AddComponent<InfoTextPool>();

    InfoTextScene() {
        canvas.AddComponent<Runtime::Canvas>();
        pool.textPoolRoot = root.rectTransform();
    }
    // The dictionary gets the T on the prefab's own template, keyed by the bare type name without
    // the prefab path. Call it before PreInit, which allocates according to textCount.
    template <class T>
    T& Kind(const std::string& type, int textCount, float duration, bool animated = false) {
        // Captures by copy, so the builder still has its values if it runs after Kind has
        // returned.
        auto prefab = w.Resources().RegisterPrefab("Prefabs/InfoText/" + type, [=](Runtime::GameObject& o) {
            o.AddComponent<Runtime::Text>().SetText(type);
            if (animated) {
                o.AddComponent<Runtime::Animator>().SetController(BannerController());
            }
            T& text = o.AddComponent<T>();
            text.textCount = textCount;
            text.duration = duration;
        });
        T& original = *prefab->Template().template GetComponent<T>();
        pool.infoTextTemplateDic[type] = &original;
        return original;
    }
};

TEST(InfoTextPool, ATextShowsAtItsPlaceAndGoesBackAfterItsTime) {
    InfoTextScene s;
    s.Kind<InfoText>("KISS", 2, 1.0f);
    s.pool.PreInit();
    EXPECT_EQ(s.pool.PoolOf("KISS")->AllocCount(), 2);
    const float total = s.pool.ShowInfoText("KISS", InfoTextShowData{{300.0f, 200.0f}, 0.25f});
    EXPECT_FLOAT_EQ(total, 1.25f);
    EXPECT_EQ(s.pool.GetInfoTextCount("KISS"), 1);
    InfoText* text = s.pool.PoolOf("KISS")->PopList.front().Get();
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->gameObject().activeInHierarchy());
    EXPECT_EQ(text->transform().Position(), Runtime::Vector3(300.0f, 200.0f, 0.0f));
    s.h.Step(79);  // 1.25 s is 80 frames
    EXPECT_EQ(s.pool.GetInfoTextCount("KISS"), 1);
    s.h.Step(1);
    EXPECT_EQ(s.pool.GetInfoTextCount("KISS"), 0);
    // Handed back means switched off, not destroyed: the pointer taken during the show still leads
    // to the same object.
    EXPECT_FALSE(text->gameObject().activeSelf());
    EXPECT_EQ(s.pool.PoolOf("KISS")->IdleCount(), 2);
}

// A textCount of 0 still gives one text at PreInit. The first show takes it, the second finds none
// idle, and the pool makes one more: 2 allocated, 2 showing.
TEST(InfoTextPool, AKindWithoutCountStillGetsATextAndGrowsByOne) {
    InfoTextScene s;
    s.Kind<InfoText>("CLEAN", 0, 1.0f);
    s.pool.PreInit();
    EXPECT_EQ(s.pool.PoolOf("CLEAN")->AllocCount(), 1);
    s.pool.ShowInfoText("CLEAN", InfoTextShowData{});
    s.pool.ShowInfoText("CLEAN", InfoTextShowData{});
    EXPECT_EQ(s.pool.PoolOf("CLEAN")->AllocCount(), 2);
    EXPECT_EQ(s.pool.GetInfoTextCount("CLEAN"), 2);
}

TEST(InfoTextPool, PushingAllOthersReturnsTheShowingTextsAtOnceForGood) {
    InfoTextScene s;
    s.Kind<InfoText>("PPUK", 2, 1.0f);
    s.Kind<InfoText>("Go", 1, 2.0f);
    s.pool.PreInit();
    s.pool.ShowInfoText("PPUK", InfoTextShowData{});
    s.h.Step(10);
    s.pool.ShowInfoText("Go", InfoTextShowData{}, true);
    EXPECT_EQ(s.pool.GetInfoTextCount("PPUK"), 0);
    EXPECT_EQ(s.pool.GetInfoTextCount("Go"), 1);
    // PPUK's own time would have run out 64 frames after its show, Go's after 128, so 200 frames
    // cover both.
    s.h.Step(200);  // the pushed text's routine ended with it: nothing is handed back twice
    EXPECT_EQ(s.pool.PoolOf("PPUK")->IdleCount(), 2);
    EXPECT_EQ(s.pool.GetInfoTextCount("Go"), 0);
    EXPECT_EQ(s.pool.PoolOf("Go")->IdleCount(), 1);
}

TEST(InfoTextPool, UnknownKindsAndRefusedShowsShowNothing) {
    LogCapture log;
    InfoTextScene s;
    s.Kind<InfoText>("BOMB", 1, 1.0f);
    s.pool.PreInit();
    EXPECT_EQ(s.pool.ShowInfoText("KWANG_6", InfoTextShowData{}), 0.0f);
    // -1 marks an unknown kind; a known kind with nothing showing gives 0.
    EXPECT_EQ(s.pool.GetInfoTextCount("KWANG_6"), -1);
    EXPECT_FALSE(s.pool.IsContainInDic("KWANG_6"));
    EXPECT_TRUE(s.pool.IsContainInDic("BOMB"));
    bool away = true;
    // Captures the flag by reference, so changing it later lets shows through without setting the
    // function again.
    s.pool.IsIgnoreFuncAtShow = [&] { return away; };
    EXPECT_EQ(s.pool.ShowInfoText("BOMB", InfoTextShowData{}), 0.0f);
    EXPECT_EQ(log.Count("Ignore show!!"), 1);
    EXPECT_EQ(s.pool.GetInfoTextCount("BOMB"), 0);
    away = false;
    EXPECT_EQ(s.pool.ShowInfoText("BOMB", InfoTextShowData{}), 1.0f);
}

TEST(InfoTextPool, AnAnimatedTextAddsItsShowClipAndPlaysShowThenHide) {
    InfoTextScene s;
    s.Kind<GoInfoText>("Go", 1, 1.0f, true);
    s.pool.PreInit();
    GoInfoTextShowData data;
    data.delay = 0.2f;
    data.goCount = 3;
    // 0.2 s delay + 0.5 s "Show" clip + 1.0 s duration. The 0.25 s "Hide" clip is not in the
    // total, so the text goes back later than the returned time: after 14 + 97 + 17 = 128 frames,
    // or 2 s.
    EXPECT_FLOAT_EQ(s.pool.ShowInfoText("Go", data), 1.7f);
    auto* text = dynamic_cast<GoInfoText*>(s.pool.PoolOf("Go")->PopList.front().Get());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->lastGoCount, 3);
    auto* animator = text->GetComponent<Runtime::Animator>();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Reset"));
    // Delay 0.2 s (13 frames), a frame, "Show" from its start, a frame, its 0.5 s, then the duration.
    s.h.Step(14);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Show"));
    s.h.Step(1 + 32 + 64);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Hide"));
    EXPECT_EQ(s.pool.GetInfoTextCount("Go"), 1);
    s.h.Step(1 + 16);
    EXPECT_EQ(s.pool.GetInfoTextCount("Go"), 0);
}

TEST(InfoTextPool, AnAnimatedTextWithoutAnAnimatorIsReportedAndStillShows) {
    LogCapture log;
    InfoTextScene s;
    // With animated left false the prefab gets no Animator. That is reported at PreInit, and the
    // show then adds no clip length to its 0.5 s.
    s.Kind<AnimatorInfoText>("SHAKING", 1, 0.5f);
    s.pool.PreInit();
    EXPECT_EQ(log.Count("AnimatorInfoText \"SHAKING0\" has no animator; it shows without animation"), 1);
    EXPECT_FLOAT_EQ(s.pool.ShowInfoText("SHAKING", InfoTextShowData{}), 0.5f);
    s.h.Step(60);
    EXPECT_EQ(s.pool.GetInfoTextCount("SHAKING"), 0);
}

TEST(InfoTextPool, ATextWhosePoolIsGoneDestroysItselfAndGoneTextsAreNotCounted) {
    InfoTextScene s;
    s.Kind<InfoText>("DDADAK", 1, 0.5f);
    s.pool.PreInit();
    s.pool.ShowInfoText("DDADAK", InfoTextShowData{});
    // A copy of the reference, because the list it comes from goes away with the pool.
    const Runtime::Ref<InfoText> text = s.pool.PoolOf("DDADAK")->PopList.front();
    Runtime::Destroy(s.pool.gameObject());
    // The text hangs under the other root, so it outlives the pool and finds it gone when its 32
    // frames are over.
    s.h.Step(40);
    EXPECT_TRUE(text.IsNone());

    InfoTextScene t;
    t.Kind<InfoText>("EAT_PPUK", 1, 0.5f);
    t.pool.PreInit();
    t.pool.ShowInfoText("EAT_PPUK", InfoTextShowData{});
    Runtime::Destroy(t.root);  // the texts go with their root
    t.h.Step(1);
    EXPECT_EQ(t.pool.GetInfoTextCount("EAT_PPUK"), 0);
    t.h.Step(40);
}

}  // namespace
