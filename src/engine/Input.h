#pragma once

#include <bitset>
#include <cstdint>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"

namespace Engine {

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
    Count
};

// One event from the platform (SDL) or from the test harness, applied at the start of a frame.
struct InputEvent {
    enum class Kind : std::uint8_t { KeyDown, KeyUp, PointerDown, PointerMove, PointerUp };
    Kind kind;
    KeyCode key = KeyCode::None;
    Vector2 position{};  // screen pixels, origin bottom left
};

// What a pointer handler is told.
struct PointerEventData {
    Vector2 position{};
    Vector2 pressPosition{};
    GameObject* pressed = nullptr;  // the object that took the press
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

    bool MultiTouchEnabled() const { return multiTouch_; }
    void SetMultiTouchEnabled(bool enabled) { multiTouch_ = enabled; }

    // The object that took the last press (until the pointer goes up), for tests.
    GameObject* PressedObject() const;
    GameObject* LastClickedObject() const;

private:
    static std::size_t Index(KeyCode key) { return static_cast<std::size_t>(key); }
    void DispatchPointer(World& world, const InputEvent& event);

    std::vector<InputEvent> queued_;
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
};

}  // namespace Engine
