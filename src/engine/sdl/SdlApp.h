#pragma once

#include <memory>
#include <string>

#include "engine/World.h"
#include "engine/sdl/EventPump.h"
#include "engine/sdl/FontLibrary.h"
#include "engine/sdl/SdlVideo.h"
#include "engine/sdl/UiRenderer.h"
#include "engine/sdl/ViewMapping.h"

struct SDL_Window;
struct SDL_Renderer;

namespace Runtime::Sdl {

struct AppOptions {
    std::string title = "Zanpo";
    std::string assetRoot;
    int width = 1280;  // window points (the drawable may have more pixels on a high-DPI screen)
    int height = 720;
    bool fullscreen = false;
    bool softwareRenderer = false;
    // No display: SDL's offscreen driver (unless SDL_VIDEODRIVER says otherwise), the software renderer,
    // a virtual clock of 1/60 s a frame, no pacing and no sound device; only the frame a screenshot writes
    // is drawn.
    bool headless = false;
};

// The program on SDL: its window (resizable, high-DPI, fullscreen on F11 and Alt+Enter, the game's
// screen letterboxed beyond the aspects it is laid out for), an SDL renderer (hardware where present,
// software otherwise), the world with the real clock, the real fonts and images, the event pump (input,
// pause and resume from focus and minimise, quit), text input switched on while a text field has the
// keyboard, and frames paced to the world's target frame rate (60 unless the game sets another).
class SdlApp {
public:
    explicit SdlApp(AppOptions options);
    ~SdlApp();
    SdlApp(const SdlApp&) = delete;
    SdlApp& operator=(const SdlApp&) = delete;

    World& world() { return *world_; }
    // Frames until the game quits or the window is closed, or `frames` frames when it is not negative.
    // The last frame drawn is written to `screenshot` when one is given. 0, or 1 when the screenshot
    // could not be written.
    int Run(int frames, const std::string& screenshot);
    const char* RendererName() const;

private:
    void UpdateMapping();
    void ToggleFullscreen();
    void UpdateTextInput();
    void Render();
    void Pace();

    AppOptions options_;
    std::unique_ptr<SdlVideo> video_;
    SdlGraphicsLibraries libraries_;
    ScopedFontMetrics metrics_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<World> world_;
    std::unique_ptr<UiRenderer> ui_;
    EventPump pump_;
    int hook_ = 0;
    bool fullscreen_ = false;
    bool textInput_ = false;
    std::string pendingShot_;
    bool shotFailed_ = false;
    bool shotTaken_ = false;
    std::uint64_t nextFrameAt_ = 0;
};

}  // namespace Runtime::Sdl
