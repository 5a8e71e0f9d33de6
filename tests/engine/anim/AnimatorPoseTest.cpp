/*
 * Checks that keyframed clips, played through an animator, put the right values on objects at
 * exact moments, and that the JSON loaders for clips and controllers refuse bad input with a
 * precise message. The pose tests build a Harness world, attach an Animator, hand it a controller
 * and step in frames of 1/64 s, so key times such as 0.25 s fall on whole frames and the expected
 * values can be worked out by hand. The loader tests need no world and call FromJson directly. The
 * last test plays controllers from the project's own assets and demands a log without warnings or
 * errors.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Resources.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorTestSupport.h"
#include "engine/harness/Harness.h"
#include "support/LogCapture.h"

namespace {

using AnimTest::Curve;
using AnimTest::Key;
using AnimTest::Recorder;
using Runtime::AnimatedProperty;
using Runtime::AnimationClip;
using Runtime::Animator;
using Runtime::AnimatorController;
using Runtime::Harness;
using ZanpoTest::LogCapture;

// The macro is joined to the path as adjacent literals, so the build has to define it as a quoted
// string.
Runtime::HarnessOptions TestAssets() {
    Runtime::HarnessOptions o;
    o.assetRoot = ZANPO_TEST_DATA_DIR "/assets";
    return o;
}

TEST(AnimatorPose, TheControllerFileDrivesScaleAlphaAndItsTransition) {
    LogCapture log;
    Harness h(TestAssets());
    auto controller = AnimatorController::Load("Animations/Test/Popup");
    ASSERT_NE(controller, nullptr);
    // One state names a clip file that is absent. Loading still yields a controller: the gap is
    // logged once, and the clip list below simply holds the other three.
    EXPECT_EQ(log.Count("NoSuchClip.anim of the state \"Broken\" is missing", false), 1);
    std::vector<std::string> clipNames;
    for (const auto& clip : controller->animationClips()) {
        clipNames.push_back(clip->name());
    }
    EXPECT_EQ(clipNames, (std::vector<std::string>{"Reset", "In", "Idle"}));

    Runtime::GameObject& popup = h.world().CreateUiObject("RewardCoinPopup");
    Runtime::GameObject& label = h.world().CreateUiObject("Label", &popup.transform());
    auto& group = label.AddComponent<Runtime::CanvasGroup>();
    auto& recorder = popup.AddComponent<Recorder>();
    Animator& a = popup.AddComponent<Animator>();
    a.SetController(controller);
    EXPECT_EQ(popup.transform().LocalScale().x, 0.0f);  // "Reset" at once

    a.Play("In");
    h.Step(8);  // 0.125 s: half-way to the 0.25 s key, eased OutQuad
    // The curve rises from 0 to 1.25, and OutQuad at half-way gives 1 - 0.5 * 0.5 = 0.75, hence
    // 0.9375 on both axes.
    EXPECT_FLOAT_EQ(popup.transform().LocalScale().x, 1.25f * 0.75f);
    EXPECT_FLOAT_EQ(popup.transform().LocalScale().y, 1.25f * 0.75f);
    EXPECT_FLOAT_EQ(group.alpha(), 0.5f);
    // This reaches 32 frames, 0.5 s since Play, where "In" has settled at full size and reported
    // its end once. "Reset" is absent from the ends although it was current before, so leaving a
    // state through Play does not count as its end.
    h.Step(24);
    EXPECT_FLOAT_EQ(popup.transform().LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(group.alpha(), 1.0f);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"OnStartRayRotation", "OnInAnimationDone"}));
    EXPECT_EQ(recorder.ends, std::vector<std::string>{"In"});
    // 16 frames are 0.25 s, a quarter of the turn, so 90 degrees also shows that Idle began
    // counting at the 0.5 s mark.
    h.Step(16);  // Idle turns once a second
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo().IsName("Idle"));
    EXPECT_FLOAT_EQ(popup.transform().LocalEulerAngles().z, 90.0f);

    // No frame is stepped between Play and the check: a state without a clip has to report its end
    // during the Play call itself.
    a.Play("Broken");
    EXPECT_EQ(recorder.ends.back(), "Broken");
}

TEST(AnimatorPose, ClipsLoadAloneAndLoopByTheirOwnSetting) {
    Harness h(TestAssets());
    auto spin = AnimationClip::Load("Animations/Test/Spin");
    ASSERT_NE(spin, nullptr);
    EXPECT_TRUE(spin->isLooping());
    EXPECT_DOUBLE_EQ(spin->length(), 2.0);
    auto c = std::make_shared<AnimatorController>();
    // No default state is named and Play is not called, so the animator has to start the
    // controller's only state by itself.
    c->AddState("Spin", spin);
    Runtime::GameObject& wheel = h.world().CreateObject("Wheel");
    Animator& a = wheel.AddComponent<Animator>();
    a.SetController(c);
    // 2.5 s in a looping 2 s clip is 0.5 s into the second round, a quarter of a turn. The angle
    // is compared as -90, so a getter that wrapped it to 270 would fail here.
    h.StepSeconds(2.5);
    EXPECT_FLOAT_EQ(wheel.transform().LocalEulerAngles().z, -90.0f);
}

TEST(AnimatorPose, EveryPropertyLandsOnItsTarget) {
    Harness h;
    auto spriteA = std::make_shared<Runtime::Sprite>("star_a", Runtime::Vector2{8, 8});
    auto spriteB = std::make_shared<Runtime::Sprite>("star_b", Runtime::Vector2{8, 8});
    // Sprite keys hold resource paths, not pointers. Adding both sprites under those paths lets
    // the clip find them in a Harness that was given no asset root.
    h.world().Resources().Add("Sprites/fx/star_a", spriteA);
    h.world().Resources().Add("Sprites/fx/star_b", spriteB);

    Runtime::GameObject& root = h.world().CreateUiObject("Root");
    Runtime::GameObject& icon = h.world().CreateUiObject("Icon", &root.transform());
    auto& image = icon.AddComponent<Runtime::Image>();
    Runtime::GameObject& glow = h.world().CreateUiObject("Glow", &icon.transform());
    auto& glowImage = glow.AddComponent<Runtime::Image>();

    // The first curve has no path and so moves Root itself. "Icon" and "Icon/Glow" are followed
    // down through the children of the object that carries the Animator.
    auto clip = std::make_shared<AnimationClip>("Show");
    clip->AddCurve(Curve(AnimatedProperty::AnchoredPosition, 2, {Key(0, 0, 0), Key(1, 100, -50)}));
    clip->AddCurve(Curve(AnimatedProperty::PositionX, 1, {Key(0, 10), Key(1, 30)}, "Icon"));
    clip->AddCurve(Curve(AnimatedProperty::ScaleY, 1, {Key(0, 1), Key(1, 3)}, "Icon"));
    clip->AddCurve(Curve(AnimatedProperty::Color, 3, {Key(0, 1, 0, 0), Key(1, 0, 0, 1)}, "Icon"));
    clip->AddCurve(Curve(AnimatedProperty::Alpha, 1, {Key(0, 1), Key(1, 0)}, "Icon/Glow"));
    // A sprite key carries its value in text; the number beside the time is not used for the
    // picture.
    Runtime::AnimationKey a0 = Key(0, 0);
    a0.text = "Sprites/fx/star_a";
    Runtime::AnimationKey a1 = Key(0.5, 0);
    a1.text = "Sprites/fx/star_b";
    clip->AddCurve(Curve(AnimatedProperty::Sprite, 1, {a0, a1}, "Icon"));
    // This shares its target with the alpha curve above. The table expects Glow's alpha to fall to
    // 0.75 and 0.5 while Glow is still inactive, so an inactive target has to keep receiving
    // values.
    clip->AddCurve(Curve(AnimatedProperty::Active, 1, {Key(0, 0), Key(0.75, 1)}, "Icon/Glow"));
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Show", clip);
    Animator& a = root.AddComponent<Animator>();
    a.SetController(c);

    // One row per checked moment. The frame counts are absolute and must not decrease, since the
    // loop steps by the difference from the row before.
    struct Expect {
        int frames;  // of 1/64 s since the start
        float x, iconX, iconScaleY, red, blue, glowAlpha;
        const Runtime::Sprite* sprite;
        bool glowActive;
    };
    // Numbers blend, while sprite and active hold the last key reached. At frame 16, 0.25 s, x is
    // 100 * 0.25 = 25 and the icon's x is 10 + 20 * 0.25 = 15. Frame 32 lies on the 0.5 s key and
    // already shows star_b, and frame 48 lies on the 0.75 s key and already has Glow active, so a
    // key counts from its own time on.
    const Expect expects[] = {
        {0, 0, 10, 1, 1, 0, 1, spriteA.get(), false},
        {16, 25, 15, 1.5f, 0.75f, 0.25f, 0.75f, spriteA.get(), false},
        {32, 50, 20, 2, 0.5f, 0.5f, 0.5f, spriteB.get(), false},
        {48, 75, 25, 2.5f, 0.25f, 0.75f, 0.25f, spriteB.get(), true},
        {64, 100, 30, 3, 0, 1, 0, spriteB.get(), true},
        {128, 100, 30, 3, 0, 1, 0, spriteB.get(), true},  // held at the end
    };
    int stepped = 0;
    for (const Expect& e : expects) {
        // The first row steps zero frames, so its values have to be in place from SetController
        // alone.
        h.Step(e.frames - stepped);
        stepped = e.frames;
        SCOPED_TRACE("frame " + std::to_string(e.frames));
        EXPECT_FLOAT_EQ(root.rectTransform()->AnchoredPosition().x, e.x);
        // y runs from 0 to -50 while x runs from 0 to 100, which makes it minus half of x at any
        // moment.
        EXPECT_FLOAT_EQ(root.rectTransform()->AnchoredPosition().y, -e.x / 2);
        EXPECT_FLOAT_EQ(icon.transform().LocalPosition().x, e.iconX);
        EXPECT_FLOAT_EQ(icon.transform().LocalScale().y, e.iconScaleY);
        // Only ScaleY is animated, so the x scale must keep its starting value.
        EXPECT_FLOAT_EQ(icon.transform().LocalScale().x, 1.0f);
        EXPECT_FLOAT_EQ(image.color().r, e.red);
        EXPECT_FLOAT_EQ(image.color().b, e.blue);
        EXPECT_FLOAT_EQ(glowImage.color().a, e.glowAlpha);
        EXPECT_EQ(image.sprite().get(), e.sprite);
        EXPECT_EQ(glow.activeSelf(), e.glowActive);
    }
}

TEST(AnimatorPose, MissingTargetsAreReportedOnceAndTheRestStillMoves) {
    LogCapture log;
    Harness h;
    Runtime::GameObject& root = h.world().CreateObject("Root");
    auto clip = std::make_shared<AnimationClip>("Show");
    // Root gets neither a canvas group nor a graphic, and "Nowhere" does not exist, so the first
    // two curves find no target. The rotation curve comes last to show that they do not stop it.
    clip->AddCurve(Curve(AnimatedProperty::Alpha, 1, {Key(0, 0), Key(1, 1)}));
    clip->AddCurve(Curve(AnimatedProperty::Scale, 1, {Key(0, 0), Key(1, 2)}, "Nowhere"));
    clip->AddCurve(Curve(AnimatedProperty::Rotation, 1, {Key(0, 0), Key(1, 90)}));
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Show", clip);
    Animator& a = root.AddComponent<Animator>();
    a.SetController(c);
    h.StepSeconds(0.5);
    // 45 is half of the 90 degree turn after 0.5 s. That took 32 frames, yet each message below
    // must appear exactly once, so a report repeated per frame would fail.
    EXPECT_FLOAT_EQ(root.transform().LocalEulerAngles().z, 45.0f);
    EXPECT_EQ(log.Count("Animator of \"Root\": no object \"Nowhere\" for its scale curve"), 1);
    EXPECT_EQ(log.Count("Animator of \"Root\": \"Root\" has no canvas group or graphic for its alpha curve"),
              1);
}

TEST(AnimationClipFile, ReadsKeysEasesAndEvents) {
    std::string error;
    const auto clip = AnimationClip::FromJson(R"({
        "length": 1, "loop": true,
        "curves": [{"path": "A/B", "property": "color", "keys": [[0, [1, 0, 0, 1]], [0.5, [0, 1, 0, 0.5], "InQuad"]]},
                   {"property": "active", "keys": [[0.25, false]]},
                   {"property": "sprite", "keys": [[0, "Sprites/a"], [0.5, null]]}],
        "events": [{"time": 0.75, "function": "Late"}, {"time": 0.25, "function": "Early", "string": "s",
                    "float": 1.5, "int": -2}]
    })",
                                              "Sample", &error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(clip->name(), "Sample");
    EXPECT_TRUE(clip->isLooping());
    ASSERT_EQ(clip->curves().size(), 3U);
    const Runtime::AnimationCurve& color = clip->curves()[0];
    EXPECT_EQ(color.path, "A/B");
    EXPECT_EQ(color.components, 4);
    // An ease stored on a key shapes the stretch that leads up to that key, not the one after it.
    EXPECT_EQ(color.keys[1].ease, Runtime::Ease::InQuad);
    // Index 1 is green, which goes from 0 to 1 between 0 s and 0.5 s, so half of that stretch
    // squared gives 0.25.
    EXPECT_FLOAT_EQ(color.Evaluate(0.25)[1], 0.25f);  // InQuad at half-way
    // A null sprite is a legal key: it is kept, with empty text, rather than dropped.
    EXPECT_EQ(clip->curves()[2].keys[1].text, "");
    ASSERT_EQ(clip->events().size(), 2U);
    // The JSON lists "Late" first; the loader hands the events out in time order.
    EXPECT_EQ(clip->events()[0].functionName, "Early");
    EXPECT_EQ(clip->events()[0].stringParameter, "s");
    EXPECT_FLOAT_EQ(clip->events()[0].floatParameter, 1.5f);
    EXPECT_EQ(clip->events()[0].intParameter, -2);
}

TEST(AnimationClipFile, RefusesWhatItCannotPlayWithTheReason) {
    struct Case {
        const char* json;
        const char* error;
    };
    // Messages count curves, keys and events from 0. A misspelt field such as "lenght" is refused
    // instead of skipped, and keys out of time order are refused, unlike events, which get sorted.
    const Case cases[] = {
        {"[]", "a clip is a JSON object"},
        {R"({"lenght": 1})", "unknown field \"lenght\""},
        {R"({"curves": [{"property": "wobble", "keys": [[0, 1]]}]})", "curve 0: unknown property \"wobble\""},
        {R"({"curves": [{"property": "alpha", "keys": []}]})", "curve 0: a curve needs a list of keys"},
        {R"({"curves": [{"property": "alpha", "keys": [[0.5, 1], [0.25, 0]]}]})",
         "curve 0: the keys are not in time order"},
        {R"({"curves": [{"property": "alpha", "keys": [[-1, 1]]}]})",
         "curve 0, key 0: the time must be from 0 to 1000000 seconds"},
        {R"({"curves": [{"property": "position", "keys": [[0, 1]]}]})",
         "curve 0, key 0: \"position\" takes 2 to 3 values"},
        {R"({"curves": [{"property": "scale", "keys": [[0, 1], [1, [1, 2]]]}]})",
         "curve 0, key 1: every key of a curve has the same number of values"},
        {R"({"curves": [{"property": "alpha", "keys": [[0, 1, "Wobbly"]]}]})",
         "curve 0, key 0: unknown ease \"Wobbly\""},
        {R"({"curves": [{"property": "active", "keys": [[0, 1]]}]})",
         "curve 0, key 0: an active key holds true or false"},
        {R"({"length": 0.5, "events": [{"time": 0.75, "function": "Late"}]})",
         "an event lies after the clip's length"},
        {R"({"length": 0.5, "curves": [{"property": "alpha", "keys": [[1, 1]]}]})",
         "a key lies after the clip's length"},
        {R"({"events": [{"time": 0.75}]})", "event 0: an event needs a \"time\" and a \"function\" name"},
    };
    for (const Case& c : cases) {
        // A fresh string for each case keeps an earlier message from satisfying the check.
        std::string error;
        EXPECT_EQ(AnimationClip::FromJson(c.json, "Bad", &error), nullptr) << c.json;
        EXPECT_EQ(error, c.error) << c.json;
    }
    std::string error;
    EXPECT_EQ(AnimationClip::FromJson("{", "Bad", &error), nullptr);
    // rfind from position 0 can match only at the very start, so this tests a prefix and leaves
    // the rest of the message open.
    EXPECT_EQ(error.rfind("not valid JSON", 0), 0U) << error;
}

TEST(AnimatorControllerFile, RefusesBrokenStatesAndTransitions) {
    struct Case {
        const char* json;
        const char* error;
    };
    // A transition must lead to a listed state and have something that sets it off. Clip "C" is
    // defined inline under "clips", and a fault inside it refuses the whole controller, with the
    // clip's name put before the message.
    const Case cases[] = {
        {R"({"states": []})", "a controller needs a list of states"},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})",
         "state 1: state names are given and unique (\"A\")"},
        {R"({"states": [{"name": "A", "speed": -1}]})", "state 0: \"speed\" is a number, not negative"},
        {R"({"states": [{"name": "A", "clip": "../x"}]})", "state 0: clip \"../x\": \"..\" is not allowed"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "exitTime": 1}]})",
         "transition 0: no state \"B\""},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A"}]})",
         "transition 0: a transition needs an exit time, a trigger or a bool"},
        {R"({"states": [{"name": "A"}], "defaultState": "B"})", "the default state \"B\" is not a state"},
        {R"({"states": [{"name": "A", "clip": "C"}], "clips": {"C": {"loop": 1}}})",
         "clip \"C\": \"loop\" is true or false"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(AnimatorController::FromJson(c.json, ".", &error), nullptr) << c.json;
        EXPECT_EQ(error, c.error) << c.json;
    }
}

}  // namespace

namespace {

// The shared controllers the game's popups and banners start from.
TEST(AnimatorAssets, TheCommittedControllersLoadWithTheirStates) {
    // This root holds the project's own assets, not the test data used above, so renaming a state
    // or changing a timed length there means updating the table below.
    Runtime::HarnessOptions o;
    o.assetRoot = ZANPO_SOURCE_DIR "/assets";
    Harness h(o);
    struct Case {
        const char* path;
        std::vector<std::string> states;
        const char* timed;
        float length;
    };
    const Case cases[] = {
        {"Animations/Common/AnimatorPopup", {"Reset", "In"}, "In", 0.35f},
        {"Animations/Common/InfoTextBanner", {"Reset", "Show", "Hide"}, "Show", 0.3f},
    };
    for (const Case& c : cases) {
        // A new capture for each controller keeps the counts at the end from mixing the two.
        LogCapture log;
        auto controller = AnimatorController::Load(c.path);
        ASSERT_NE(controller, nullptr) << c.path << "\n" << log.Joined();
        std::vector<std::string> states;
        for (const auto& s : controller->states()) {
            states.push_back(s.name);
            EXPECT_NE(s.clip, nullptr) << c.path << " " << s.name;
        }
        EXPECT_EQ(states, c.states) << c.path;
        // A curve without a target is logged, as the missing-target test shows, so this small
        // hierarchy offers a canvas group on the holder as well as on a child named "Popup".
        Runtime::GameObject& go = h.world().CreateUiObject("Holder");
        Runtime::GameObject& panel = h.world().CreateUiObject("Popup", &go.transform());
        panel.AddComponent<Runtime::CanvasGroup>();
        go.AddComponent<Runtime::CanvasGroup>();
        Animator& a = go.AddComponent<Animator>();
        a.SetController(controller);
        // The length is read from the current state, so the timed state has to be played first.
        a.Play(c.timed);
        EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo().length, c.length) << c.path;
        // One second outlasts both timed states, 0.35 s and 0.3 s, so trouble at their end would
        // reach the log as well.
        h.StepSeconds(1.0);
        EXPECT_EQ(log.CountLevel(DEZoveDaz::Util::LogLevel::Warning), 0) << log.Joined();
        EXPECT_EQ(log.CountLevel(DEZoveDaz::Util::LogLevel::Error), 0) << log.Joined();
    }
}

}  // namespace
