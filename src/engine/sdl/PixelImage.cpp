/*
 * Moves pictures between SDL and a plain RGBA byte list: read from a renderer, copied from a
 * surface, loaded from a file or saved as PNG. Loading goes through FromSurface, and saving
 * encodes to memory through ByteSink before the file is opened. The reading functions report
 * failure as an empty image, so callers check Empty().
 */
#include "engine/sdl/PixelImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

namespace Runtime::Sdl {

PixelImage PixelImage::Read(SDL_Renderer* renderer) {
    PixelImage image;
    int w = 0, h = 0;
    if (renderer == nullptr || SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
        return image;
    }
    image.width = w;
    image.height = h;
    // The cast comes first so that the product is computed in size_t and not in int.
    image.rgba.resize(static_cast<std::size_t>(w) * h * 4);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), w * 4) != 0) {
        // A fresh image is returned because this one already has its size set, and Empty() looks
        // only at width and height.
        return {};
    }
    return image;
}

PixelImage PixelImage::FromSurface(SDL_Surface* surface) {
    PixelImage image;
    if (surface == nullptr) {
        return image;
    }
    // RGBA32 means the bytes R, G, B, A in memory on either byte order. The conversion makes a
    // copy, which is freed below; the surface passed in stays the caller's.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (rgba == nullptr) {
        return image;
    }
    image.width = rgba->w;
    image.height = rgba->h;
    image.rgba.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    // Copied row by row, because a surface's rows are pitch bytes apart, which need not be width *
    // 4.
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(image.At(0, y), static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

PixelImage PixelImage::LoadPng(const std::string& path, std::string* error) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (s == nullptr) {
        if (error != nullptr) {
            *error = IMG_GetError();
        }
        return {};
    }
    PixelImage image = FromSurface(s);
    SDL_FreeSurface(s);
    return image;
}

namespace {

// An SDL stream that appends what is written to a byte list, so that a picture is encoded whole before
// any of it reaches a file.
SDL_RWops* ByteSink(std::vector<std::uint8_t>& bytes) {
    SDL_RWops* rw = SDL_AllocRW();
    if (rw == nullptr) {
        return nullptr;
    }
    rw->type = SDL_RWOPS_UNKNOWN;
    // The stream only points at the list, so the list must outlive it.
    rw->hidden.unknown.data1 = &bytes;
    rw->size = [](SDL_RWops* c) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::vector<std::uint8_t>*>(c->hidden.unknown.data1)->size());
    };
    rw->seek = [](SDL_RWops* c, Sint64 offset, int whence) -> Sint64 {
        // Asking for the position (offset 0 from the current place or the end) gives the size, as
        // writing is always at the end. Any real move fails, since bytes already written cannot be
        // revisited.
        if (offset != 0 || whence == RW_SEEK_SET) {
            return SDL_SetError("a byte sink only appends");
        }
        return static_cast<Sint64>(static_cast<std::vector<std::uint8_t>*>(c->hidden.unknown.data1)->size());
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* c, const void* data, size_t size, size_t count) -> size_t {
        auto& out = *static_cast<std::vector<std::uint8_t>*>(c->hidden.unknown.data1);
        const auto* p = static_cast<const std::uint8_t*>(data);
        // The result counts objects, not bytes: 4 objects of 8 bytes append 32 bytes and return 4.
        out.insert(out.end(), p, p + size * count);
        return count;
    };
    rw->close = [](SDL_RWops* c) -> int {
        // Frees the stream alone; the bytes stay with the caller.
        SDL_FreeRW(c);
        return 0;
    };
    return rw;
}

}  // namespace

bool PixelImage::SavePng(const std::string& path, std::string* error) const {
    auto fail = [error](std::string why) {
        if (error != nullptr) {
            *error = std::move(why);
        }
        return false;
    };
    if (Empty()) {
        return fail("the image is empty");
    }
    // The file goes into a folder that is there: a missing one is an error, never made.
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // A bare name such as "panel.png" has no parent and goes to the working directory. Passing ec
    // makes a failed lookup count as a missing folder instead of throwing.
    if (!parent.empty() && !std::filesystem::is_directory(parent, ec)) {
        return fail("the folder " + parent.string() + " does not exist");
    }
    // The surface borrows the pixels of rgba without copying them, so it must be freed before this
    // image changes. The const_cast is only for SDL's signature; encoding just reads.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), width, height,
                                                        32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (s == nullptr) {
        return fail(SDL_GetError());
    }
    std::vector<std::uint8_t> png;
    SDL_RWops* sink = ByteSink(png);
    // The 1 makes SDL_image close the sink, so it is not closed again here. An encoding failure
    // returns before fopen, which leaves a file already at the path as it was.
    const bool encoded = sink != nullptr && IMG_SavePNG_RW(s, sink, 1) == 0;
    SDL_FreeSurface(s);
    if (!encoded) {
        return fail(IMG_GetError());
    }
    // Every step of the write is checked, the close too: a full disk shows only there.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return fail(path + ": " + std::strerror(errno));
    }
    std::string why;
    // The flush brings out errors that buffering would hide from fwrite.
    if (std::fwrite(png.data(), 1, png.size(), file) != png.size() || std::fflush(file) != 0) {
        why = std::strerror(errno);
    }
    // The file is closed even after a failed write, and the first reason is the one kept.
    if (std::fclose(file) != 0 && why.empty()) {
        why = std::strerror(errno);
    }
    if (!why.empty()) {
        return fail(path + ": " + why);
    }
    return true;
}

}  // namespace Runtime::Sdl
