/*
 * Keeps a surface, a software renderer on it and a UiRenderer on that, all rebuilt together when
 * the world's screen size changes. Each Draw checks the size first, so a reference from Renderer()
 * or a pointer from SdlRenderer() is good only until a draw after such a change.
 */
#include "engine/sdl/OffscreenView.h"

#include <SDL.h>

#include <cmath>
#include <stdexcept>

#include "engine/Resources.h"
#include "engine/sdl/SpriteImage.h"

namespace Runtime::Sdl {

OffscreenView::OffscreenView(World& world) : world_(world) {
    RegisterImageLoaders(world_.Resources());
    EnsureSize();
}

OffscreenView::~OffscreenView() {
    // The hook holds this view's pointer, so it must go before anything that Draw uses.
    DrawEachFrame(false);
    ui_.reset();
    if (renderer_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
    }
    if (surface_ != nullptr) {
        SDL_FreeSurface(surface_);
    }
}

void OffscreenView::EnsureSize() {
    const Vector2 screen = world_.ScreenSize();
    // A size of 1279.6 rounds to 1280, and at least one pixel is kept because a renderer needs a
    // surface with an area.
    const int w = std::max(1, static_cast<int>(std::lround(screen.x)));
    const int h = std::max(1, static_cast<int>(std::lround(screen.y)));
    if (surface_ != nullptr && surface_->w == w && surface_->h == h) {
        return;
    }
    // Taken down in reverse order of use: the UiRenderer uses the renderer, which draws into the
    // surface's pixels.
    ui_.reset();
    if (renderer_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
    }
    if (surface_ != nullptr) {
        SDL_FreeSurface(surface_);
    }
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_ == nullptr) {
        throw std::runtime_error(std::string("offscreen picture: ") + SDL_GetError());
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (renderer_ == nullptr) {
        throw std::runtime_error(std::string("software renderer: ") + SDL_GetError());
    }
    ui_ = std::make_unique<UiRenderer>(renderer_);
}

void OffscreenView::DrawEachFrame(bool on) {
    // A hook_ of 0 means none is set, so repeated calls neither add a second hook nor remove one
    // twice.
    if (on && hook_ == 0) {
        hook_ = world_.AddFrameHook(FramePhase::Render, [this] { Draw(); });
    } else if (!on && hook_ != 0) {
        world_.RemoveFrameHook(hook_);
        hook_ = 0;
    }
}

void OffscreenView::Draw() {
    EnsureSize();
    const SDL_Rect viewport{0, 0, surface_->w, surface_->h};
    ui_->Draw(world_, viewport);
}

PixelImage OffscreenView::Capture() {
    Draw();
    return PixelImage::Read(renderer_);
}

bool OffscreenView::SavePng(const std::string& path) {
    return Capture().SavePng(path);
}

}  // namespace Runtime::Sdl
