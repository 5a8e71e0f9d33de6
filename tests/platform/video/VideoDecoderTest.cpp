/*
 * Feeds MP4 bytes encoded at test time to VideoDecoder and checks the frames, times and errors
 * that come back. The pictures pass through Decode, which calls Next until it answers End or
 * Error, and the collected Pass is then held against the colours the video was made from. Colours
 * are compared with a tolerance, since H.264 does not keep them exactly, while sizes, indexes and
 * times must match. The failing inputs fall into two groups: those Open refuses, and those that
 * open and break while decoding.
 */
#include <gtest/gtest.h>

#include "platform/video/TestVideo.h"
#include "platform/video/VideoDecoder.h"

namespace {

using Platform::Video::DecodedFrame;
using Platform::Video::VideoDecoder;
using VideoTest::Bytes;
using VideoTest::Rgba;

const std::vector<Rgba> kColours = {
    {200, 30, 30, 255}, {30, 200, 30, 255}, {30, 30, 200, 255}, {220, 220, 40, 255}, {40, 40, 40, 255}};

// The rows lie one after another with four bytes a pixel: (31, 17) in a picture 64 wide starts at
// (17 * 64 + 31) * 4 = 4476. Nothing is checked here, so the caller makes sure of the buffer's
// size first.
Rgba At(const DecodedFrame& f, int width, int x, int y) {
    const std::uint8_t* p = &f.rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// Every frame of one pass, or the error that ended it.
struct Pass {
    std::vector<DecodedFrame> frames;
    std::string error;
    bool ended = false;
};

// The guard bounds the loop: a decoder that kept giving frames would leave `ended` false after
// 1000 steps and fail the test instead of hanging it.
Pass Decode(VideoDecoder& d) {
    Pass pass;
    for (int guard = 0; guard < 1000; ++guard) {
        DecodedFrame f;
        const VideoDecoder::Step step = d.Next(f, &pass.error);
        if (step == VideoDecoder::Step::Frame) {
            pass.frames.push_back(std::move(f));
            continue;
        }
        // Both End and Error stop the pass; after an Error `ended` stays false and `error` holds
        // the reason Next wrote.
        pass.ended = step == VideoDecoder::Step::End;
        break;
    }
    return pass;
}

TEST(VideoDecoderTest, DecodesH264InShowingOrderWithTimesAndGoesBackToTheStart) {
    for (const bool indexFirst : {false, true}) {
        SCOPED_TRACE(indexFirst ? "index first" : "index last");
        VideoTest::Mp4Options options;
        options.indexFirst = indexFirst;
        const Bytes file = VideoTest::ColourMp4(64, 36, 4, kColours, options);
        std::string error;
        const auto d = VideoDecoder::Open(file, &error);
        ASSERT_NE(d, nullptr) << error;
        EXPECT_EQ(d->width(), 64);
        EXPECT_EQ(d->height(), 36);
        // The second round runs after a Rewind and must give the same frames again, with index and
        // time starting at zero.
        for (int round = 0; round < 2; ++round) {
            const Pass pass = Decode(*d);
            EXPECT_TRUE(pass.ended) << pass.error;
            ASSERT_EQ(pass.frames.size(), kColours.size());
            for (std::size_t i = 0; i < kColours.size(); ++i) {
                const DecodedFrame& f = pass.frames[i];
                EXPECT_EQ(f.index, static_cast<int>(i));
                // At 4 pictures a second a frame lasts 0.25 s, which a double holds exactly, so
                // frame 3 is due at precisely 0.75.
                EXPECT_DOUBLE_EQ(f.time, 0.25 * static_cast<double>(i));
                EXPECT_DOUBLE_EQ(f.duration, 0.25);
                ASSERT_EQ(f.rgba.size(), 64u * 36u * 4u);
                // First pixel, last pixel and one near the middle. H.264 codes blocks of 16 x 16,
                // so 36 rows are stored as 48: a wrong crop or row length would show at the far
                // corner.
                for (const auto& [x, y] : {std::pair{0, 0}, std::pair{63, 35}, std::pair{31, 17}}) {
                    const Rgba p = At(f, 64, x, y);
                    EXPECT_LE(VideoTest::Distance(p, kColours[i]), 6)
                        << "frame " << i << " at " << x << "," << y << ": " << int(p.r) << "," << int(p.g)
                        << "," << int(p.b) << "," << int(p.a);
                }
            }
            // Decode has already met the End once; asking again must give End again until Rewind
            // is called.
            DecodedFrame after;
            EXPECT_EQ(d->Next(after, &error), VideoDecoder::Step::End);
            ASSERT_TRUE(d->Rewind(&error)) << error;
        }
    }
}

TEST(VideoDecoderTest, RefusesWhatIsNoH264Mp4AndSaysWhy) {
    const Bytes good = VideoTest::ColourMp4(32, 32, 4, kColours);
    VideoTest::Mp4Options mpeg4;
    mpeg4.codec = "mpeg4";
    VideoTest::Mp4Options sound;
    sound.soundOnly = true;
    Bytes noise(4096);
    // A formula instead of random numbers, so each run tests the same bytes; noise[1], for
    // instance, is the low byte of 7919 >> 3 = 989, which is 221.
    for (std::size_t i = 0; i < noise.size(); ++i) {
        noise[i] = static_cast<std::uint8_t>((i * 7919u) >> 3);
    }
    // Each row breaks one thing. The half file loses its index because the default layout puts
    // that at the end, and 4098 is the first even width above the limit of 4096.
    const struct {
        std::string name;
        Bytes bytes;
        std::string error;
    } cases[] = {
        {"nothing", {}, "the file is empty"},
        {"noise", noise, "not an MP4 video"},
        {"a PNG", WebTest::MakePng(8, 8, {}), "not an MP4 video"},
        {"cut before its index", Bytes(good.begin(), good.begin() + static_cast<long>(good.size() / 2)),
         "not an MP4 video"},
        {"another codec", VideoTest::ColourMp4(32, 32, 4, kColours, mpeg4), "video is mpeg4, not H.264"},
        {"only sound", VideoTest::ColourMp4(32, 32, 4, {}, sound), "holds no video"},
        {"too wide", VideoTest::ColourMp4(4098, 16, 4, {kColours[0]}), "4098 x 16 pixels (at most 4096"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(VideoDecoder::Open(c.bytes, &error), nullptr) << c.name;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
    }
}

TEST(VideoDecoderTest, ADamagedOrCutVideoEndsInAnErrorAfterTheFramesBeforeIt) {
    // With the index in front, losing or spoiling the last third leaves it whole, so Open succeeds
    // and the failure comes during decoding.
    VideoTest::Mp4Options indexFirst;
    indexFirst.indexFirst = true;
    std::vector<std::vector<Rgba>> frames;
    for (int i = 0; i < 12; ++i) {
        std::vector<Rgba> pixels(64 * 64);
        for (std::size_t p = 0; p < pixels.size(); ++p) {
            // A steep pattern that shifts with each frame, so the pictures need far more bytes
            // than flat colours would. Pixel 10 of frame 1 gets (310 + 97) & 0xFF = 151.
            const auto v = static_cast<std::uint8_t>((p * 31 + static_cast<std::size_t>(i) * 97) & 0xFF);
            pixels[p] = {v, static_cast<std::uint8_t>(255 - v), static_cast<std::uint8_t>(v / 2), 255};
        }
        frames.push_back(std::move(pixels));
    }
    const Bytes good = VideoTest::EncodeMp4(64, 64, 10, frames, indexFirst);
    ASSERT_FALSE(good.empty());
    Bytes cut(good.begin(), good.end() - static_cast<long>(good.size() / 3));
    Bytes scrambled = good;
    for (std::size_t i = good.size() * 2 / 3; i < good.size(); ++i) {
        // The length stays the same, unlike the cut file, so the damage has to be noticed in the
        // picture data itself.
        scrambled[i] = static_cast<std::uint8_t>(scrambled[i] ^ (0x5A + i));
    }
    for (const auto& [name, bytes] : {std::pair{"cut", cut}, std::pair{"scrambled", scrambled}}) {
        std::string error;
        const auto d = VideoDecoder::Open(bytes, &error);
        ASSERT_NE(d, nullptr) << name << ": " << error;
        const Pass pass = Decode(*d);
        EXPECT_FALSE(pass.ended) << name;
        EXPECT_LT(pass.frames.size(), 12u) << name;
        EXPECT_FALSE(pass.error.empty()) << name;
        std::string again;
        DecodedFrame f;
        // An error is final: Next repeats the same text and Rewind refuses, so the frames before
        // the damage cannot be replayed.
        EXPECT_EQ(d->Next(f, &again), VideoDecoder::Step::Error) << name;
        EXPECT_EQ(again, pass.error) << name;
        EXPECT_FALSE(d->Rewind(&again)) << name;
    }
}

}  // namespace
