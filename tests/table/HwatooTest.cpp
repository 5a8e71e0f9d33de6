/*
 * Checks the card view Hwatoo on a test table: how it is placed, moved, scaled, turned over,
 * pressed, marked and returned to a pool. A test gives a view a card or a motion, advances the
 * harness by frames or until a tween stops, then reads the view's transform, sprites and flags.
 * Views start under scene.table and motions can hand them to scene.hand; presses come back through
 * the handler given to PreInit. Frame counts in the comments below take a frame as 1/64 s, the
 * unit the turn-over test counts in.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "TableTestSupport.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "foundation/patterns/ObjectPool.h"
#include "records/ZanpoGlobalValue.h"
#include "support/LogCapture.h"
#include "table/CardSpriteManager.h"
#include "table/GameUtil.h"
#include "table/Hwatoo.h"

namespace {

using Runtime::Vector3;
using Zanpo::Ingame::Client::CardSpriteManager;
using Zanpo::Ingame::Client::Hwatoo;
using Zanpo::Ingame::Engine::PaeType;
using Zanpo::Ingame::Engine::ZanpoCard;
using Zanpo::Util::GameUtil::GetHwatooSprite;

// The first number counts months from 0 and the last is the position: kPeony is expected to show
// card_05_2, while 13 is the number of the bonus cards.
constexpr ZanpoCard kCrane{0, PaeType::KWANG, 0};
constexpr ZanpoCard kPeony{5, PaeType::PEE, 2};
constexpr ZanpoCard kBonusThree{13, PaeType::PEE, 1};

// The word none stands in for a missing sprite, so a comparison fails with a readable message
// instead of following a null pointer.
std::string SpriteName(const Runtime::Image& image) {
    return image.sprite() ? image.sprite()->name() : "none";
}

// Sets the developer switch that shows the opponent's cards for one test.
class ShowAiCards {
public:
    // The earlier value is kept and put back by the destructor, so the switch does not leak into
    // later tests even when an ASSERT leaves the test early.
    explicit ShowAiCards(bool on) : before_(Zanpo::ZanpoGlobalValue::isShowAiCards) {
        Zanpo::ZanpoGlobalValue::isShowAiCards = on;
    }
    ~ShowAiCards() { Zanpo::ZanpoGlobalValue::isShowAiCards = before_; }

private:
    bool before_;
};

class HwatooTest : public ::testing::Test {
protected:
    TableTest::TableScene scene;
    std::vector<Hwatoo*> pressed;

    // A view as the board makes one for the deck: a copy of the template under the table, prepared with a
    // handler that records presses, placed, shown, face-down without a card.
    Hwatoo& MakeView(Vector3 at = {960, 540, 0}) {
        // The copy is made under scene.table, which is why tests can find it at Canvas/Table/
        // followed by its name.
        Runtime::GameObject& g = Runtime::Instantiate(
            *scene.w.Resources().Load<Runtime::Prefab>(Hwatoo::kPrefabPath), &scene.table);
        Hwatoo& view = *g.GetComponent<Hwatoo>();
        view.PreInit();
        // The handler stores the address of the pressed view, so a test can tell which view was
        // hit and not just that one was. It holds the fixture through this.
        view.PreInit([this](Hwatoo& v) { pressed.push_back(&v); });
        view.Init(at, CardSpriteManager::GetBackCardSprite(), false);
        // The second argument false makes this a deck card and not a bomb placeholder; such a view
        // does not forward presses although the first argument is true.
        view.UpdateToBackCard(true, false);
        return view;
    }
    static Vector3 WorldPos(const Hwatoo& v) { return v.transform().Position(); }
    // Reads x alone, which is enough where the scale is uniform; tests that care about the other
    // axes compare the whole LocalScale.
    static float ScaleOf(const Hwatoo& v) { return v.transform().LocalScale().x; }
};

// Follows one view from the bare template through two Init calls. MakeView is not used because it
// would already have called Init and hidden the starting state.
TEST_F(HwatooTest, TheTemplateStartsHiddenFaceDownAndInitShowsIt) {
    Runtime::GameObject& g =
        Runtime::Instantiate(*scene.w.Resources().Load<Runtime::Prefab>(Hwatoo::kPrefabPath), &scene.table);
    Hwatoo& view = *g.GetComponent<Hwatoo>();
    view.PreInit();
    view.PreInit(nullptr);
    EXPECT_EQ(view.canvasGroup->alpha(), 0.0f);
    EXPECT_FALSE(view.canvasGroup->blocksRaycasts());
    EXPECT_EQ(view.RectTrs.Get(), view.transform().AsRect());
    EXPECT_FALSE(view.hintMarkImage->gameObject().activeSelf());
    EXPECT_FALSE(view.hitGlowImage->enabled());

    // An unusual scale is set first, so that the 1.0 expected below can only come from Init
    // resetting it.
    view.transform().SetLocalScale({0.3f, 0.3f, 0.3f});
    view.Init({100, 200, 0}, CardSpriteManager::GetBackCardSprite(), false);
    EXPECT_EQ(view.canvasGroup->alpha(), 1.0f);
    EXPECT_EQ(WorldPos(view), (Vector3{100, 200, 0}));
    EXPECT_EQ(ScaleOf(view), 1.0f);
    // Init is expected to make the view the last child of the table.
    EXPECT_EQ(view.transform().GetSiblingIndex(), scene.table.ChildCount() - 1);
    EXPECT_FALSE(view.IsCanTouch);
    EXPECT_TRUE(view.IsBackCard());
    EXPECT_FALSE(view.missionMarkImage->gameObject().activeSelf());
    EXPECT_FALSE(view.cardShadow->enabled());

    // With true as the last argument the position is taken as local to the parent; the call above
    // passed false and was checked against the world position.
    view.Init({10, 20, 0}, CardSpriteManager::GetBombCardSprite(), true);
    EXPECT_EQ(view.transform().LocalPosition(), (Vector3{10, 20, 0}));
    view.UpdateToBackCard(true, true);
    // The face-down picture is the sprite last given to Init, here the bomb card, and not a fixed
    // card back.
    EXPECT_EQ(SpriteName(*view.cardImage), "card_bomb");
    EXPECT_TRUE(view.isBoomTempCard);
}

TEST_F(HwatooTest, MovesEndExactlyWhereAndWhenAsked) {
    struct Case {
        const char* what;
        bool setParentLater;
    };
    // With setParentLater the view stays under the table during the flight and changes parent on
    // arrival; without it the parent changes at once. Both must end at the same world position.
    for (const Case c : {Case{"parent at once", false}, Case{"parent on arrival", true}}) {
        SCOPED_TRACE(c.what);
        Hwatoo& view = MakeView({100, 100, 0});
        view.UpdateCard(kCrane, GetHwatooSprite(kCrane), true, false, false);
        const Vector3 end{700, 300, 0};
        view.MoveCard(&scene.hand, end, 0.25f, c.setParentLater);
        EXPECT_EQ(view.transform().Parent(), c.setParentLater ? &scene.table : &scene.hand);

        const double took = scene.StepWhile([&] { return view.movingTween.IsActive(); });
        // A tween can only end on a frame, so the time measured may run over by less than one
        // frame. 0.25 s is 16 frames exactly.
        EXPECT_GE(took, 0.25);
        EXPECT_LT(took, 0.25 + scene.h.FrameSeconds());
        EXPECT_EQ(WorldPos(view), end);
        EXPECT_EQ(view.transform().Parent(), &scene.hand);
        EXPECT_EQ(view.transform().GetSiblingIndex(), scene.hand.ChildCount() - 1);
        // Extra frames after the arrival show that nothing keeps pulling the view along.
        scene.h.Step(8);
        EXPECT_EQ(WorldPos(view), end);
    }
}

TEST_F(HwatooTest, SizingAndMoveLandsAtOnceWithoutDurationAndScalesFasterThanItMoves) {
    Hwatoo& atOnce = MakeView({100, 100, 0});
    atOnce.SizingAndMoveCard(0.55f, &scene.hand, {300, 400, 0}, 0.0f);
    EXPECT_EQ(WorldPos(atOnce), (Vector3{300, 400, 0}));
    EXPECT_EQ(atOnce.transform().LocalScale(), (Vector3{0.55f, 0.55f, 0.55f}));
    EXPECT_EQ(atOnce.transform().Parent(), &scene.hand);
    // A duration of 0 must set the values directly and leave no tween behind, not even one that
    // would end on the next frame.
    EXPECT_FALSE(Runtime::Tweens::IsTweening(atOnce.transform()));

    Hwatoo& view = MakeView({100, 100, 0});
    const Vector3 end{900, 200, 0};
    view.SizingAndMoveCard(0.7f, &scene.hand, end, 0.2f);
    EXPECT_EQ(view.transform().Parent(), &scene.hand);
    const double scaled = scene.StepWhile([&] { return view.sizingTween.IsActive(); });
    // Scaling takes 0.08 s, 0.4 of the 0.2 s move. In frames of 1/64 s it ends on the sixth (0.094
    // s), while the move goes on to the thirteenth (0.203 s).
    EXPECT_GE(scaled, 0.08);
    EXPECT_LT(scaled, 0.08 + scene.h.FrameSeconds());
    EXPECT_EQ(view.transform().LocalScale(), (Vector3{0.7f, 0.7f, 0.7f}));
    EXPECT_NE(WorldPos(view), end);
    // The second wait starts where the first one stopped, so the time already spent is added to
    // get the length of the whole move.
    const double moved = scaled + scene.StepWhile([&] { return view.movingTween.IsActive(); });
    EXPECT_GE(moved, 0.2);
    EXPECT_LT(moved, 0.2 + scene.h.FrameSeconds());
    EXPECT_EQ(WorldPos(view), end);
}

TEST_F(HwatooTest, ChangeSizeDeltaScalesAtOnceOrOverItsTime) {
    Hwatoo& view = MakeView();
    // A duration of 0 applies the scale within the call, so it can be read without a step.
    view.ChangeSizeDelta(1.9f, 0.0f);
    EXPECT_EQ(ScaleOf(view), 1.9f);
    view.ChangeSizeDelta(0.7f, 0.15f);
    const double took = scene.StepWhile([&] { return view.sizingTween.IsActive(); });
    EXPECT_GE(took, 0.15);
    EXPECT_LT(took, 0.15 + scene.h.FrameSeconds());
    EXPECT_EQ(view.transform().LocalScale(), (Vector3{0.7f, 0.7f, 0.7f}));
}

// Starts a second motion while the first is under way and checks that only the second has any
// effect on position, scale and parent.
TEST_F(HwatooTest, ANewMotionStopsTheRunningOne) {
    struct Case {
        const char* what;
        void (*second)(Hwatoo&, Runtime::Transform&);
        Vector3 end;
        float endScale;
    };
    // The lambdas capture nothing, which lets them convert to the plain function pointer in Case;
    // whatever they need has to come in as an argument.
    const Case cases[] = {
        {"move after move",
         [](Hwatoo& v, Runtime::Transform& p) {
             v.MoveCard(&p, {50, 60, 0}, 0.25f, false);
         },
         {50, 60, 0},
         1.0f},
        {"sizing move after move",
         [](Hwatoo& v, Runtime::Transform& p) {
             v.SizingAndMoveCard(0.5f, &p, {70, 80, 0}, 0.25f);
         },
         {70, 80, 0},
         0.5f},
        {"landing at once after move",
         [](Hwatoo& v, Runtime::Transform& p) {
             v.SizingAndMoveCard(0.5f, &p, {90, 10, 0}, 0.0f);
         },
         {90, 10, 0},
         0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Hwatoo& view = MakeView({100, 100, 0});
        // The first move would re-parent the view to the hand when it ends.
        view.MoveCard(&scene.hand, {1500, 900, 0}, 0.5f, true);
        // Six frames are about 0.09 s of the 0.5 s move, so the first motion is still running when
        // the second begins.
        scene.h.Step(6);
        const Vector3 midway = WorldPos(view);
        c.second(view, scene.table);
        // 64 frames are one second, longer than both motions. A first move that had survived would
        // by now have pulled the view to its own end and put it under the hand, which the checks
        // on position and parent would catch.
        scene.h.Step(64);
        EXPECT_NE(midway, c.end);
        EXPECT_EQ(WorldPos(view), c.end);
        EXPECT_EQ(ScaleOf(view), c.endScale);
        EXPECT_EQ(view.transform().Parent(), &scene.table);
    }

    // A scale change stops a running scale change.
    Hwatoo& view = MakeView();
    view.ChangeSizeDelta(2.0f, 0.5f);
    // Four frames are about 0.06 s of 0.5 s. The replacement lasts 0.1 s, so the older scale
    // change, if still alive, would finish later and leave 2.0 instead of 0.4.
    scene.h.Step(4);
    view.ChangeSizeDelta(0.4f, 0.1f);
    scene.h.Step(64);
    EXPECT_EQ(ScaleOf(view), 0.4f);
}

TEST_F(HwatooTest, TurningOverHidesTheCardEdgeOnAndShowsTheNewFaceAtTheMiddle) {
    Hwatoo& view = MakeView();
    // Different values on the three axes show that the turn restores the scale the view had, not a
    // uniform one or 1.0.
    view.transform().SetLocalScale({0.7f, 0.8f, 1.0f});
    // 0.25 s are 16 frames: the card narrows for eight, swaps its picture at zero width, and
    // widens for the other eight.
    view.UpdateCardWithRotationAnimation(kPeony, GetHwatooSprite(kPeony), 0.25f);
    scene.h.Step(7);  // 7/64 s: still the back, narrowing
    EXPECT_EQ(SpriteName(*view.cardImage), "card_back");
    EXPECT_GT(ScaleOf(view), 0.0f);
    scene.h.Step(1);  // half of the time
    EXPECT_EQ(ScaleOf(view), 0.0f);
    EXPECT_EQ(SpriteName(*view.cardImage), "card_05_2");
    scene.h.Step(8);
    // The sixteenth frame must give back the exact starting scale, with no rounding left over from
    // the tween.
    EXPECT_EQ(view.transform().LocalScale(), (Vector3{0.7f, 0.8f, 1.0f}));
    EXPECT_TRUE(view.CurCard->IsSame(kPeony));
    EXPECT_FALSE(view.IsCanTouch);
}

TEST_F(HwatooTest, APressIsForwardedOnlyWhileTouchIsAllowed) {
    struct Case {
        const char* what;
        void (*prepare)(Hwatoo&);
        bool forwarded;
    };
    // Touch depends on the state as well as the flag. The last two cases both pass true as the
    // first argument of UpdateToBackCard, yet just the bomb placeholder forwards the press; the
    // plain deck card does not.
    const Case cases[] = {
        {"touchable card",
         [](Hwatoo& v) { v.UpdateCard(kCrane, GetHwatooSprite(kCrane), true, false, false); }, true},
        {"card not touchable",
         [](Hwatoo& v) { v.UpdateCard(kCrane, GetHwatooSprite(kCrane), false, false, false); }, false},
        {"touch switched off",
         [](Hwatoo& v) {
             v.UpdateCard(kCrane, GetHwatooSprite(kCrane), true, false, false);
             v.SetEnableTouch(false);
         },
         false},
        {"turned face-down",
         [](Hwatoo& v) {
             v.UpdateCard(kCrane, GetHwatooSprite(kCrane), true, false, false);
             v.UpdateToBackCard(false, false);
         },
         false},
        {"bomb placeholder", [](Hwatoo& v) { v.UpdateToBackCard(true, true); }, true},
        {"deck card", [](Hwatoo& v) { v.UpdateToBackCard(true, false); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pressed.clear();
        Hwatoo& view = MakeView({960, 540, 0});
        c.prepare(view);
        // A name of its own gives the tap a path that leads to this view.
        view.gameObject().SetName("Pressed");
        // The tap itself must succeed even where no press is expected; otherwise an empty list
        // could merely mean that the tap missed.
        ASSERT_TRUE(scene.h.Tap("Canvas/Table/Pressed"));
        EXPECT_EQ(pressed, c.forwarded ? std::vector<Hwatoo*>{&view} : std::vector<Hwatoo*>{});
        // The next case uses the same name and the same spot, so this view has to be gone before
        // it starts.
        scene.w.Destroy(view.gameObject());
        scene.h.Step();
    }

    // A view without a handler ignores the press.
    Hwatoo& view = MakeView();
    // Replaces the recording handler that MakeView installed with none. The view is touchable
    // again after UpdateCard, so the missing handler is the sole reason for the empty list.
    view.PreInit(nullptr);
    view.Init({960, 540, 0}, CardSpriteManager::GetBackCardSprite(), false);
    view.UpdateCard(kCrane, GetHwatooSprite(kCrane), true, false, false);
    pressed.clear();
    EXPECT_TRUE(scene.h.Tap("Canvas/Table/Hwatoo"));
    EXPECT_TRUE(pressed.empty());
}

// The view must know its card whether or not it shows it, so each pass checks CurCard apart from
// the picture. The motions are included because they must not reveal a hidden card either.
TEST_F(HwatooTest, AnOpponentCardKeepsItsCardButShowsTheBackUnlessTheSwitchShowsIt) {
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "opponent cards shown" : "opponent cards hidden");
        // Lives for one pass of the loop, so each pass starts from the switch's original value.
        const ShowAiCards aiCards(shown);
        const std::string expected = shown ? "card_05_2" : "card_back";
        Hwatoo& view = MakeView();
        view.UpdateCard(kPeony, GetHwatooSprite(kPeony), true, true, true);
        EXPECT_TRUE(view.CurCard.has_value() && view.CurCard->IsSame(kPeony));
        EXPECT_EQ(SpriteName(*view.cardImage), expected);
        // The last argument of UpdateCard asked for a mission mark, but an opponent card must not
        // display one, not even while the switch shows its face.
        EXPECT_FALSE(view.missionMarkImage->gameObject().activeSelf());
        view.MoveCard(&scene.hand, {200, 200, 0}, 0.1f, false);
        EXPECT_EQ(SpriteName(*view.cardImage), expected);
        view.SizingAndMoveCard(0.5f, &scene.hand, {300, 200, 0}, 0.1f);
        EXPECT_EQ(SpriteName(*view.cardImage), expected);
        EXPECT_TRUE(view.CurCard.has_value());
    }

    // Once it is no longer an opponent card (taken by the user) it shows its face.
    Hwatoo& view = MakeView();
    view.UpdateCard(kPeony, GetHwatooSprite(kPeony), false, true, false);
    // Clearing the flag is followed by a move, and the picture is checked only after that call;
    // the face is not set by hand.
    view.IsAiCard = false;
    view.MoveCard(&scene.hand, {200, 200, 0}, 0.1f, false);
    EXPECT_EQ(SpriteName(*view.cardImage), "card_05_2");
}

// The mark is one-way for UpdateCard: passing true turns it on, passing false later leaves it on.
// Only the next Init clears it, together with the tint for a used mission card.
TEST_F(HwatooTest, MissionMarksAreSetByUpdateCardAndTakenOnlyByInit) {
    Hwatoo& view = MakeView();
    view.UpdateCard(kCrane, GetHwatooSprite(kCrane), false, false, true);
    EXPECT_TRUE(view.missionMarkImage->gameObject().activeSelf());
    view.UpdateCard(kCrane, GetHwatooSprite(kCrane), false, false, false);
    EXPECT_TRUE(view.missionMarkImage->gameObject().activeSelf());
    view.SetUsedMissionCard(true);
    EXPECT_EQ(view.cardImage->color(), Hwatoo::kUsedMissionTint);
    view.Init({0, 0, 0}, CardSpriteManager::GetBackCardSprite(), false);
    EXPECT_FALSE(view.missionMarkImage->gameObject().activeSelf());
    EXPECT_EQ(view.cardImage->color(), Runtime::Color::White());
}

TEST_F(HwatooTest, MarksSitWhereTheArtExpectsThem) {
    Hwatoo& view = MakeView({500, 500, 0});
    view.UpdateCard(kCrane, GetHwatooSprite(kCrane), true, false, true);
    view.ShowHintMark(CardSpriteManager::GetSpriteByName("hint_bomb"));
    // One frame runs before the rectangles are read.
    scene.h.Step();
    const Runtime::Rect card = view.RectTrs->WorldRect();
    const Runtime::Rect hint = view.hintMarkImage->rectTransform()->WorldRect();
    const Runtime::Rect mission = view.missionMarkImage->rectTransform()->WorldRect();
    EXPECT_EQ(card.width, 100.0f);
    EXPECT_EQ(card.height, 160.0f);
    EXPECT_EQ(SpriteName(*view.hintMarkImage), "hint_bomb");
    EXPECT_EQ(hint.width, 36.0f);
    // World y grows upwards, so y + height is the top edge. With a card 100 by 160 and a mark 36
    // wide, the mark starts 32 to the right of the card's left edge.
    EXPECT_EQ(hint.x + hint.width / 2, card.x + card.width / 2);  // centred on the top edge
    EXPECT_EQ(hint.y + hint.height / 2, card.y + card.height);
    // The mark's right edge lies at card.x + 104 and its bottom at card.y - 4, so it overhangs the
    // corner equally both ways.
    EXPECT_EQ(mission.x + mission.width, card.x + card.width + 4);  // 4 px past the lower-right corner
    EXPECT_EQ(mission.y, card.y - 4);
    view.HideHintMark();
    EXPECT_FALSE(view.hintMarkImage->gameObject().activeSelf());
}

TEST_F(HwatooTest, TheHitGlowFlaresOutAndAResetStopsIt) {
    Hwatoo& view = MakeView();
    Runtime::Image& glow = *view.hitGlowImage;
    view.HitGlowImage();
    EXPECT_TRUE(glow.enabled());
    EXPECT_EQ(glow.Alpha(), 1.0f);
    // After 0.4 s the flare has run out: fully transparent and grown to 1.2 times its size.
    scene.h.StepSeconds(0.4);
    EXPECT_EQ(glow.Alpha(), 0.0f);
    EXPECT_EQ(glow.transform().LocalScale().x, 1.2f);

    view.HitGlowImage();
    // Ten frames are about 0.16 s, well inside the flare; the scale above 1 proves that it is
    // running when the reset comes.
    scene.h.Step(10);
    EXPECT_GT(glow.transform().LocalScale().x, 1.0f);
    view.ResetHitGlow(false);
    // 30 frames are about 0.47 s, longer than a whole flare, so a tween that had outlived the
    // reset would have changed the alpha or scale checked next.
    scene.h.Step(30);
    EXPECT_FALSE(glow.enabled());
    EXPECT_EQ(glow.Alpha(), 1.0f);
    EXPECT_EQ(glow.transform().LocalScale().x, 1.0f);
}

// Puts a pooled view into as many altered states as possible, returns it in the middle of a move,
// and checks it twice: right after the release, and once more after it has been taken out for
// another card.
TEST_F(HwatooTest, ReleaseLeavesAPooledViewReadyForItsNextCard) {
    const Hwatoo* original =
        scene.w.Resources().Load<Runtime::Prefab>(Hwatoo::kPrefabPath)->Template().GetComponent<Hwatoo>();
    Runtime::Transform& poolRoot = scene.w.CreateUiObject("Pool", scene.table.Parent()).transform();
    // A pool this small hands out the same view again, which the ASSERT on its address confirms
    // before the second half relies on it.
    BV_Patterns::ObjectPool<Hwatoo> pool(original, "HwatooCard", &poolRoot, 1, 1, false, false);

    Hwatoo& view = *pool.Pop(true);
    view.PreInit([this](Hwatoo& v) { pressed.push_back(&v); });
    // The bomb sprite is given as the back on purpose: the release check can then tell that the
    // picture comes from this Init.
    view.Init({100, 100, 0}, CardSpriteManager::GetBombCardSprite(), false);
    view.UpdateToBackCard(true, true);
    view.UpdateCard(kBonusThree, GetHwatooSprite(kBonusThree), true, false, true);
    view.ShowHintMark(CardSpriteManager::GetSpriteByName("hint_normal"));
    view.SetShadow(true);
    view.SetUsedMissionCard(true);
    view.HitGlowImage();
    // With the parent change left for the arrival, a move that outlived the release would take the
    // view from the pool's root to the hand.
    view.MoveCard(&scene.hand, {800, 800, 0}, 0.5f, true);
    scene.h.Step(4);
    // Remembered just before the release, so the later check can show that the view stayed where
    // it was when it was pushed.
    const Vector3 where = WorldPos(view);

    pool.Push(&view, false, true);
    EXPECT_TRUE(view.IsBackCard());
    EXPECT_FALSE(view.isBoomTempCard);
    EXPECT_FALSE(view.IsCanTouch);
    EXPECT_EQ(SpriteName(*view.cardImage), "card_bomb");
    EXPECT_FALSE(view.cardShadow->enabled());
    // The move that was running neither goes on nor takes the view out of its pool when its time is up.
    scene.h.Step(64);
    EXPECT_EQ(view.transform().Parent(), &poolRoot);
    EXPECT_EQ(WorldPos(view), where);

    Hwatoo& again = *pool.Pop(true);
    ASSERT_EQ(&again, &view);
    // From here on a press in the old list would mean that the first user's handler is still
    // attached.
    pressed.clear();
    std::vector<Hwatoo*> pressedNow;
    // A pooled view gets its new handler from a further PreInit call, which must replace the
    // earlier one and not add to it.
    again.PreInit([&pressedNow](Hwatoo& v) { pressedNow.push_back(&v); });
    again.Init({960, 540, 0}, CardSpriteManager::GetBackCardSprite(), false);
    again.UpdateCard(kCrane, GetHwatooSprite(kCrane), true, false, false);
    EXPECT_EQ(SpriteName(*again.cardImage), "card_00_0");
    EXPECT_FALSE(again.hintMarkImage->gameObject().activeSelf());
    EXPECT_FALSE(again.missionMarkImage->gameObject().activeSelf());
    EXPECT_FALSE(again.hitGlowImage->enabled());
    EXPECT_EQ(again.cardImage->color(), Runtime::Color::White());
    EXPECT_EQ(ScaleOf(again), 1.0f);
    again.gameObject().SetName("Reused");
    // The view comes out of the pool's root, so it is moved under the table to match the path the
    // tap uses.
    again.transform().SetParent(&scene.table);
    ASSERT_TRUE(scene.h.Tap("Canvas/Table/Reused"));
    EXPECT_TRUE(pressed.empty());
    EXPECT_EQ(pressedNow, std::vector<Hwatoo*>{&again});
}

// Asks two questions of each view: is it of month 5, and is it exactly the card 5, PEE, 2. Without
// a card both answers are false, and the log tells how the lack was reported.
TEST_F(HwatooTest, IdentityTestsAnswerFalseWithoutACard) {
    struct Case {
        const char* what;
        std::optional<ZanpoCard> card;
        bool bomb;
        bool sameMonth;
        bool sameCard;
        int logLines;
    };
    // The deck card logs one line per question. The bomb placeholder logs just one, for the full
    // comparison, because having no card is not reported there by the month test.
    const Case cases[] = {
        {"holding the card", kPeony, false, true, true, 0},
        {"holding another card of the month", ZanpoCard{5, PaeType::YEOL, 0}, false, true, false, 0},
        {"holding another month", kCrane, false, false, false, 0},
        {"deck card", std::nullopt, false, false, false, 2},
        {"bomb placeholder", std::nullopt, true, false, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Hwatoo& view = MakeView();
        view.UpdateToBackCard(true, c.bomb);
        // Cases without a card stay face-down, as UpdateToBackCard left them.
        if (c.card) {
            view.UpdateCard(*c.card, GetHwatooSprite(*c.card), false, false, false);
        }
        // Starts after the view is set up, so the number of lines covers the two questions alone.
        const ZanpoTest::LogCapture log;
        EXPECT_EQ(view.IsSame(5), c.sameMonth);
        EXPECT_EQ(view.IsSame(5, PaeType::PEE, 2), c.sameCard);
        EXPECT_EQ(static_cast<int>(log.Lines().size()), c.logLines);
        // Two lines mean that the month question logged as well, in its shorter form without type
        // and position.
        if (c.logLines == 2) {
            EXPECT_EQ(log.Count("[isSame] Card is Null, number: 5"), 1);
        }
        if (c.logLines > 0) {
            EXPECT_EQ(log.Count("[isSame] Card is Null, number: 5, paeType: PEE, pos: 2"), 1);
        }
    }
}

}  // namespace
