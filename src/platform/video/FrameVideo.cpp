/*
 * Finds the pictures in a frame video and builds such a file from finished PNGs. Parse records
 * offsets and lengths and copies no picture, so its result has meaning only beside the same bytes.
 * A plain PNG takes an early way out as a one-frame still; anything else must pass the header
 * checks before the frames are walked. Write lays the fields out in the order Parse reads them.
 */
#include "platform/video/FrameVideo.h"

#include <cstring>

#include "platform/web/ImageDecoder.h"

namespace Platform::Video {

namespace {

// Assembles the number from the lowest byte up, so bytes 00 01 00 00 give 256 on any machine. The
// caller checks that four bytes remain.
std::uint32_t Read32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
           (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

void Write32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
}

bool Fail(std::string* error, std::string reason) {
    if (error != nullptr) {
        *error = std::move(reason);
    }
    return false;
}

}  // namespace

std::optional<FrameVideo> FrameVideo::Parse(const std::vector<std::uint8_t>& bytes, std::string* error) {
    FrameVideo video;
    Web::PictureSize still;
    if (Web::ReadPngSize(bytes, still)) {
        if (still.width > kMaxSide || still.height > kMaxSide) {
            Fail(error, "the picture is larger than " + std::to_string(kMaxSide) + " pixels each way");
            return std::nullopt;
        }
        video.width = still.width;
        video.height = still.height;
        // A still has no rate, so it gets the longest frame time allowed, and the whole file is
        // its single frame.
        video.frameMilliseconds = kMaxFrameMilliseconds;
        video.frames.push_back({0, bytes.size()});
        return video;
    }
    // The size test comes first: 24 bytes cover the magic and the four numbers read below.
    if (bytes.size() < 24 || std::memcmp(bytes.data(), kMagic, 8) != 0) {
        Fail(error,
             "neither a frame video nor a PNG picture (this player has no decoder for MP4 or other "
             "compressed video)");
        return std::nullopt;
    }
    const std::uint32_t w = Read32(bytes, 8);
    const std::uint32_t h = Read32(bytes, 12);
    const std::uint32_t ms = Read32(bytes, 16);
    const std::uint32_t count = Read32(bytes, 20);
    if (w == 0 || h == 0 || w > static_cast<std::uint32_t>(kMaxSide) ||
        h > static_cast<std::uint32_t>(kMaxSide)) {
        Fail(error, "a frame video of " + std::to_string(w) + " x " + std::to_string(h) + " pixels");
        return std::nullopt;
    }
    if (ms == 0 || ms > kMaxFrameMilliseconds) {
        Fail(error, "a frame video whose frames last " + std::to_string(ms) + " ms");
        return std::nullopt;
    }
    // Bounding the count keeps a damaged header from making reserve ask for a huge table.
    if (count == 0 || count > kMaxFrames) {
        Fail(error, "a frame video of " + std::to_string(count) + " frames");
        return std::nullopt;
    }
    video.width = static_cast<int>(w);
    video.height = static_cast<int>(h);
    video.frameMilliseconds = ms;
    video.frames.reserve(count);
    std::size_t at = 24;
    for (std::uint32_t i = 0; i < count; ++i) {
        // The position stays within the buffer, so this subtraction cannot wrap. With 40 bytes and
        // one frame of 12, it goes 24, 28, 40.
        if (bytes.size() - at < 4) {
            Fail(error, "the frame video ends inside frame " + std::to_string(i));
            return std::nullopt;
        }
        const std::uint32_t length = Read32(bytes, at);
        at += 4;
        if (length == 0 || bytes.size() - at < length) {
            Fail(error, "the frame video ends inside frame " + std::to_string(i));
            return std::nullopt;
        }
        video.frames.push_back({at, length});
        at += length;
    }
    if (at != bytes.size()) {
        Fail(error, "bytes follow the last frame of the frame video");
        return std::nullopt;
    }
    return video;
}

// Checks nothing: sizes, a frame time or a frame count outside the ranges give bytes that Parse
// refuses.
std::vector<std::uint8_t> FrameVideo::Write(int width, int height, std::uint32_t frameMilliseconds,
                                            const std::vector<std::vector<std::uint8_t>>& pngFrames) {
    // kMagic has nine chars with its closing zero; eight go into the file.
    std::vector<std::uint8_t> out(kMagic, kMagic + 8);
    Write32(out, static_cast<std::uint32_t>(width));
    Write32(out, static_cast<std::uint32_t>(height));
    Write32(out, frameMilliseconds);
    Write32(out, static_cast<std::uint32_t>(pngFrames.size()));
    for (const auto& frame : pngFrames) {
        Write32(out, static_cast<std::uint32_t>(frame.size()));
        out.insert(out.end(), frame.begin(), frame.end());
    }
    return out;
}

}  // namespace Platform::Video
