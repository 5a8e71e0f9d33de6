#pragma once

#include <cstdint>
#include <map>

#include "engine/Input.h"
#include "engine/World.h"
#include "engine/sdl/ViewMapping.h"

union SDL_Event;

namespace Runtime::Sdl {

// Turns SDL's events into the world's input events: the left mouse button as pointer 0 (touch 0
// while held), fingers as pointers 1 and up, keys (Esc and the Android back key as the back key),
// committed text and the IME's composition, and the wheel. It also reports what the window loop acts
// on: quit, the fullscreen switch (F11, Alt+Enter), size changes, and focus and minimise for the
// application's pause.
class EventPump {
public:
    struct Actions {
        bool quit = false;
        bool toggleFullscreen = false;
        bool resized = false;
        bool focusChanged = false;
    };

    // Reads every queued SDL event (SDL_PollEvent) into the world.
    Actions Pump(World& world);
    // One event; adds what it asks of the window loop to `actions`.
    void Translate(const SDL_Event& event, World& world, Actions& actions);

    void SetMapping(const ViewMapping& mapping) { mapping_ = mapping; }
    const ViewMapping& Mapping() const { return mapping_; }
    // The window has the focus and is not minimised.
    bool Active() const { return focused_ && !minimized_; }
    // Tells the world's components of a pause (focus lost or minimised) or a resume, once per change.
    void SendPauseIfChanged(World& world);

    static KeyCode MapKey(std::int32_t sdlKey);

private:
    ViewMapping mapping_;
    std::map<std::int64_t, int> fingers_;
    int nextFinger_ = 1;
    bool focused_ = true;
    bool minimized_ = false;
    bool sentActive_ = true;
};

}  // namespace Runtime::Sdl
