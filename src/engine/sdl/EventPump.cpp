/*
 * Drains SDL's queue and turns each event into input queued on the world, flags for the window
 * loop, or both. Focus and minimise events only change stored flags; SendPauseIfChanged later
 * compares these with what the world was last told, so it belongs after Pump. Pointer positions go
 * through the mapping last given to SetMapping, which therefore has to follow the window's size.
 * The finger table lives across calls, since one touch spans many events.
 */
#include "engine/sdl/EventPump.h"

#include <SDL.h>

namespace Runtime::Sdl {

KeyCode EventPump::MapKey(std::int32_t key) {
    // SDL's letter and digit key codes are consecutive, so an offset is enough: SDLK_c is SDLK_a +
    // 2 and gives KeyCode::A + 2. This needs A to Z and Alpha0 to Alpha9 to stay consecutive in
    // KeyCode as well.
    if (key >= SDLK_a && key <= SDLK_z) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    }
    if (key >= SDLK_0 && key <= SDLK_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    }
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_F11:
            return KeyCode::F11;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        // Translate queues nothing for None, so a key needs a case here before the game can see
        // it.
        default:
            return KeyCode::None;
    }
}

void EventPump::SendPauseIfChanged(World& world) {
    // Only the state at the time of the call counts: focus lost and regained within one Pump sends
    // nothing. sentActive_ starts true, so an application that starts active gets no resume
    // message.
    if (Active() != sentActive_) {
        sentActive_ = Active();
        world.SendApplicationPause(!sentActive_);
    }
}

EventPump::Actions EventPump::Pump(World& world) {
    Actions actions;
    SDL_Event e;
    // The loop runs until the queue is empty, and the flags add up: two size changes in one frame
    // still give a single resized.
    while (SDL_PollEvent(&e) != 0) {
        Translate(e, world, actions);
    }
    return actions;
}

void EventPump::Translate(const SDL_Event& e, World& world, Actions& actions) {
    InputState& in = world.Input();
    switch (e.type) {
        case SDL_QUIT:
            actions.quit = true;
            break;
        // Going to the background counts as minimised, so Active turns false even if no focus
        // event arrives.
        case SDL_APP_WILLENTERBACKGROUND:
            minimized_ = true;
            actions.focusChanged = true;
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            minimized_ = false;
            actions.focusChanged = true;
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    focused_ = false;
                    actions.focusChanged = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    focused_ = true;
                    actions.focusChanged = true;
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    minimized_ = true;
                    actions.focusChanged = true;
                    break;
                // Both mean that the window is visible again, perhaps at another size, so the
                // mapping has to be worked out anew too.
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    minimized_ = false;
                    actions.focusChanged = true;
                    actions.resized = true;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    actions.resized = true;
                    break;
                default:
                    break;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = e.type == SDL_KEYDOWN;
            const SDL_Keycode key = e.key.keysym.sym;
            const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
            // Repeats are left out, or holding F11 would switch back and forth for as long as the
            // key is down.
            if (down && e.key.repeat == 0 &&
                (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER)))) {
                actions.toggleFullscreen = true;
            }
            // This drops the release and the repeats as well as the first press. F11 does not stop
            // here: it switches the screen and still reaches the game as a key.
            if (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER)) {
                break;  // the fullscreen switch is not a Return for the game
            }
            const KeyCode code = MapKey(key);
            if (code != KeyCode::None) {
                in.Queue(InputEvent(down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp, code));
            }
            break;
        }
        case SDL_TEXTINPUT:
            in.Queue(InputEvent::Text(InputEvent::Kind::TextInput, e.text.text));
            break;
        case SDL_TEXTEDITING:
            in.Queue(InputEvent::Text(InputEvent::Kind::TextEditing, e.edit.text, e.edit.start));
            break;
        case SDL_TEXTEDITING_EXT:
            // Compositions too long for the fixed array in SDL_TEXTEDITING arrive as this event,
            // with the text in memory that SDL allocated and the receiver must free. The free has
            // to stay after Queue, which is given the text.
            in.Queue(InputEvent::Text(InputEvent::Kind::TextEditing,
                                      e.editExt.text != nullptr ? e.editExt.text : "", e.editExt.start));
            SDL_free(e.editExt.text);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL can also report touches as a mouse with the id SDL_TOUCH_MOUSEID. Those are
            // skipped here, in motion and in the wheel, or one touch would arrive both as pointer
            // 0 and as a finger.
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                const Vector2 p =
                    mapping_.FromWindowPoint(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                in.Queue(InputEvent(e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::PointerDown
                                                                  : InputEvent::Kind::PointerUp,
                                    KeyCode::None, p, 0));
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) {
                const Vector2 p =
                    mapping_.FromWindowPoint(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
                in.Queue(InputEvent(InputEvent::Kind::PointerMove, KeyCode::None, p, 0));
            }
            break;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) {
                break;
            }
            // The scroll is placed at the pointer position that the world's input holds, not at
            // one taken from the wheel event.
            InputEvent s(InputEvent::Kind::Scroll, KeyCode::None, in.PointerPosition(), 0);
            // With the direction flipped, SDL reports the amounts with the opposite sign; a
            // preciseY of 1 becomes -1, so the game sees one convention on every system.
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            s.delta = {e.wheel.preciseX * flip, e.wheel.preciseY * flip};
            in.Queue(s);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const std::int64_t key = static_cast<std::int64_t>(e.tfinger.fingerId);
            // SDL's finger ids are arbitrary 64-bit numbers; the table gives each touch a small
            // pointer number that it keeps until it is lifted.
            auto it = fingers_.find(key);
            if (it == fingers_.end()) {
                // A move or a lift without a known press is dropped, so the game never gets a
                // finger's PointerUp without its PointerDown.
                if (e.type != SDL_FINGERDOWN) {
                    break;
                }
                // Numbers are not reused while a finger is still down: with 1 and 2 down, lifting
                // 1 and pressing again gives 3. Pointer 0 stays with the mouse.
                it = fingers_.emplace(key, nextFinger_++).first;
            }
            // Finger positions are 0..1 of the window; as drawable pixels: the mapping's full area.
            const float dw = static_cast<float>(mapping_.width + 2 * mapping_.x);
            const float dh = static_cast<float>(mapping_.height + 2 * mapping_.y);
            // The doubled offsets assume equal bars on opposite sides. With a width of 1600 and an
            // x of 160, dw is 1920, and a touch at 0.5 lands on pixel 960, the middle of the
            // window.
            const Vector2 p = mapping_.FromPixel(e.tfinger.x * dw, e.tfinger.y * dh);
            const InputEvent::Kind kind = e.type == SDL_FINGERDOWN ? InputEvent::Kind::PointerDown
                                          : e.type == SDL_FINGERUP ? InputEvent::Kind::PointerUp
                                                                   : InputEvent::Kind::PointerMove;
            in.Queue(InputEvent(kind, KeyCode::None, p, it->second));
            // The entry goes only after the event is queued, because the event takes its pointer
            // number from it. Once the last finger is lifted, numbering starts at 1 again.
            if (e.type == SDL_FINGERUP) {
                fingers_.erase(it);
                if (fingers_.empty()) {
                    nextFinger_ = 1;
                }
            }
            break;
        }
        default:
            break;
    }
}

}  // namespace Runtime::Sdl
