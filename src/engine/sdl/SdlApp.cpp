/*
 * Owns the window, the renderer and the world, and runs the frame loop: events first, then window
 * changes and pause messages, then the world's frame, text input and the wait for the next frame.
 * Drawing happens inside World::RunFrame through a render hook set in the constructor. A
 * screenshot is asked for by setting pendingShot_, which the next Render writes and clears;
 * shotTaken_ and shotFailed_ carry the outcome back to Run.
 */
#include "engine/sdl/SdlApp.h"

#include <SDL.h>

#include <cstdlib>
#include <stdexcept>

#include "base/Log.h"
#include "engine/Clock.h"
#include "engine/Resources.h"
#include "engine/sdl/PixelImage.h"
#include "engine/sdl/SpriteImage.h"
#include "engine/ui/UiSystem.h"

namespace Runtime::Sdl {

using DEZoveDaz::Util::Log;

namespace {

std::unique_ptr<SdlVideo> StartVideo(const AppOptions& options) {
    if (options.headless) {
        // A driver named in the environment takes precedence over the offscreen one.
        if (std::getenv("SDL_VIDEODRIVER") == nullptr) {
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        }
        // The software renderer draws into the driver's own framebuffer, not into a GPU texture.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // fingers come as fingers, the mouse as the mouse
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
    // Long compositions then arrive whole as SDL_TEXTEDITING_EXT, which EventPump::Translate
    // handles and frees.
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // The hints come before this because SDL reads several of them, the video driver above all,
    // when video starts.
    return std::make_unique<SdlVideo>();
}

}  // namespace

// StartVideo gets options_, not options, which has been moved from by then.
SdlApp::SdlApp(AppOptions options) : options_(std::move(options)), video_(StartVideo(options_)) {
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options_.headless) {
        flags |= SDL_WINDOW_HIDDEN;
    }
    if (options_.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        fullscreen_ = true;
    }
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options_.width, options_.height, flags);
    if (window_ == nullptr) {
        throw std::runtime_error(std::string("the window could not be opened: ") + SDL_GetError());
    }
    SDL_SetWindowMinimumSize(window_, 480, 270);
    if (!options_.softwareRenderer && !options_.headless) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    }
    // Reached for software and headless runs, and also when no accelerated renderer could be made.
    if (renderer_ == nullptr) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer_ == nullptr) {
        SDL_DestroyWindow(window_);
        throw std::runtime_error(std::string("no renderer: ") + SDL_GetError());
    }
    SDL_StopTextInput();  // only while a text field has the keyboard

    WorldSettings settings;
    // Headless time moves by a fixed 1/60 second step and does not depend on the machine's speed;
    // Pace does not wait there either.
    if (options_.headless) {
        settings.clock = std::make_unique<VirtualClock>(1.0 / 60.0);
    } else {
        settings.clock = std::make_unique<SteadyFrameClock>();
    }
    settings.assetRoot = options_.assetRoot;
    world_ = std::make_unique<World>(std::move(settings));
    RegisterImageLoaders(world_->Resources());
    ui_ = std::make_unique<UiRenderer>(renderer_);
    // Needs world_, whose screen size it sets, and has to come before the first frame so that
    // Render has a viewport.
    UpdateMapping();
    hook_ = world_->AddFrameHook(FramePhase::Render, [this] { Render(); });
    Log::Info(std::string("Window ") + std::to_string(pump_.Mapping().width) + "x" +
              std::to_string(pump_.Mapping().height) + " on " + SDL_GetCurrentVideoDriver() + ", renderer " +
              RendererName());
}

SdlApp::~SdlApp() {
    if (world_) {
        // Render uses ui_ and renderer_, so the hook goes before either is destroyed.
        world_->RemoveFrameHook(hook_);
    }
    world_.reset();  // the scene's objects go before the renderer that drew them
    ui_.reset();
    if (renderer_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
}

const char* SdlApp::RendererName() const {
    static SDL_RendererInfo info;
    return renderer_ != nullptr && SDL_GetRendererInfo(renderer_, &info) == 0 ? info.name : "none";
}

void SdlApp::UpdateMapping() {
    int dw = 0, dh = 0, ww = 0, wh = 0;
    // On a high-DPI display the two sizes differ, for example 2560 pixels drawn for a window 1280
    // wide; the mapping needs both to turn window points into pixels.
    SDL_GetRendererOutputSize(renderer_, &dw, &dh);
    SDL_GetWindowSize(window_, &ww, &wh);
    pump_.SetMapping(ViewMapping::For(dw, dh, ww));
    const Vector2 screen = pump_.Mapping().ScreenSize();
    // The world is told only of a real change, as this also runs after resize events that leave
    // the size the same.
    if (screen != world_->ScreenSize()) {
        world_->SetScreenSize(screen);
    }
}

void SdlApp::ToggleFullscreen() {
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // The new size is taken at once, without waiting for the resize event.
    UpdateMapping();
}

void SdlApp::UpdateTextInput() {
    UiSystem* ui = world_->FindExtension<UiSystem>();
    const bool wanted = ui != nullptr && ui->WantsTextInput();
    if (wanted) {
        const Rect r = pump_.Mapping().ToWindowRect(ui->TextInputRect());
        SDL_Rect rect{static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width),
                      static_cast<int>(r.height)};
        // The rectangle is sent again each frame while text is wanted, so the IME's window follows
        // a field that moves; starting and stopping happen only on a change.
        SDL_SetTextInputRect(&rect);
        if (!textInput_) {
            SDL_StartTextInput();
        }
    } else if (textInput_) {
        SDL_StopTextInput();
    }
    textInput_ = wanted;
}

void SdlApp::Render() {
    // Without a display nobody sees a frame: only the one a screenshot writes is drawn.
    if (options_.headless && pendingShot_.empty()) {
        return;
    }
    const ViewMapping& m = pump_.Mapping();
    ui_->Draw(*world_, SDL_Rect{m.x, m.y, m.width, m.height});
    if (!pendingShot_.empty()) {
        std::string error;
        // Set even if the write then fails, so Run does not draw a second time; the failure shows
        // in its result instead.
        shotTaken_ = true;
        // Read before presenting, since the back buffer's content is undefined afterwards.
        if (!PixelImage::Read(renderer_).SavePng(pendingShot_, &error)) {
            Log::Error("The screenshot " + pendingShot_ + " could not be written: " + error);
            shotFailed_ = true;
        }
        pendingShot_.clear();
    }
    SDL_RenderPresent(renderer_);
}

void SdlApp::Pace() {
    if (options_.headless) {
        return;
    }
    const int fps = world_->TargetFrameRate() > 0 ? world_->TargetFrameRate() : 60;
    const std::uint64_t freq = SDL_GetPerformanceFrequency();
    // In counter ticks: at 60 frames and a counter of 10,000,000 per second a period is 166,666.
    const std::uint64_t period = freq / static_cast<std::uint64_t>(fps);
    std::uint64_t now = SDL_GetPerformanceCounter();
    if (nextFrameAt_ == 0 || now > nextFrameAt_ + period) {
        nextFrameAt_ = now;  // late by more than a frame: start counting again
    }
    // The next time is counted from the last planned one, not from now, so a frame slightly late
    // is made up for and the rate does not drift.
    nextFrameAt_ += period;
    while ((now = SDL_GetPerformanceCounter()) < nextFrameAt_) {
        const std::uint64_t left = nextFrameAt_ - now;
        const auto ms = static_cast<Uint32>(left * 1000 / freq);
        if (ms > 1) {
            // A delay can overrun, so it stops about a millisecond short and the loop spins
            // through the rest: with 7.9 ms left, ms is 7 and the delay 6.
            SDL_Delay(ms - 1);
        }
    }
}

int SdlApp::Run(int frames, const std::string& screenshot) {
    // A negative count runs until something quits; 0 runs no frame, but a screenshot is still
    // drawn below.
    for (int frame = 0; frames < 0 || frame < frames; ++frame) {
        const EventPump::Actions actions = pump_.Pump(*world_);
        if (actions.toggleFullscreen) {
            ToggleFullscreen();
        }
        if (actions.resized) {
            UpdateMapping();
        }
        // After the pump, so that the components hear of a pause or resume before this frame runs.
        pump_.SendPauseIfChanged(*world_);
        if (actions.quit) {
            break;
        }
        // With 10 frames the shot is set up at frame 9, before RunFrame, because the render hook
        // inside it does the writing.
        if (!screenshot.empty() && frames >= 0 && frame == frames - 1) {
            pendingShot_ = screenshot;
        }
        world_->RunFrame();
        UpdateTextInput();
        if (world_->QuitRequested()) {
            break;
        }
        Pace();
    }
    world_->SendApplicationQuit();
    // An endless run always gets its screenshot here, after the quit message.
    if (!screenshot.empty() && !shotTaken_) {
        pendingShot_ = screenshot;  // the run ended before its last frame: draw what there is once more
        Render();
    }
    // Meant as an exit code: 1 only when a screenshot could not be written.
    return shotFailed_ ? 1 : 0;
}

}  // namespace Runtime::Sdl
