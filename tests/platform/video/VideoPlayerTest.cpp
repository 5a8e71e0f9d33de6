#include <gtest/gtest.h>

#include <SDL.h>

#include <fstream>

#include "engine/GameObject.h"
#include "engine/harness/Harness.h"
#include "engine/sdl/SpriteImage.h"
#include "platform/video/FrameVideo.h"
#include "platform/video/VideoPlayer.h"
#include "platform/web/TestPng.h"
#include "platform/web/WebTestSupport.h"
#include "platform/web/sdl/SdlPngDecoder.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

using Platform::Video::FrameVideo;
using Platform::Video::VideoPlayer;
using WebTest::Rgba;

const Rgba kColours[] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}};

// Three frames of 4 x 2 pixels, red, green and blue, 250 ms each.
std::vector<std::uint8_t> ThreeFrameVideo() {
    std::vector<std::vector<std::uint8_t>> frames;
    for (const Rgba& c : kColours) {
        frames.push_back(WebTest::MakePng(4, 2, c));
    }
    return FrameVideo::Write(4, 2, 250, frames);
}

TEST(FrameVideoTest, ReadsFrameVideosAndPicturesAndRefusesEverythingElse) {
    const std::vector<std::uint8_t> good = ThreeFrameVideo();
    std::string error;
    const auto video = FrameVideo::Parse(good, &error);
    ASSERT_TRUE(video) << error;
    EXPECT_EQ(video->width, 4);
    EXPECT_EQ(video->height, 2);
    EXPECT_EQ(video->frameMilliseconds, 250u);
    ASSERT_EQ(video->frames.size(), 3u);
    EXPECT_EQ(video->frames[0].offset, 28u);

    const auto still = FrameVideo::Parse(WebTest::MakePng(5, 3, {}), &error);
    ASSERT_TRUE(still) << error;
    EXPECT_EQ(still->frames.size(), 1u);
    EXPECT_EQ(still->width, 5);

    auto patched = [&](std::size_t at, std::uint32_t v) {
        std::vector<std::uint8_t> b = good;
        for (int i = 0; i < 4; ++i) {
            b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
        }
        return b;
    };
    std::vector<std::uint8_t> mp4 = {0, 0, 0, 0x18, 'f', 't', 'y', 'p', 'i', 's', 'o', 'm'};
    mp4.resize(4096);
    std::vector<std::uint8_t> trailing = good;
    trailing.push_back(0);
    const struct {
        std::string name;
        std::vector<std::uint8_t> bytes;
        std::string error;
    } bad[] = {
        {"an MP4", mp4, "no decoder for MP4"},
        {"nothing", {}, "neither a frame video nor a PNG"},
        {"cut in the header", std::vector<std::uint8_t>(good.begin(), good.begin() + 20), "neither"},
        {"cut in a frame", std::vector<std::uint8_t>(good.begin(), good.end() - 1), "ends inside frame 2"},
        {"bytes after the end", trailing, "bytes follow the last frame"},
        {"no width", patched(8, 0), "0 x 2 pixels"},
        {"too tall", patched(12, 5000), "4 x 5000 pixels"},
        {"no frame time", patched(16, 0), "last 0 ms"},
        {"no frames", patched(20, 0), "of 0 frames"},
        {"too many frames", patched(20, 4000000000u), "of 4000000000 frames"},
        {"a frame longer than the file", patched(24, 0xFFFFFFFFu), "ends inside frame 0"},
        {"an empty frame", patched(24, 0), "ends inside frame 0"},
        {"a huge picture", WebTest::PngHeaderOnly(5000, 10), "larger than 4096 pixels"},
    };
    for (const auto& c : bad) {
        error.clear();
        EXPECT_FALSE(FrameVideo::Parse(c.bytes, &error)) << c.name;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
    }
}

class VideoPlayerTest : public ::testing::Test {
protected:
    Platform::Web::Sdl::SdlPngDecoder decoder;
    Platform::Web::ScopedImageDecoder installed{decoder};
    ZanpoTest::TempFolder folder;
    Runtime::Harness h;
    VideoPlayer& player = h.world().CreateObject("VideoPlayer").AddComponent<VideoPlayer>();

    std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        const auto path = folder / name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }
    // The colour of the texture's top-left pixel.
    Rgba Pixel() const {
        const auto image = Runtime::Sdl::ImageOf(*player.texture());
        SDL_Surface* s = image->Surface();
        const auto* p = static_cast<const std::uint8_t*>(s->pixels);
        return {p[0], p[1], p[2], p[3]};
    }
    void ExpectColour(const Rgba& c, const char* when) {
        const Rgba p = Pixel();
        EXPECT_TRUE(p.r == c.r && p.g == c.g && p.b == c.b)
            << when << ": " << int(p.r) << "," << int(p.g) << "," << int(p.b);
    }
    bool WaitPrepared() {
        return WebTest::StepUntilReal(h, [&] { return player.isPrepared() || !player.error().empty(); });
    }
};

TEST_F(VideoPlayerTest, PreparesAFewFramesAfterTheCallThenPlaysPausesAndLoopsOnUnscaledTime) {
    player.SetUrl(Write("crossVideo.mp4", ThreeFrameVideo()));
    int prepared = 0;
    int loops = 0;
    player.prepareCompleted.AddListener([&] { ++prepared; });
    player.loopPointReached.AddListener([&] { ++loops; });
    player.Prepare();
    EXPECT_FALSE(player.isPrepared());
    EXPECT_EQ(player.texture(), nullptr);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    h.Step();
    EXPECT_FALSE(player.isPrepared()) << "prepared in the frame after the call";
    ASSERT_TRUE(WaitPrepared()) << player.error();
    ASSERT_TRUE(player.isPrepared()) << player.error();
    EXPECT_EQ(prepared, 1);
    ASSERT_NE(player.texture(), nullptr);
    const Runtime::Sprite* texture = player.texture().get();
    EXPECT_EQ(texture->Size().x, 4);
    EXPECT_EQ(texture->Size().y, 2);
    EXPECT_EQ(texture->name(), "crossVideo");
    EXPECT_EQ(player.frameCount(), 3);
    ExpectColour(kColours[0], "prepared");

    h.world().Time().SetTimeScale(0.0f);  // a paused game does not stop the video
    player.Play();
    h.StepSeconds(0.25);
    EXPECT_EQ(player.frame(), 1);
    ExpectColour(kColours[1], "0.25 s");
    player.Pause();
    h.StepSeconds(1.0);
    EXPECT_EQ(player.frame(), 1);
    player.Play();
    h.StepSeconds(0.25);
    EXPECT_EQ(player.frame(), 2);
    ExpectColour(kColours[2], "0.5 s");
    EXPECT_EQ(loops, 0);
    h.StepSeconds(0.25);
    EXPECT_EQ(player.frame(), 0);
    EXPECT_EQ(loops, 1);
    EXPECT_TRUE(player.isPlaying());
    EXPECT_EQ(player.texture().get(), texture) << "one texture for the whole video";

    player.isLooping = false;
    h.StepSeconds(1.0);
    EXPECT_EQ(player.frame(), 2);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(loops, 2);
}

TEST_F(VideoPlayerTest, PlayBeforePreparingPreparesAndStartsAndAPictureShowsAsAStill) {
    player.SetUrl("file://" + Write("poster.png", WebTest::MakePng(6, 4, {10, 20, 30, 255})));
    player.Play();
    EXPECT_FALSE(player.isPlaying());
    ASSERT_TRUE(WaitPrepared());
    ASSERT_TRUE(player.isPrepared()) << player.error();
    EXPECT_TRUE(player.isPlaying());
    EXPECT_EQ(player.frameCount(), 1);
    EXPECT_EQ(player.texture()->Size().x, 6);
    h.StepSeconds(3.0);
    ExpectColour({10, 20, 30, 255}, "still");
}

TEST_F(VideoPlayerTest, WhatItCannotPlayNeverPreparesAndSaysWhy) {
    std::vector<std::uint8_t> mp4 = {0, 0, 0, 0x18, 'f', 't', 'y', 'p', 'm', 'p', '4', '2'};
    mp4.resize(1000);
    std::vector<std::vector<std::uint8_t>> wrongSize = {WebTest::MakePng(4, 2, {}),
                                                        WebTest::MakePng(3, 3, {})};
    const struct {
        std::string url;
        std::string error;
    } cases[] = {
        {Write("real.mp4", mp4), "no decoder for MP4"},
        {(folder / "missing.mp4").string(), "cannot open"},
        {folder.Path().string(), "not a regular file"},
        {"http://127.0.0.1:9/video.mp4", "only local files play"},
        {"crossVideo.mp4", "only local files play"},
        {"file:///tmp/../etc/x.mp4", "\"..\" segments"},
        {"", "no address to play"},
        {Write("junk.mp4", FrameVideo::Write(4, 2, 100, {{1, 2, 3}})), "cannot show frame 0"},
    };
    for (const auto& c : cases) {
        ZanpoTest::LogCapture log;
        VideoPlayer& p = h.world().CreateObject("Player").AddComponent<VideoPlayer>();
        std::string reported;
        p.errorReceived.AddListener([&](std::string e) { reported = e; });
        p.SetUrl(c.url);
        p.Play();
        ASSERT_TRUE(WebTest::StepUntilReal(h, [&] { return !p.error().empty(); })) << c.url;
        EXPECT_NE(p.error().find(c.error), std::string::npos) << c.url << ": " << p.error();
        EXPECT_EQ(reported, p.error());
        EXPECT_FALSE(p.isPrepared());
        EXPECT_FALSE(p.isPlaying());
        EXPECT_EQ(p.texture(), nullptr);
        EXPECT_EQ(log.CountLevel(DEZoveDaz::Util::LogLevel::Error), 1) << c.url;
    }

    // A later frame of the wrong size stops the video where it is.
    player.SetUrl(Write("mixed.mp4", FrameVideo::Write(4, 2, 100, wrongSize)));
    player.Play();
    ASSERT_TRUE(WaitPrepared());
    ZanpoTest::LogCapture log;
    h.StepSeconds(0.2);
    EXPECT_NE(player.error().find("frame 1 of"), std::string::npos) << player.error();
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(player.frame(), 0);
}

TEST_F(VideoPlayerTest, ANewAddressDropsWhatWasPreparedAndADestroyedPlayerStopsItsReader) {
    player.SetUrl(Write("a.mp4", ThreeFrameVideo()));
    player.Prepare();
    ASSERT_TRUE(WaitPrepared());
    player.SetUrl(Write("b.png", WebTest::MakePng(2, 2, {})));
    EXPECT_FALSE(player.isPrepared());
    EXPECT_EQ(player.texture(), nullptr);
    player.Prepare();
    Runtime::Destroy(player.gameObject());
    h.Step(2);  // the reader is joined: the sanitizers see no thread touching a freed player
    EXPECT_EQ(h.Find("VideoPlayer"), nullptr);
}

}  // namespace
