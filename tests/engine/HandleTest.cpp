/*
 * Checks that handles to destroyed objects read as none, and that queued pointer and key events
 * turn into the right handler calls and key states. The input tests put events into the world's
 * queue, step the harness so that a frame handles them, and only then read the results. Several
 * events queued before one step are handled in that same frame, in their order.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Graphic.h"
#include "engine/Input.h"

namespace {

using namespace Runtime;

// Destroy waits for the end of the frame, so the 50 old objects coexist until Step and have 50
// different addresses. The new objects are made only after that, when their memory can be handed
// out again.
TEST(HandleTest, AHandleStaysNoneWhenTheSlotAndTheMemoryAreReused) {
    Harness h;
    World& w = h.world();
    std::vector<Ref<GameObject>> old;
    std::vector<const void*> addresses;
    for (int i = 0; i < 50; ++i) {
        GameObject& g = w.CreateObject("Old");
        old.emplace_back(&g);
        addresses.push_back(&g);
        Runtime::Destroy(g);
    }
    h.Step();
    int reusedAddress = 0;
    for (int i = 0; i < 50; ++i) {
        GameObject& g = w.CreateObject("New");
        // The old addresses are only compared, never dereferenced, as their objects are gone by
        // now.
        reusedAddress +=
            std::count(addresses.begin(), addresses.end(), static_cast<const void*>(&g)) > 0 ? 1 : 0;
    }
    for (const Ref<GameObject>& r : old) {
        EXPECT_TRUE(r.IsNone());
        EXPECT_EQ(r.Get(), nullptr);
    }
    // Not a condition of the test, but what makes it meaningful: the allocator did hand memory back.
    RecordProperty("reused_addresses", reusedAddress);
    Ref<GameObject> none;
    // Going through an empty handle throws std::logic_error instead of reading through null.
    EXPECT_THROW(none->name(), std::logic_error);
    EXPECT_EQ(none, Ref<GameObject>(nullptr));
}

class Dragged : public Component, public DragHandler, public PointerClickHandler {
public:
    std::vector<std::string> log;
    void OnBeginDrag(const PointerEventData&) override { log.push_back("begin"); }
    void OnDrag(const PointerEventData& d) override {
        log.push_back("drag " + std::to_string(int(d.position.x)));
    }
    void OnEndDrag(const PointerEventData&) override { log.push_back("end"); }
    void OnPointerClick(const PointerEventData&) override { log.push_back("click"); }
};

// The press is at x 100. The move to 105 stays under the threshold and logs nothing; the move to
// 160 logs both "begin" and "drag 160" in one frame. The last step handles a move and a release,
// giving "drag 200" and then "end". No "click" follows, although press and release hit the same
// area.
TEST(InputTest, ADragGoesToItsHandlerAndCancelsTheClick) {
    Harness h;
    World& w = h.world();
    GameObject& canvas = w.CreateUiObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& area = w.CreateUiObject("Area", &canvas.transform());
    area.rectTransform()->StretchToParent();
    area.AddComponent<Image>();
    auto& d = area.AddComponent<Dragged>();
    auto push = [&](InputEvent::Kind k, float x) { w.Input().Queue({k, KeyCode::None, {x, 500}}); };
    push(InputEvent::Kind::PointerDown, 100);
    push(InputEvent::Kind::PointerMove, 105);  // under the drag threshold
    h.Step();
    EXPECT_TRUE(w.Input().PointerHeld());
    push(InputEvent::Kind::PointerMove, 160);
    h.Step();
    push(InputEvent::Kind::PointerMove, 200);
    push(InputEvent::Kind::PointerUp, 200);
    h.Step();
    EXPECT_EQ(d.log, (std::vector<std::string>{"begin", "drag 160", "drag 200", "end"}));
    EXPECT_FALSE(w.Input().PointerHeld());
    d.log.clear();
    // A new tap on the same area does click, so the drag cancelled only the click of its own
    // press.
    h.TapAt({300, 300});
    EXPECT_EQ(d.log, (std::vector<std::string>{"click"}));
}

// The press shows as down and held in the first frame and only as held in the second. The release
// shows as up, and no longer held, in the third.
TEST(InputTest, KeysAreDownForTheirFrameAndHeldUntilReleased) {
    Harness h;
    InputState& in = h.world().Input();
    in.Queue({InputEvent::Kind::KeyDown, KeyCode::I, {}});
    h.Step();
    EXPECT_TRUE(in.GetKeyDown(KeyCode::I));
    EXPECT_TRUE(in.GetKey(KeyCode::I));
    h.Step();
    EXPECT_FALSE(in.GetKeyDown(KeyCode::I));
    EXPECT_TRUE(in.GetKey(KeyCode::I));
    in.Queue({InputEvent::Kind::KeyUp, KeyCode::I, {}});
    h.Step();
    EXPECT_TRUE(in.GetKeyUp(KeyCode::I));
    EXPECT_FALSE(in.GetKey(KeyCode::I));
}

}  // namespace
