#pragma once

namespace Runtime::Sdl {

// Keeps SDL's video (with its events), SDL_image and SDL_ttf initialised while any holder lives; the
// last one to go shuts them down. A program that has no display sets SDL_VIDEODRIVER=offscreen (the
// headless program does it for itself). Construction throws std::runtime_error when SDL cannot start.
class SdlVideo {
public:
    SdlVideo();
    ~SdlVideo();
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;
};

// Only SDL_image and SDL_ttf (no video): enough for loading images, fonts and drawing offscreen.
class SdlGraphicsLibraries {
public:
    SdlGraphicsLibraries();
    ~SdlGraphicsLibraries();
    SdlGraphicsLibraries(const SdlGraphicsLibraries&) = delete;
    SdlGraphicsLibraries& operator=(const SdlGraphicsLibraries&) = delete;
};

}  // namespace Runtime::Sdl
