/*
 * Decodes PNG and SVG data into RGBA surfaces and wraps them as sprites. LoadSpriteFile reads the
 * whole file, decodes it and hangs a SpriteImage on the sprite's texture pointer, where ImageOf
 * finds it again. For an SVG the source text stays with the image, which is what lets Rasterize
 * produce copies at other sizes later. RegisterImageLoaders connects this path to a ResourceStore
 * and turns a failure into a log line and a null asset.
 */
#include "engine/sdl/SpriteImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "base/Log.h"

namespace Runtime::Sdl {

using DEZoveDaz::Util::Log;

namespace {

// Consumes its argument: the result is either the same surface or a converted copy with the
// original freed, so callers keep only what is returned. Null passes through, and a failed
// conversion also gives null.
SDL_Surface* ToRgba(SDL_Surface* s) {
    if (s == nullptr || s->format->format == SDL_PIXELFORMAT_RGBA32) {
        return s;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    return converted;
}

bool ReadBorder(const std::string& svg, float border[4]) {
    const std::string key = "data-border=\"";
    const std::size_t at = svg.find(key);
    const std::size_t end = at == std::string::npos ? at : svg.find('"', at + key.size());
    if (end == std::string::npos) {
        return false;
    }
    std::istringstream in(svg.substr(at + key.size(), end - at - key.size()));
    float read[4];
    // All four numbers must parse and be non-negative before border is touched, so "4 4 4" or "4
    // -1 4 4" leaves the caller's zeros in place.
    for (float& v : read) {
        if (!(in >> v) || v < 0) {
            return false;
        }
    }
    std::copy(read, read + 4, border);
    return true;
}

}  // namespace

SpriteImage::SpriteImage(SDL_Surface* surface, std::string svgSource)
    : surface_(ToRgba(surface)), svg_(std::move(svgSource)) {}

SpriteImage::~SpriteImage() {
    SDL_FreeSurface(surface_);
}

SDL_Surface* SpriteImage::Rasterize(int width, int height) const {
    if (svg_.empty() || width <= 0 || height <= 0) {
        return nullptr;
    }
    // The stream reads straight from svg_ without copying it. The image loader leaves the stream
    // open, so it is closed here.
    SDL_RWops* rw = SDL_RWFromConstMem(svg_.data(), static_cast<int>(svg_.size()));
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, width, height);
    SDL_RWclose(rw);
    return ToRgba(s);
}

// The cast is unchecked: a sprite's texture must be empty, which gives null, or hold a
// SpriteImage.
std::shared_ptr<SpriteImage> ImageOf(const Sprite& sprite) {
    return std::static_pointer_cast<SpriteImage>(sprite.texture);
}

std::shared_ptr<Sprite> MakeSprite(std::string name, SDL_Surface* surface, float l, float b, float r,
                                   float t) {
    if (surface == nullptr) {
        return nullptr;
    }
    // The empty source makes IsVector false, so these sprites are not rasterised at another size.
    auto image = std::make_shared<SpriteImage>(surface, std::string());
    SDL_Surface* s = image->Surface();
    auto sprite = std::make_shared<Sprite>(
        std::move(name), Vector2{static_cast<float>(s->w), static_cast<float>(s->h)}, l, b, r, t);
    sprite->texture = image;
    return sprite;
}

std::shared_ptr<Sprite> LoadSpriteFile(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error != nullptr) {
            *error = "cannot open the file";
        }
        return nullptr;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string data = bytes.str();
    const bool svg = file.extension() == ".svg";
    SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
    SDL_Surface* surface = svg ? IMG_LoadSVG_RW(rw) : IMG_LoadPNG_RW(rw);
    SDL_RWclose(rw);
    if (surface == nullptr) {
        if (error != nullptr) {
            *error = IMG_GetError();
        }
        return nullptr;
    }
    float border[4] = {0, 0, 0, 0};
    if (svg) {
        ReadBorder(data, border);
    }
    // From here the image owns the surface, so the early return below needs no separate free.
    auto image = std::make_shared<SpriteImage>(surface, svg ? data : std::string());
    if (image->Surface() == nullptr) {
        if (error != nullptr) {
            *error = SDL_GetError();
        }
        return nullptr;
    }
    const std::string name = file.stem().string();
    auto sprite = std::make_shared<Sprite>(
        name, Vector2{static_cast<float>(image->Surface()->w), static_cast<float>(image->Surface()->h)},
        border[0], border[1], border[2], border[3]);
    sprite->texture = image;
    return sprite;
}

void RegisterImageLoaders(ResourceStore& store) {
    store.RegisterLoader(typeid(Sprite), {".png", ".svg"},
                         [](const std::filesystem::path& file) -> std::shared_ptr<Asset> {
                             std::string error;
                             std::shared_ptr<Sprite> sprite = LoadSpriteFile(file, &error);
                             if (!sprite) {
                                 Log::Error("Sprite " + file.string() + " could not be read: " + error);
                             }
                             return sprite;
                         });
}

}  // namespace Runtime::Sdl
