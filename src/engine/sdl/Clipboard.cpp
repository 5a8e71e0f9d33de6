/*
 * Hands text to SDL's clipboard after checking that the video subsystem is running; each failure
 * returns false and fills the reason if one was requested.
 */
#include "engine/sdl/Clipboard.h"

#include <SDL.h>

namespace Runtime::Sdl {

bool SetClipboardText(const std::string& text, std::string* reason) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        if (reason != nullptr) {
            *reason = "no display runs";
        }
        return false;
    }
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        if (reason != nullptr) {
            *reason = SDL_GetError();
        }
        return false;
    }
    return true;
}

}  // namespace Runtime::Sdl
