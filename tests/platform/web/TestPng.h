#pragma once

#include <cstdint>
#include <vector>

namespace WebTest {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

// A PNG (8-bit RGBA, stored without compression) of one colour, or of the colour of each pixel
// given by `pixel(x, y)`.
std::vector<std::uint8_t> MakePng(int width, int height, Rgba colour);
template <class PixelFn>
std::vector<std::uint8_t> MakePngOf(int width, int height, PixelFn pixel);
std::vector<std::uint8_t> EncodePng(int width, int height, const std::vector<Rgba>& pixels);

// Only the signature and a header claiming this size: a "picture" that no decoder should be given.
std::vector<std::uint8_t> PngHeaderOnly(std::uint32_t width, std::uint32_t height);

template <class PixelFn>
std::vector<std::uint8_t> MakePngOf(int width, int height, PixelFn pixel) {
    std::vector<Rgba> pixels;
    pixels.reserve(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            pixels.push_back(pixel(x, y));
        }
    }
    return EncodePng(width, height, pixels);
}

}  // namespace WebTest
