#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Platform::Video {

// Our own video file: PNG pictures shown one after another at a fixed rate, no sound.
//     bytes 0-7    "ZPVIDEO1"
//     bytes 8-23   width, height, milliseconds per frame, frame count (unsigned 32-bit, little end first)
//     then per frame: its length in bytes (unsigned 32-bit, little end first) and a PNG of width x height
// Sizes run from 1 to 4096 pixels, a frame lasts 1 to 60000 ms, a video holds 1 to 100000 frames, and
// nothing follows the last frame.
struct FrameVideo {
    static constexpr char kMagic[9] = "ZPVIDEO1";
    static constexpr int kMaxSide = 4096;
    static constexpr std::uint32_t kMaxFrameMilliseconds = 60000;
    static constexpr std::uint32_t kMaxFrames = 100000;

    struct Frame {
        std::size_t offset = 0;
        std::size_t length = 0;
    };

    int width = 0;
    int height = 0;
    std::uint32_t frameMilliseconds = 0;
    std::vector<Frame> frames;  // where each frame's PNG lies in the file's bytes

    // The layout of a frame video, or of a PNG picture as a still of one frame; nothing with the reason
    // for anything else (an MP4 among others).
    static std::optional<FrameVideo> Parse(const std::vector<std::uint8_t>& bytes, std::string* error);
    // The bytes of a frame video made of these PNG frames.
    static std::vector<std::uint8_t> Write(int width, int height, std::uint32_t frameMilliseconds,
                                           const std::vector<std::vector<std::uint8_t>>& pngFrames);
};

}  // namespace Platform::Video
