#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;

namespace Runtime::Sdl {

// A picture as 8-bit RGBA rows, top row first: a screenshot, or a PNG read back.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    bool Empty() const { return width <= 0 || height <= 0; }
    const std::uint8_t* At(int x, int y) const {
        return &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    }
    std::uint8_t* At(int x, int y) { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }

    // What the renderer's target holds now (call it before presenting).
    static PixelImage Read(SDL_Renderer* renderer);
    static PixelImage FromSurface(SDL_Surface* surface);
    // Empty (with the reason) when the file cannot be read.
    static PixelImage LoadPng(const std::string& path, std::string* error = nullptr);
    // Writes the picture as a PNG file into a folder that exists. False, with the reason, when the image
    // is empty, the folder is missing (it is never made) or any step of the write fails, its close too.
    bool SavePng(const std::string& path, std::string* error = nullptr) const;
};

}  // namespace Runtime::Sdl
