#include "engine/sdl/SdlVideo.h"

#include "engine/sdl/FontLibrary.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <stdexcept>
#include <string>

namespace Runtime::Sdl {
namespace {
int g_libraries = 0;
int g_video = 0;
}  // namespace

SdlGraphicsLibraries::SdlGraphicsLibraries() {
    if (g_libraries++ > 0) {
        return;
    }
    if (TTF_Init() != 0) {
        g_libraries = 0;
        throw std::runtime_error(std::string("SDL_ttf could not start: ") + TTF_GetError());
    }
    // PNG is built into SDL_image; SVG needs no set-up.
    IMG_Init(IMG_INIT_PNG);
}

SdlGraphicsLibraries::~SdlGraphicsLibraries() {
    if (--g_libraries == 0) {
        FontLibrary::Shared().CloseAll();
        IMG_Quit();
        TTF_Quit();
    }
}

SdlVideo::SdlVideo() {
    if (g_video++ > 0) {
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        g_video = 0;
        throw std::runtime_error(std::string("SDL video could not start: ") + SDL_GetError());
    }
}

SdlVideo::~SdlVideo() {
    if (--g_video == 0) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) {
            SDL_Quit();  // what SDL keeps for the whole process (hints, its bus connection) goes too
        }
    }
}

}  // namespace Runtime::Sdl
