#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Asset.h"
#include "engine/Resources.h"

struct SDL_Surface;

namespace Runtime::Sdl {

// The pixels behind a Sprite (kept in Sprite::texture): an RGBA surface at the sprite's native size and,
// for an SVG file, its source, so that the renderer can rasterise it again at the size it is drawn
// (a card shown larger stays sharp). The renderer makes its textures from it.
class SpriteImage {
public:
    SpriteImage(SDL_Surface* surface, std::string svgSource);  // takes the surface
    ~SpriteImage();
    SpriteImage(const SpriteImage&) = delete;
    SpriteImage& operator=(const SpriteImage&) = delete;

    SDL_Surface* Surface() const { return surface_; }
    bool IsVector() const { return !svg_.empty(); }
    // A new RGBA surface of the SVG rasterised at width x height (the caller frees it), or nullptr.
    SDL_Surface* Rasterize(int width, int height) const;

private:
    SDL_Surface* surface_;
    std::string svg_;
};

std::shared_ptr<SpriteImage> ImageOf(const Sprite& sprite);

// A sprite from a PNG or SVG file (nullptr with the reason when it cannot be read). An SVG may give its
// nine-slice border on its root element: data-border="left bottom right top" (pixels).
std::shared_ptr<Sprite> LoadSpriteFile(const std::filesystem::path& file, std::string* error);
// A sprite of pixels made in code (takes the surface).
std::shared_ptr<Sprite> MakeSprite(std::string name, SDL_Surface* surface, float borderLeft = 0,
                                   float borderBottom = 0, float borderRight = 0, float borderTop = 0);
// Sprites load from ".png" and ".svg" files by path (Resources::Load<Sprite>("Sprites/Cards/card_00_0")),
// each file once (the store keeps them by path).
void RegisterImageLoaders(ResourceStore& store);

}  // namespace Runtime::Sdl
