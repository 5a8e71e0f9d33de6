/*
 * Turns queued platform events into the frame's key, text and touch state and into UI callbacks.
 * BeginFrame clears the last frame's edges, then applies the events in arrival order. Pointer
 * events must pass TrackPointer first, and DispatchPointer sees only those of the primary pointer,
 * or moves while there is none. The targets found on a press are kept as Refs until the release,
 * because callbacks in between may destroy objects.
 */
#include "engine/Input.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/UiQueries.h"
#include "engine/World.h"

namespace Runtime {
namespace {

// Distance in screen pixels from the press point at which a press turns into a drag. Going from
// (100, 100) to (106, 108) is exactly 10 and starts one.
constexpr float kDragThreshold = 10.0f;

// The object itself or its nearest parent with an enabled component of that handler kind.
template <class Handler>
GameObject* FindHandlerObject(GameObject* from) {
    // A null start skips the loop and gives null, which Send takes as nothing to do.
    for (GameObject* g = from; g != nullptr;) {
        for (const auto& c : g->Components()) {
            if (dynamic_cast<Handler*>(c.get()) != nullptr && c->IsActiveAndEnabled()) {
                return g;
            }
        }
        Transform* parent = g->transform().Parent();
        g = parent != nullptr ? &parent->gameObject() : nullptr;
    }
    return nullptr;
}

template <class Handler, class Fn>
void Send(GameObject* target, Fn&& fn) {
    if (target == nullptr) {
        return;
    }
    // Handlers are collected as Refs before the first call, because a callback may add or destroy
    // components and change the list being walked. The check before each call lets one callback
    // switch off the next handler.
    std::vector<Ref<Component>> comps;
    for (const auto& c : target->Components()) {
        if (dynamic_cast<Handler*>(c.get()) != nullptr) {
            comps.emplace_back(c.get());
        }
    }
    for (const Ref<Component>& rc : comps) {
        Component* c = rc.Get();
        if (c != nullptr && c->IsActiveAndEnabled()) {
            fn(*dynamic_cast<Handler*>(c));
        }
    }
}

}  // namespace

bool InputState::TrackPointer(const InputEvent& e) {
    // Ended touches are passed over, since they stay listed until the next frame; a finger that
    // lifts and lands again within one frame gets a second entry.
    auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) {
        return t.fingerId == e.pointerId && t.phase != TouchPhase::Ended;
    });
    switch (e.kind) {
        case InputEvent::Kind::PointerDown:
            if (!multiTouch_ && std::any_of(touches_.begin(), touches_.end(),
                                            [](const Touch& t) { return t.phase != TouchPhase::Ended; })) {
                return false;
            }
            // A repeated down of a held pointer only moves its touch, so an id never has two live
            // entries.
            if (it != touches_.end()) {
                it->position = e.position;
            } else {
                touches_.push_back(Touch{e.pointerId, e.position, {}, TouchPhase::Began});
            }
            return true;
        case InputEvent::Kind::PointerMove:
            if (it == touches_.end()) {
                // The mouse moving with no button held only moves the pointer; other fingers are unknown.
                return e.pointerId == 0 && primaryPointer_ < 0;
            }
            // Summed, because several moves can arrive in one frame: x going 10, 14, 20 gives 4 +
            // 6 = 10.
            it->deltaPosition += e.position - it->position;
            it->position = e.position;
            // A touch that began in this frame stays Began even when it moves, so that its start
            // is not lost to code that polls once a frame.
            if (it->phase != TouchPhase::Began) {
                it->phase = TouchPhase::Moved;
            }
            return true;
        case InputEvent::Kind::PointerUp:
            if (it == touches_.end()) {
                return false;
            }
            it->deltaPosition += e.position - it->position;
            it->position = e.position;
            it->phase = TouchPhase::Ended;
            return true;
        default:
            return true;
    }
}

void InputState::BeginFrame(World& world) {
    down_.reset();
    up_.reset();
    pointerDown_ = false;
    pointerUp_ = false;
    textEvents_.clear();
    // Ended touches have been visible for one frame by now and go before new events are applied.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    // Taken out of the member first, so that an event queued by a callback waits for the next
    // frame instead of growing the vector being walked.
    std::vector<InputEvent> events = std::move(queued_);
    queued_.clear();
    for (const InputEvent& e : events) {
        switch (e.kind) {
            case InputEvent::Kind::KeyDown:
                // Only the change from up to down counts, so a repeated down sets no new edge. A
                // press and release within one frame set both edges and leave the key not held.
                if (!held_[Index(e.key)]) {
                    down_[Index(e.key)] = true;
                }
                held_[Index(e.key)] = true;
                break;
            case InputEvent::Kind::KeyUp:
                if (held_[Index(e.key)]) {
                    up_[Index(e.key)] = true;
                }
                held_[Index(e.key)] = false;
                break;
            case InputEvent::Kind::TextInput:
                composition_.clear();
                textEvents_.push_back(e);
                break;
            case InputEvent::Kind::TextEditing:
                composition_ = e.text;
                textEvents_.push_back(e);
                break;
            case InputEvent::Kind::Scroll:
                DispatchScroll(world, e);
                break;
            default: {
                if (!TrackPointer(e)) {
                    break;
                }
                if (e.kind == InputEvent::Kind::PointerDown && primaryPointer_ < 0) {
                    primaryPointer_ = e.pointerId;
                }
                const bool hover = e.kind == InputEvent::Kind::PointerMove && primaryPointer_ < 0;
                if (hover || e.pointerId == primaryPointer_) {
                    DispatchPointer(world, e);
                }
                // Cleared after the dispatch, which needs it to recognise the release. The next
                // press becomes primary, even if other fingers are still down.
                if (e.kind == InputEvent::Kind::PointerUp && e.pointerId == primaryPointer_) {
                    primaryPointer_ = -1;
                }
                break;
            }
        }
    }
}

// Leaves the press and drag state alone, so scrolling during a drag does not disturb it.
void InputState::DispatchScroll(World& world, const InputEvent& e) {
    GameObject* hit = RaycastUi(world, e.position);
    PointerEventData data;
    data.position = e.position;
    data.scrollDelta = e.delta;
    Send<ScrollHandler>(FindHandlerObject<ScrollHandler>(hit), [&](ScrollHandler& h) { h.OnScroll(data); });
}

void InputState::DispatchPointer(World& world, const InputEvent& e) {
    pointer_ = e.position;
    PointerEventData data;
    data.position = e.position;
    data.pressPosition = pressPosition_;
    switch (e.kind) {
        case InputEvent::Kind::PointerDown: {
            pointerHeld_ = true;
            pointerDown_ = true;
            pressPosition_ = e.position;
            data.pressPosition = e.position;
            dragging_ = false;
            lastClicked_.Reset();
            GameObject* hit = RaycastUi(world, e.position);
            GameObject* press = FindHandlerObject<PointerDownHandler>(hit);
            // The click and drag targets are settled before OnPointerDown runs, as that callback
            // may change the hierarchy.
            clickTarget_ = Ref<GameObject>(FindHandlerObject<PointerClickHandler>(hit));
            dragTarget_ = Ref<GameObject>(FindHandlerObject<DragHandler>(hit));
            // An object that handles only clicks still counts as pressed, so PressedObject reports
            // it.
            pressTarget_ = Ref<GameObject>(press != nullptr ? press : clickTarget_.Get());
            data.pressed = pressTarget_.Get();
            Send<PointerDownHandler>(press, [&](PointerDownHandler& h) { h.OnPointerDown(data); });
            break;
        }
        case InputEvent::Kind::PointerMove: {
            data.pressed = pressTarget_.Get();
            // Without a drag target dragging_ stays false, so the pointer may wander any distance
            // and still click.
            if (!pointerHeld_ || dragTarget_.IsNone()) {
                break;
            }
            // The move that reaches the threshold sends OnBeginDrag and then OnDrag; later moves
            // send only OnDrag, even back near the press point.
            if (!dragging_ && (e.position - pressPosition_).Magnitude() >= kDragThreshold) {
                dragging_ = true;
                Send<DragHandler>(dragTarget_.Get(), [&](DragHandler& h) { h.OnBeginDrag(data); });
            }
            if (dragging_) {
                Send<DragHandler>(dragTarget_.Get(), [&](DragHandler& h) { h.OnDrag(data); });
            }
            break;
        }
        case InputEvent::Kind::PointerUp: {
            pointerHeld_ = false;
            pointerUp_ = true;
            data.pressed = pressTarget_.Get();
            if (dragging_) {
                Send<DragHandler>(dragTarget_.Get(), [&](DragHandler& h) { h.OnEndDrag(data); });
            }
            Send<PointerUpHandler>(pressTarget_.Get(), [&](PointerUpHandler& h) { h.OnPointerUp(data); });
            // The raycast comes after the drag and up callbacks and so sees their changes. Both
            // ends are resolved to a click handler, so pressing one child and releasing over
            // another still clicks their shared parent; a drag never clicks.
            GameObject* hit = RaycastUi(world, e.position);
            GameObject* click = FindHandlerObject<PointerClickHandler>(hit);
            if (!dragging_ && click != nullptr && click == clickTarget_.Get()) {
                // Set before the handlers run, so they can already read it; the next press resets
                // it.
                lastClicked_ = Ref<GameObject>(click);
                Send<PointerClickHandler>(click, [&](PointerClickHandler& h) { h.OnPointerClick(data); });
            }
            pressTarget_.Reset();
            clickTarget_.Reset();
            dragTarget_.Reset();
            dragging_ = false;
            break;
        }
        default:
            break;
    }
}

GameObject* InputState::PressedObject() const {
    return pressTarget_.Get();
}
GameObject* InputState::LastClickedObject() const {
    return lastClicked_.Get();
}

// These calls forward to whichever world is current at that moment and keep no state of their own.
bool Input::GetKey(KeyCode key) {
    return World::Current().Input().GetKey(key);
}
bool Input::GetKeyDown(KeyCode key) {
    return World::Current().Input().GetKeyDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
    return World::Current().Input().GetKeyUp(key);
}
Vector2 Input::PointerPosition() {
    return World::Current().Input().PointerPosition();
}
bool Input::PointerHeld() {
    return World::Current().Input().PointerHeld();
}
bool Input::MultiTouchEnabled() {
    return World::Current().Input().MultiTouchEnabled();
}
void Input::SetMultiTouchEnabled(bool enabled) {
    World::Current().Input().SetMultiTouchEnabled(enabled);
}
int Input::TouchCount() {
    return World::Current().Input().TouchCount();
}
// The index must be in 0 to TouchCount() - 1; others, negative ones included, throw
// std::out_of_range. The result is a copy, so it stays valid when the touch list changes.
Touch Input::GetTouch(int index) {
    return World::Current().Input().GetTouch(index);
}

}  // namespace Runtime
