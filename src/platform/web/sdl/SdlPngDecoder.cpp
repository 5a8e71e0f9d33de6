/*
 * Turns PNG bytes in memory into a sprite through SDL_image, reporting failure as a null result
 * plus an optional error text.
 */
#include "platform/web/sdl/SdlPngDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/sdl/SpriteImage.h"

namespace Platform::Web::Sdl {

std::shared_ptr<Runtime::Sprite> SdlPngDecoder::Decode(const std::vector<std::uint8_t>& bytes,
                                                       const std::string& name, std::string* error) {
    // SDL_RWFromConstMem takes the size as an int, so larger buffers are refused before the cast.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
        if (error != nullptr) {
            *error = "no bytes to decode";
        }
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (rw == nullptr || IMG_isPNG(rw) == 0) {
        if (rw != nullptr) {
            SDL_RWclose(rw);
        }
        if (error != nullptr) {
            *error = "the bytes are no PNG picture";
        }
        return nullptr;
    }
    SDL_Surface* surface = IMG_LoadPNG_RW(rw);
    // IMG_LoadPNG_RW leaves the stream open, so it is closed here whether or not decoding worked.
    SDL_RWclose(rw);
    if (surface == nullptr) {
        if (error != nullptr) {
            *error = std::string("the PNG picture could not be decoded: ") + IMG_GetError();
        }
        return nullptr;
    }
    return Runtime::Sdl::MakeSprite(name, surface);
}

void InstallPngDecoder() {
    // Static because Install receives a pointer to it.
    static SdlPngDecoder decoder;
    ImageDecoding::Install(&decoder);
}

}  // namespace Platform::Web::Sdl
