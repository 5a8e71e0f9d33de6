// The press animations and the snap pager, headless: touches queued as pointer events, frames stepped on the
// virtual clock.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/harness/Harness.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/ui/ButtonAniBase.h"
#include "foundation/ui/HorizontalSnapScrollView.h"
#include "support/LogCapture.h"

namespace {

using namespace Runtime;
using DEZoveDaz::UI::HorizontalSnapScrollView;
using DEZoveDaz::UI::PressingButton;
using DEZoveDaz::UI::ScaleButton;

// A pager of `pages` pages 400 wide in a 400 x 300 view in the middle of an 800 x 600 screen, with a page
// button on each page, recording what it tells its listener.
struct Pager : DEZoveDaz::UI::ISnapListen {
    // The size fixes the view's centre at (400, 300), which is where Swipe puts the finger down.
    Harness h{[] {
        HarnessOptions o;
        o.screenSize = {800, 600};
        return o;
    }()};
    HorizontalSnapScrollView* pager = nullptr;
    RectTransform* content = nullptr;
    // Page indexes in the order the pager reported them, repeats included.
    std::vector<int> heard;

    explicit Pager(int pages) {
        World& w = h.world();
        GameObject& canvas = w.CreateUiObject("Canvas");
        canvas.AddComponent<Canvas>();
        GameObject& view = w.CreateUiObject("View", &canvas.transform());
        view.rectTransform()->SetSizeDelta({400, 300});
        view.AddComponent<Image>().SetColor({1, 1, 1, 0});
        GameObject& c = w.CreateUiObject("Content", &view.transform());
        content = c.rectTransform();
        // With anchor and pivot at the left edge, x = 0 shows the first page and page n stands at
        // x = -400 * n, the value the tests check.
        content->SetAnchors({0, 0.5f}, {0, 0.5f});
        content->SetPivot({0, 0.5f});
        content->SetSizeDelta({400, 300});
        for (int i = 0; i < pages; ++i) {
            // The pages are all created at the same spot; spreading them 400 apart is left to the
            // pager, as the layout test checks.
            GameObject& page = w.CreateUiObject("Page" + std::to_string(i), &c.transform());
            page.rectTransform()->SetAnchors({0, 0.5f}, {0, 0.5f});
            page.rectTransform()->SetPivot({0, 0.5f});
            page.rectTransform()->SetSizeDelta({400, 300});
            page.AddComponent<Image>();
            page.AddComponent<Button>();
        }
        auto& scroll = view.AddComponent<ScrollRect>();
        scroll.content = content;
        scroll.vertical = false;
        // Without inertia the content doesn't drift on after the release, so whatever moves it
        // then is the snap.
        scroll.inertia = false;
        pager = &view.AddComponent<HorizontalSnapScrollView>();
        pager->scrollRect = &scroll;
        pager->contentRoot = content;
        GameObject& dots = w.CreateUiObject("Dots", &canvas.transform());
        pager->dotsRoot = &dots.transform();
        GameObject& templ = w.CreateUiObject("DotTemplate", &dots.transform());
        templ.rectTransform()->SetSizeDelta({20, 20});
        pager->dotTemplate = &templ.AddComponent<Image>();
        // The template is switched off so that it isn't seen as an extra dot beside the pager's
        // own.
        templ.SetActive(false);
        // The pager gets this object as its listener, so a Pager must not be moved or copied. The
        // references above have to be set before this call.
        pager->PreInit(this);
        pager->Init(0, false);
        h.Step();
    }
    void OnListen(int index) override { heard.push_back(index); }

    // A swipe from the view's centre by dx screen pixels, moved in steps, then the snap's time.
    void Swipe(float dx) {
        const Vector2 start{400, 300};
        Input().Queue({InputEvent::Kind::PointerDown, KeyCode::None, start});
        h.Step();
        // Four equal moves, one per frame: a dx of -100 passes x = 375, 350, 325 and 300. The
        // pager sees a drag over several frames and not one jump.
        for (int i = 1; i <= 4; ++i) {
            Input().Queue({InputEvent::Kind::PointerMove, KeyCode::None, {start.x + dx * i / 4.0f, start.y}});
            h.Step();
        }
        Input().Queue({InputEvent::Kind::PointerUp, KeyCode::None, {start.x + dx, start.y}});
        h.Step();
        // Longer than the glide, which the leap test finds finished after 0.325 s, so callers can
        // check the resting position.
        h.StepSeconds(0.4);
    }
    InputState& Input() { return h.world().Input(); }
};

// Pins the threshold from both sides: 99 pixels snap back and exactly 100 turn the page, to the
// left and to the right alike. At either end of the row even a long swipe leaves the page where it
// is.
TEST(SnapPager, ASwipeOfTheThresholdTurnsThePageAndAShorterOneSnapsBack) {
    struct Case {
        int pages;
        int start;
        float dx;  // screen pixels; negative is a swipe to the left
        int page;
    } cases[] = {
        {3, 0, -99.0f, 0},  {3, 0, -100.0f, 1}, {3, 1, 100.0f, 0},
        {3, 1, 99.0f, 1},   {3, 2, -150.0f, 2},  // the last page stays the last
        {3, 0, 250.0f, 0},                       // the first stays the first
        {1, 0, -300.0f, 0},                      // one page: every swipe keeps it
    };
    for (const Case& c : cases) {
        Pager p(c.pages);
        p.pager->SetPageForIndex(c.start, false);
        // Drops whatever the jump to the start page reported, so that only the swipe is left in
        // the list.
        p.heard.clear();
        p.Swipe(c.dx);
        EXPECT_EQ(p.pager->CurrentIndex(), c.page) << c.pages << " pages from " << c.start << " by " << c.dx;
        // Each swipe gives exactly one report, even when the page stays: from page 0 by -99 the
        // listener hears 0.
        EXPECT_EQ(p.heard, std::vector<int>{c.page}) << c.dx;
        EXPECT_FLOAT_EQ(p.content->AnchoredPosition().x, -400.0f * c.page) << c.dx;
        for (int i = 0; i < c.pages; ++i) {
            const Color dot = p.pager->DotImages()[static_cast<std::size_t>(i)]->color();
            // The current page's dot has red 0 and the others have red 1, so the old dot must be
            // reset when the page turns.
            EXPECT_EQ(dot.r, i == c.page ? 0.0f : 1.0f) << "dot " << i << " after " << c.dx;
        }
    }
}

// Three pages stand at scroll positions i / 2, that is 0, 0.5 and 1, and the content grows from
// 400 to 3 * 400 = 1200. The dots are 100 apart and centred on 0.
TEST(SnapPager, LaysThePagesAndDotsOutAndRefusesAPageItDoesNotHave) {
    Pager three(3);
    EXPECT_EQ(three.pager->WayPoints(), (std::vector<float>{0.0f, 0.5f, 1.0f}));
    EXPECT_FLOAT_EQ(three.content->SizeDelta().x, 1200.0f);
    const float dotX[] = {-100.0f, 0.0f, 100.0f};
    for (int i = 0; i < 3; ++i) {
        const auto& dot = three.pager->DotImages()[static_cast<std::size_t>(i)];
        EXPECT_FLOAT_EQ(dot->rectTransform()->AnchoredPosition().x, dotX[i]);
        EXPECT_FLOAT_EQ(three.content->GetChild(i)->AsRect()->AnchoredPosition().x, 400.0f * i);
    }
    // With a single page there is no gap to divide by, as i / (pages - 1) would be 0 / 0; the
    // pager must still give one point at 0 and one centred dot.
    Pager one(1);
    EXPECT_EQ(one.pager->WayPoints(), std::vector<float>{0.0f});
    EXPECT_FLOAT_EQ(one.pager->DotImages()[0]->rectTransform()->AnchoredPosition().x, 0.0f);

    ZanpoTest::LogCapture log;
    // Index 3 is the first one past the end of three pages. It must log one line and leave the
    // current page at 0.
    three.pager->SetPageForIndex(3, false);
    EXPECT_EQ(log.Count("page is Invalid..!, index: 3"), 1) << log.Joined();
    EXPECT_EQ(three.pager->CurrentIndex(), 0);
}

TEST(SnapPager, ALeapToAPageGlidesThereOverTheSnappingTime) {
    Pager p(3);
    p.pager->SetPageForIndex(2, true);
    p.h.StepSeconds(0.125);
    const float halfway = p.content->AnchoredPosition().x;
    // The glide runs from 0 to -800. The wide window from -100 to -700 proves that the content is
    // on its way without fixing the easing curve.
    EXPECT_LT(halfway, -100.0f);
    EXPECT_GT(halfway, -700.0f);
    // 0.325 s after the leap the content must rest exactly on page 2, and the listener must have
    // heard of it once.
    p.h.StepSeconds(0.2);
    EXPECT_FLOAT_EQ(p.content->AnchoredPosition().x, -800.0f);
    EXPECT_EQ(p.heard, std::vector<int>{2});
}

// A button with the press widgets, 200 x 100 in the middle of the default screen.
struct PressedButton {
    Harness h;
    // Null until a test adds a Button and stores it here; only the interactable test does so.
    Button* button = nullptr;
    // The child whose scale the tests read; the press animation shrinks this child to 0.9.
    Transform* looks = nullptr;
    GameObject* object = nullptr;

    PressedButton() {
        GameObject& canvas = h.world().CreateUiObject("Canvas");
        canvas.AddComponent<Canvas>();
        object = &h.world().CreateUiObject("Button", &canvas.transform());
        object->rectTransform()->SetSizeDelta({200, 100});
        GameObject& anim = h.world().CreateUiObject("AnimationObject", &object->transform());
        // The picture takes no raycasts, so it can't catch the touch meant for the button around
        // it.
        anim.AddComponent<Image>().SetRaycastTarget(false);
        looks = &anim.transform();
    }
    Vector2 Centre() const { return object->rectTransform()->WorldRect().Center(); }
    // Queues the press and steps one frame, since a queued event has no effect until a frame
    // handles it. Up does the same for the release.
    void Down() {
        h.world().Input().Queue({InputEvent::Kind::PointerDown, KeyCode::None, Centre()});
        h.Step();
    }
    void Up() {
        h.world().Input().Queue({InputEvent::Kind::PointerUp, KeyCode::None, Centre()});
        h.Step();
    }
};

TEST(PressButtons, AScaleButtonShrinksWhilePressedOnlyWhenItsButtonIsInteractable) {
    for (const bool interactable : {true, false}) {
        PressedButton b;
        auto& scale = b.object->AddComponent<ScaleButton>();
        // Without a tween the scale jumps, so one frame after the press is enough to find it at
        // 0.9.
        scale.animationType = ScaleButton::AnimationType::NonTween;
        b.button = &b.object->AddComponent<Button>();
        b.button->SetInteractable(interactable);
        b.h.Step();
        b.Down();
        // On a button that isn't interactable the press must not even be noted: isPressed stays
        // false and the scale stays 1.
        EXPECT_EQ(scale.isPressed, interactable);
        EXPECT_FLOAT_EQ(b.looks->LocalScale().x, interactable ? 0.9f : 1.0f) << interactable;
        b.Up();
        EXPECT_FALSE(scale.isPressed);
        EXPECT_FLOAT_EQ(b.looks->LocalScale().x, 1.0f);
    }
}

TEST(PressButtons, AJellyScaleButtonPunchesBackToItsSize) {
    PressedButton b;
    auto& scale = b.object->AddComponent<ScaleButton>();
    scale.animationType = ScaleButton::AnimationType::Jelly;
    b.object->AddComponent<Button>();
    b.h.Step();
    b.Down();
    b.h.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(b.looks->LocalScale().x, 0.9f);
    b.Up();
    b.h.StepSeconds(0.1);
    // 0.1 s after the release the punch is still under way. The check accepts either side of 1,
    // and only 0.5 s after the release must the scale be exactly 1.
    EXPECT_NE(b.looks->LocalScale().x, 1.0f);
    b.h.StepSeconds(0.4);
    EXPECT_FLOAT_EQ(b.looks->LocalScale().x, 1.0f);
}

TEST(PressButtons, APressingButtonSinksOntoItsShadowAndWantsASprite) {
    PressedButton b;
    for (const char* name : {"ShadowImage", "MainImage"}) {
        b.h.world()
            .CreateUiObject(name, &b.object->transform())
            .AddComponent<Image>()
            .SetRaycastTarget(false);
    }
    auto& pressing = b.object->AddComponent<PressingButton>();
    // Without smoothing the main image moves at once, so its position can be checked one frame
    // after each touch.
    pressing.isSmooth = false;
    b.object->AddComponent<Button>();
    {
        // The inner block limits the capture to this one call. With no sprite set, the call must
        // log its message once and leave the main image empty.
        ZanpoTest::LogCapture log;
        pressing.SetPressingDown(20);
        EXPECT_EQ(log.Count("Please Insert Sprite..!"), 1) << log.Joined();
        EXPECT_EQ(b.object->transform().Find("MainImage")->gameObject().GetComponent<Image>()->sprite(),
                  nullptr);
    }
    auto sprite = std::make_shared<Sprite>();
    pressing.SetButtonSprite(sprite);
    RectTransform* main = b.object->transform().Find("MainImage")->AsRect();
    RectTransform* shadow = b.object->transform().Find("ShadowImage")->AsRect();
    EXPECT_EQ(main->gameObject().GetComponent<Image>()->sprite(), sprite);
    EXPECT_FLOAT_EQ(shadow->AnchoredPosition().y, -20.0f);
    EXPECT_FLOAT_EQ(main->SizeDelta().x, 200.0f);
    // A higher sibling index is drawn later, so the main image covers its shadow.
    EXPECT_GT(main->GetSiblingIndex(), shadow->GetSiblingIndex());
    b.h.Step();
    b.Down();
    // Pressed, the main image drops 20 to y = -20, exactly where the shadow lies; released, it
    // returns to 0.
    EXPECT_FLOAT_EQ(main->AnchoredPosition().y, -20.0f);
    b.Up();
    EXPECT_FLOAT_EQ(main->AnchoredPosition().y, 0.0f);
}

}  // namespace
