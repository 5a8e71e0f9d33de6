// Touches: the mouse counts as touch 0 while held, fingers have their ids, the first pointer down drives
// the UI, and with multi-touch off only the first finger counts.
#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Graphic.h"
#include "engine/harness/Harness.h"

namespace {

using namespace Runtime;
using Kind = InputEvent::Kind;

// A canvas with one button covering x 860 to 1060 and y 440 to 640, so (960, 540) hits it and
// (100, 100) misses. The click listener captures this, so the object has to stay where it was
// built.
struct TouchScene {
    Harness h;
    World& w = h.world();
    int clicks = 0;
    TouchScene() {
        GameObject& canvas = w.CreateUiObject("Canvas");
        canvas.AddComponent<Canvas>();
        GameObject& b = w.CreateUiObject("Button", &canvas.transform());
        b.rectTransform()->SetSizeDelta({200, 200});  // centred on (960, 540)
        b.AddComponent<Image>();
        b.AddComponent<Button>().onClick.AddListener([this] { ++clicks; });
        h.Step();
    }
    // Only queues the event; the tests see its effect after the next step.
    void Send(Kind k, Vector2 p, int id) { w.Input().Queue(InputEvent(k, KeyCode::None, p, id)); }
    // Gives each touch as id, phase, x and change in x, so "1 moved (90,-10)" is finger 1 at x 90,
    // having come from 100. The y values are left out.
    std::vector<std::string> Touches() const {
        std::vector<std::string> out;
        for (const Touch& t : w.Input().Touches()) {
            // Indexed by the numeric value of the phase, so the order must match the enum's.
            static const char* phases[] = {"began", "moved", "stationary", "ended"};
            out.push_back(std::to_string(t.fingerId) + " " + phases[static_cast<int>(t.phase)] + " (" +
                          std::to_string(static_cast<int>(t.position.x)) + "," +
                          std::to_string(static_cast<int>(t.deltaPosition.x)) + ")");
        }
        return out;
    }
};

TEST(TouchTest, TwoFingersAreTrackedForAPinchAndOnlyTheFirstPressesButtons) {
    TouchScene s;
    s.Send(Kind::PointerDown, {100, 100}, 1);
    s.h.Step();
    EXPECT_EQ(s.Touches(), std::vector<std::string>{"1 began (100,0)"});
    s.Send(Kind::PointerDown, {960, 540}, 2);  // a second finger on the button
    s.Send(Kind::PointerMove, {90, 100}, 1);
    s.h.Step();
    EXPECT_EQ(s.Touches(), (std::vector<std::string>{"1 moved (90,-10)", "2 began (960,0)"}));
    EXPECT_EQ(s.w.Input().PressedObject(), nullptr);  // the UI follows the first finger
    s.Send(Kind::PointerUp, {960, 540}, 2);
    s.h.Step();
    EXPECT_EQ(s.clicks, 0);
    // A lifted finger is still listed as ended in the frame of its release.
    EXPECT_EQ(s.Touches(), (std::vector<std::string>{"1 stationary (90,0)", "2 ended (960,0)"}));
    s.Send(Kind::PointerUp, {90, 100}, 1);
    s.h.Step();
    // The first step reports finger 1 as ended, the second clears it from the list.
    s.h.Step();
    EXPECT_EQ(s.w.Input().TouchCount(), 0);
    s.Send(Kind::PointerDown, {960, 540}, 2);  // now the first: it presses
    // Down and up arrive in the same frame and must still make one click.
    s.Send(Kind::PointerUp, {960, 540}, 2);
    s.h.Step();
    EXPECT_EQ(s.clicks, 1);
}

TEST(TouchTest, WithMultiTouchOffFurtherFingersAreIgnored) {
    TouchScene s;
    s.w.Input().SetMultiTouchEnabled(false);
    s.Send(Kind::PointerDown, {100, 100}, 1);
    s.Send(Kind::PointerDown, {960, 540}, 2);
    s.h.Step();
    EXPECT_EQ(s.Touches(), std::vector<std::string>{"1 began (100,0)"});
    s.Send(Kind::PointerMove, {970, 540}, 2);
    s.Send(Kind::PointerUp, {970, 540}, 2);
    s.h.Step();
    // Finger 2 was never taken in, so its move and release change nothing and finger 1 merely
    // rests.
    EXPECT_EQ(s.Touches(), std::vector<std::string>{"1 stationary (100,0)"});
}

TEST(TouchTest, TheMouseIsTouchZeroOnlyWhileItsButtonIsHeld) {
    TouchScene s;
    s.Send(Kind::PointerMove, {500, 500}, 0);  // hovering
    s.h.Step();
    EXPECT_EQ(s.w.Input().TouchCount(), 0);
    // Hovering makes no touch, yet the pointer position follows the mouse.
    EXPECT_EQ(s.w.Input().PointerPosition(), (Vector2{500, 500}));
    s.Send(Kind::PointerDown, {960, 540}, 0);
    s.h.Step();
    EXPECT_EQ(s.Touches(), std::vector<std::string>{"0 began (960,0)"});
    EXPECT_TRUE(s.w.Input().PointerHeld());
    s.Send(Kind::PointerUp, {960, 540}, 0);
    s.h.Step();
    EXPECT_EQ(s.clicks, 1);
    EXPECT_EQ(s.Touches(), std::vector<std::string>{"0 ended (960,0)"});
}

}  // namespace
