#pragma once

#include <memory>
#include <string>

#include "engine/World.h"
#include "engine/sdl/PixelImage.h"
#include "engine/sdl/SdlVideo.h"
#include "engine/sdl/UiRenderer.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace Runtime::Sdl {

// Draws a world with SDL's software renderer into an offscreen picture of the world's screen size: no
// window, no display. Tests and benchmarks use it; the harness takes screenshots with it at any frame:
//     Runtime::Harness h;
//     Runtime::Sdl::OffscreenView view(h.world());     // also loads sprites from PNG and SVG files
//     ... build and step ...
//     EXPECT_TRUE(ZanpoTest::MatchesGoldenImage("tests/x/panel.png", view.Capture()));
class OffscreenView {
public:
    explicit OffscreenView(World& world);
    ~OffscreenView();
    OffscreenView(const OffscreenView&) = delete;
    OffscreenView& operator=(const OffscreenView&) = delete;

    // Draws in every frame's render phase (as a window would); off by default, so tests draw only
    // when they capture.
    void DrawEachFrame(bool on);
    void Draw();
    // Draws the current state and reads it back.
    PixelImage Capture();
    bool SavePng(const std::string& path);

    UiRenderer& Renderer() { return *ui_; }
    SDL_Renderer* SdlRenderer() const { return renderer_; }

private:
    void EnsureSize();

    SdlGraphicsLibraries libraries_;
    World& world_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<UiRenderer> ui_;
    int hook_ = 0;
};

}  // namespace Runtime::Sdl
