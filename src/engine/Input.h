#pragma once

#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"

namespace Runtime {

class GameObject;
class World;

enum class KeyCode : std::uint8_t {
    None,
    Escape,  // the back key
    Return,
    Space,
    Backspace,
    Tab,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    F11,
    Delete,
    Home,
    End,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    Count
};

// One event from the platform (SDL) or from the test harness, applied at the start of a frame.
//   pointer events: pointerId 0 is the mouse (it counts as touch 0 while a button is held), fingers
//     have their own ids; the first pointer to go down while none is held drives the UI;
//   TextInput: committed text (typed characters, or a finished IME composition) for the focused field;
//   TextEditing: the IME's composition in progress (text, caret at `cursor` code points), empty when
//     the composition was cancelled or committed;
//   Scroll: a wheel or trackpad scroll of `delta` at `position`.
struct InputEvent {
    enum class Kind : std::uint8_t {
        KeyDown,
        KeyUp,
        PointerDown,
        PointerMove,
        PointerUp,
        TextInput,
        TextEditing,
        Scroll
    };

    InputEvent(Kind k, KeyCode keyCode = KeyCode::None, Vector2 at = {}, int pointer = 0)
        : kind(k), key(keyCode), position(at), pointerId(pointer) {}
    static InputEvent Text(Kind k, std::string typed, int caret = 0) {
        InputEvent e(k);
        e.text = std::move(typed);
        e.cursor = caret;
        return e;
    }

    Kind kind;
    KeyCode key = KeyCode::None;
    Vector2 position{};  // screen pixels, origin bottom left
    int pointerId = 0;
    Vector2 delta{};
    std::string text;
    int cursor = 0;
};

// What a pointer handler is told.
struct PointerEventData {
    Vector2 position{};
    Vector2 pressPosition{};
    GameObject* pressed = nullptr;  // the object that took the press
    Vector2 scrollDelta{};
};

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended };

// A finger (or the mouse while its button is held) as it is in the current frame.
struct Touch {
    int fingerId = 0;
    Vector2 position{};
    Vector2 deltaPosition{};  // since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

// Components receive pointer events by implementing these; the UI event dispatch finds the topmost
// raycast target under the pointer and walks up from it to the first component that handles the event.
class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& /*data*/) {}
    virtual void OnDrag(const PointerEventData& data) = 0;
    virtual void OnEndDrag(const PointerEventData& /*data*/) {}
};
class ScrollHandler {
public:
    virtual ~ScrollHandler() = default;
    virtual void OnScroll(const PointerEventData& data) = 0;
};

// Keys and the pointer as they are in the current frame.
class InputState {
public:
    void Queue(const InputEvent& event) { queued_.push_back(event); }
    // The input phase: applies the queued events in order and dispatches pointer events to the UI.
    void BeginFrame(World& world);

    bool GetKey(KeyCode key) const { return held_[Index(key)]; }
    bool GetKeyDown(KeyCode key) const { return down_[Index(key)]; }
    bool GetKeyUp(KeyCode key) const { return up_[Index(key)]; }

    Vector2 PointerPosition() const { return pointer_; }
    bool PointerHeld() const { return pointerHeld_; }
    bool PointerDownThisFrame() const { return pointerDown_; }
    bool PointerUpThisFrame() const { return pointerUp_; }

    // With multi-touch off only the first finger counts; further fingers are ignored until it lifts.
    bool MultiTouchEnabled() const { return multiTouch_; }
    void SetMultiTouchEnabled(bool enabled) { multiTouch_ = enabled; }

    int TouchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_.at(static_cast<std::size_t>(index)); }
    const std::vector<Touch>& Touches() const { return touches_; }

    // Text typed in this frame (TextInput and TextEditing events in order), for the focused text field.
    const std::vector<InputEvent>& TextEventsThisFrame() const { return textEvents_; }
    // The IME composition in progress (empty when none).
    const std::string& CompositionText() const { return composition_; }

    // The object that took the last press (until the pointer goes up), for tests.
    GameObject* PressedObject() const;
    GameObject* LastClickedObject() const;

private:
    static std::size_t Index(KeyCode key) { return static_cast<std::size_t>(key); }
    void DispatchPointer(World& world, const InputEvent& event);
    void DispatchScroll(World& world, const InputEvent& event);
    // Keeps the touch list; false when the event is to be ignored (a further finger with multi-touch off).
    bool TrackPointer(const InputEvent& event);

    std::vector<InputEvent> queued_;
    std::vector<InputEvent> textEvents_;
    std::string composition_;
    std::vector<Touch> touches_;
    int primaryPointer_ = -1;  // the pointer that drives the UI while it is held
    std::bitset<static_cast<std::size_t>(KeyCode::Count)> held_, down_, up_;
    Vector2 pointer_{};
    Vector2 pressPosition_{};
    bool pointerHeld_ = false;
    bool pointerDown_ = false;
    bool pointerUp_ = false;
    bool dragging_ = false;
    bool multiTouch_ = true;
    // The objects that took the press, the click and the drag.
    Ref<GameObject> pressTarget_, clickTarget_, dragTarget_, lastClicked_;
};

// The current world's input, for game code.
struct Input {
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static Vector2 PointerPosition();
    static bool PointerHeld();
    static bool MultiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);
    static int TouchCount();
    static Touch GetTouch(int index);
};

}  // namespace Runtime
