/*
 * Shows popups whose entrance is an animator clip and checks when they count as shown, which
 * decides when the popup manager lists them and when its queue can move on. A controller built in
 * code gives each popup its "Reset", "In" and "In_Ten" states, and the scene helper builds a popup
 * on a canvas before the manager is started. The tests then step frames of 1/64 s, so clip lengths
 * turn into exact frame counts.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "foundation/ui/AnimatorPopup.h"
#include "foundation/ui/PopupTestSupport.h"
#include "support/LogCapture.h"

namespace {

using DEZoveDaz::UI::AnimatorPopup;
using Runtime::AnimatedProperty;
using Runtime::AnimationClip;
using Runtime::AnimatorController;
using ZanpoTest::LogCapture;

// "Reset" hides the panel's scale, "In" (0.5 s) and "In_Ten" (0.25 s) grow it.
std::shared_ptr<AnimatorController> RewardController(bool withIn = true) {
    // Each clip moves one scale value from 0 to 1 over its length, so the panel's scale tells how
    // far the clip has come.
    auto scaleClip = [](const char* name, double length) {
        auto clip = std::make_shared<AnimationClip>(name);
        Runtime::AnimationCurve c;
        c.path = "Popup";
        c.property = AnimatedProperty::Scale;
        c.components = 1;
        Runtime::AnimationKey a;
        a.time = 0;
        a.value = {0.0f};
        Runtime::AnimationKey b;
        b.time = length;
        b.value = {1.0f};
        c.keys = {a, b};
        clip->AddCurve(c);
        return clip;
    };
    auto controller = std::make_shared<AnimatorController>();
    // With a length of 0 both keys lie at time 0, so this state takes no time.
    controller->AddState("Reset", scaleClip("Reset", 0.0));
    // Leaving the state out gives a popup whose animator exists but cannot play its entrance.
    if (withIn) {
        controller->AddState("In", scaleClip("In", 0.5));
    }
    controller->AddState("In_Ten", scaleClip("In_Ten", 0.25));
    return controller;
}

struct AnimatorPopupScene : PopupTest::PopupScene {
    // Built as a member after the base class, so the canvas stands before a test adds popups to
    // it.
    Runtime::Transform& root = BuildCanvas();

    AnimatorPopup& Add(const std::string& name, std::shared_ptr<AnimatorController> controller) {
        auto& popup = DEZoveDaz::UI::BuildPopup<AnimatorPopup>(w, root, {}, name);
        // A null controller means no animator at all, which is a different failure from an
        // animator without the state.
        if (controller) {
            popup.gameObject().AddComponent<Runtime::Animator>().SetController(std::move(controller));
        }
        return popup;
    }
    // Looks at the manager's own list, which can lag behind the popup's IsShown.
    bool Showing(const std::string& name) {
        const auto& list = ZIDer::Popup::PopupManager2::Instance()->showingPopupList;
        return std::find(list.begin(), list.end(), name) != list.end();
    }
};

// Follows the 0.5 s clip, which is 32 frames long, up to its last frame, then hides the popup and
// shows it again with another clip.
TEST(AnimatorPopup, CountsAsShownOnlyWhenItsInClipEnds) {
    AnimatorPopupScene s;
    AnimatorPopup& popup = s.Add("RewardCoinPopup", RewardController());
    auto& manager = s.StartManager(s.root);
    manager.ShowPopup("RewardCoinPopup", 0.0f);
    // The show (no movement) ends in the frame it starts; then the 0.5 s clip plays.
    ASSERT_TRUE(
        s.h.StepUntil([&] { return popup.popupAnimator->GetCurrentAnimatorStateInfo().IsName("In"); }, 10));
    // The clip started in the routine phase of that frame and has played its first 1/64 s.
    EXPECT_FALSE(popup.IsShown);
    // 1/64 s of a 0.5 s clip is 1/32 of the way from 0 to 1.
    EXPECT_FLOAT_EQ(DEZoveDaz::UI::PanelOf(popup).LocalScale().x, 1.0f / 32);
    // Together with the frame already played this makes 31 of the 32 frames, so the popup must not
    // count as shown yet.
    s.h.Step(30);
    EXPECT_FALSE(popup.IsShown);
    EXPECT_FALSE(s.Showing("RewardCoinPopup"));
    // The 32nd frame reaches 0.5 s and ends the clip.
    s.h.Step(1);
    EXPECT_TRUE(popup.IsShown);
    EXPECT_FLOAT_EQ(DEZoveDaz::UI::PanelOf(popup).LocalScale().x, 1.0f);
    // The manager notices the end only in a later frame, so its list is checked after two more.
    s.h.Step(2);
    EXPECT_TRUE(s.Showing("RewardCoinPopup"));

    // Hidden: its animator stops; the next show starts from "Reset" again, here with the ten-coin clip.
    manager.HidePopup("RewardCoinPopup", 0.0f);
    s.h.Step(30);
    EXPECT_FALSE(popup.popupAnimator->enabled());
    // The clip's name is set anew before the show, so one popup can enter in different ways.
    popup.animationIn = "In_Ten";
    manager.ShowPopup("RewardCoinPopup", 0.0f);
    ASSERT_TRUE(s.h.StepUntil([&] { return popup.popupAnimator->enabled(); }, 10));
    EXPECT_FALSE(popup.IsShown);
    // 0.25 s are 16 frames, and one more is allowed. The 0.5 s clip could not end in that time, so
    // the new name was really used.
    ASSERT_TRUE(s.h.StepUntil([&] { return popup.IsShown; }, 17));
    EXPECT_TRUE(popup.popupAnimator->GetCurrentAnimatorStateInfo().IsName("In_Ten"));
}

// An entrance that cannot play has no end to wait for. It must count as ended, or the popup would
// never be shown and the queue behind it would stand still.
TEST(AnimatorPopup, AnInStateThatCannotPlayCountsAsEndedSoTheQueueGoesOn) {
    struct Case {
        const char* what;
        bool animator;
        bool inState;
        const char* error;
    };
    const Case cases[] = {
        {"no In state", true, false, "has no state \"In\"; \"In\" counts as ended"},
        {"no animator", false, false,
         "AnimatorPopup \"GiftPopup\": no animator to play \"In\"; it counts as ended"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        AnimatorPopupScene s;
        // The first row gives an animator without the "In" state, the second no animator.
        AnimatorPopup& gift = s.Add("GiftPopup", c.animator ? RewardController(c.inState) : nullptr);
        s.Add("NextPopup", RewardController());
        auto& manager = s.StartManager(s.root, false);
        manager.AddWaitingPopupQueue("GiftPopup", 0.0f);
        manager.AddWaitingPopupQueue("NextPopup", 0.0f);
        ASSERT_TRUE(s.h.StepUntil([&] { return s.Showing("GiftPopup"); }, 10));
        // Shown without having played anything.
        EXPECT_TRUE(gift.IsShown);
        EXPECT_EQ(log.Count(c.error, false), 1);
        // The next popup in the queue comes only after this one is hidden.
        manager.HidePopup("GiftPopup", 0.0f);
        // The 120 frames leave ample room for the hiding and for the 32 frames of the next popup's
        // own clip.
        EXPECT_TRUE(s.h.StepUntil([&] { return s.Showing("NextPopup"); }, 120));
    }
}

// Without an entrance the popup does not wait for a clip, although its controller has an "In"
// state.
TEST(AnimatorPopup, WithoutAnInAnimationItIsShownAtOnce) {
    AnimatorPopupScene s;
    AnimatorPopup& popup = s.Add("ShookCardPopup", RewardController());
    popup.haveInAnimation = false;
    auto& manager = s.StartManager(s.root);
    manager.ShowPopup("ShookCardPopup", 0.0f);
    // 3 frames are far fewer than the 32 that "In" would need.
    ASSERT_TRUE(s.h.StepUntil([&] { return popup.IsShown; }, 3));
    // The animator is still started at "Reset" and stays there.
    EXPECT_TRUE(popup.popupAnimator->GetCurrentAnimatorStateInfo().IsName("Reset"));
}

}  // namespace
