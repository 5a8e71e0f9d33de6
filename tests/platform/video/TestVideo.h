#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/web/TestPng.h"

namespace VideoTest {

using Bytes = std::vector<std::uint8_t>;
using WebTest::Rgba;

struct Mp4Options {
    std::string codec = "libx264";  // an encoder of libavcodec: "mpeg4" makes a video that is no H.264
    bool indexFirst = false;        // the index ("moov") before the pictures, as for streaming
    bool soundOnly = false;         // a second of silence (AAC) and no video at all
};

// An MP4 made at test time with FFmpeg's encoders and MP4 writer: one picture per entry of `frames`
// (width x height RGBA pixels, row by row; both sides even), `fps` pictures a second. The same frames
// give the same bytes. Fails the running test (and returns nothing) when FFmpeg cannot make it.
Bytes EncodeMp4(int width, int height, int fps, const std::vector<std::vector<Rgba>>& frames,
                const Mp4Options& options = {});
// A video of one flat colour per frame.
Bytes ColourMp4(int width, int height, int fps, const std::vector<Rgba>& colours,
                const Mp4Options& options = {});

// How far two colours are apart: the largest difference of a channel (H.264 keeps colours only
// nearly).
int Distance(const Rgba& a, const Rgba& b);

}  // namespace VideoTest
