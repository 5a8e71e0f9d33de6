/*
 * Plays small MP4 files through a VideoPlayer component inside a Harness world and checks its
 * state, texture, events and log. Loading goes on in real time beside the stepped frames, so a
 * test writes a file, sets its address, and waits with WaitPrepared before it relies on a picture.
 * From then on playback follows the stepped time, which lets the tests name the exact frame that
 * is due. Failures are read from error(), the errorReceived event and the number of logged errors.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <fstream>

#include "engine/GameObject.h"
#include "engine/harness/Harness.h"
#include "engine/sdl/SpriteImage.h"
#include "platform/video/TestVideo.h"
#include "platform/video/VideoPlayer.h"
#include "platform/web/WebTestSupport.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

using Platform::Video::VideoPlayer;
using VideoTest::Bytes;
using WebTest::Rgba;

// Any two of these differ by 190 in a channel, far more than the tolerance of 6, so a wrong frame
// cannot pass for the right one.
const Rgba kColours[] = {{220, 30, 30, 255}, {30, 220, 30, 255}, {30, 30, 220, 255}};

// Three frames of 16 x 8 pixels, red, green and blue, 250 ms each.
Bytes ThreeFrameVideo() {
    return VideoTest::ColourMp4(16, 8, 4, {kColours[0], kColours[1], kColours[2]});
}

// The order of the members matters: `player` refers to a component in the world of `h`, so `h` has
// to be built first. On the way out `h` goes before `folder`, so the files outlast the world that
// reads them.
class VideoPlayerTest : public ::testing::Test {
protected:
    ZanpoTest::TempFolder folder;
    Runtime::Harness h;
    VideoPlayer& player = h.world().CreateObject("VideoPlayer").AddComponent<VideoPlayer>();

    // The stream is a temporary that closes at the end of its statement, so the file is complete
    // on disk before its path is handed out.
    std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        const auto path = folder / name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }
    // The colour of the texture's top-left pixel.
    Rgba Pixel() const {
        // The texture must exist, as it is dereferenced here; tests check for null first where
        // that is in question. The bytes are read as red, green, blue, alpha.
        const auto image = Runtime::Sdl::ImageOf(*player.texture());
        SDL_Surface* s = image->Surface();
        const auto* p = static_cast<const std::uint8_t*>(s->pixels);
        return {p[0], p[1], p[2], p[3]};
    }
    void ExpectColour(const Rgba& c, const char* when) {
        const Rgba p = Pixel();
        EXPECT_LE(VideoTest::Distance(p, c), 6)
            << when << ": " << int(p.r) << "," << int(p.g) << "," << int(p.b);
    }
    // An error ends the wait too, so a broken file fails at once with its reason and not by a
    // time-out. True therefore does not mean prepared; callers check isPrepared() next.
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
    // Gives the loading enough real time to finish, so that the next check shows a deliberate
    // delay of the prepared state and not just a slow read.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    h.Step();
    EXPECT_FALSE(player.isPrepared()) << "prepared in the frame after the call";
    ASSERT_TRUE(WaitPrepared()) << player.error();
    ASSERT_TRUE(player.isPrepared()) << player.error();
    EXPECT_EQ(prepared, 1);
    ASSERT_NE(player.texture(), nullptr);
    // Kept as a plain pointer to compare later: new frames must be drawn into this same texture.
    const Runtime::Sprite* texture = player.texture().get();
    EXPECT_EQ(texture->Size().x, 16);
    EXPECT_EQ(texture->Size().y, 8);
    EXPECT_EQ(texture->name(), "crossVideo");
    EXPECT_EQ(player.frame(), 0);
    ExpectColour(kColours[0], "prepared");

    h.world().Time().SetTimeScale(0.0f);  // a paused game does not stop the video
    player.Play();
    // A frame lasts 0.25 s, so this step makes exactly frame 1 due, even with the time scale at
    // zero.
    h.StepSeconds(0.25);
    EXPECT_EQ(player.frame(), 1);
    ExpectColour(kColours[1], "0.25 s");
    player.Pause();
    // One second would be worth four frames. The pause must hold frame 1, and the time spent
    // paused must not be made up after the next Play.
    h.StepSeconds(1.0);
    EXPECT_EQ(player.frame(), 1);
    player.Play();
    h.StepSeconds(0.25);
    EXPECT_EQ(player.frame(), 2);
    ExpectColour(kColours[2], "0.5 s");
    EXPECT_EQ(loops, 0);
    // This reaches 0.75 s, the end of the three frames: the player wraps to frame 0, reports the
    // loop point once and goes on playing.
    h.StepSeconds(0.25);
    EXPECT_EQ(player.frame(), 0);
    EXPECT_EQ(loops, 1);
    EXPECT_TRUE(player.isPlaying());
    EXPECT_EQ(player.texture().get(), texture) << "one texture for the whole video";

    player.isLooping = false;
    // Longer than the 0.75 s of the whole video. Without looping it halts on the last frame, yet
    // loopPointReached is still raised, which makes the second count.
    h.StepSeconds(1.0);
    EXPECT_EQ(player.frame(), 2);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(loops, 2);
}

TEST_F(VideoPlayerTest, PlayBeforePreparingPreparesAndStarts) {
    VideoTest::Mp4Options indexFirst;
    indexFirst.indexFirst = true;
    player.SetUrl("file://" +
                  Write("poster.mp4", VideoTest::ColourMp4(6, 4, 1, {{10, 120, 200, 255}}, indexFirst)));
    // The wish to play is remembered: isPlaying() stays false while loading and turns true with
    // the prepared state, without a second Play.
    player.Play();
    EXPECT_FALSE(player.isPlaying());
    ASSERT_TRUE(WaitPrepared());
    ASSERT_TRUE(player.isPrepared()) << player.error();
    EXPECT_TRUE(player.isPlaying());
    EXPECT_EQ(player.texture()->Size().x, 6);
    // At one picture a second this goes round three times, and each round must show the only frame
    // again.
    h.StepSeconds(3.0);
    ExpectColour({10, 120, 200, 255}, "a one-frame video, looping");
    EXPECT_EQ(player.frame(), 0);
}

TEST_F(VideoPlayerTest, MoreFramesDueThanAnUpdateTakesSlowTheVideoDown) {
    // 640 frames a second: ten frames are due in every update of 1/64 s.
    std::vector<Rgba> colours;
    // The red channel rises by 6 a frame and ends at 234, so it stays within a byte.
    for (int i = 0; i < 40; ++i) {
        colours.push_back({static_cast<std::uint8_t>(6 * i), 100, 100, 255});
    }
    player.SetUrl(Write("fast.mp4", VideoTest::ColourMp4(16, 8, 640, colours)));
    player.Prepare();
    ASSERT_TRUE(WaitPrepared());
    ASSERT_TRUE(player.isPrepared()) << player.error();
    player.Play();
    h.Step();
    // Ten frames are due but four are taken, and time() moves to 4/640 s, not 10/640. The six
    // missed frames are not owed: the next update ends at frame 8.
    EXPECT_EQ(player.frame(), static_cast<int>(VideoPlayer::kMostFramesPerUpdate));
    EXPECT_DOUBLE_EQ(player.time(), 4.0 / 640);
    h.Step();
    EXPECT_EQ(player.frame(), 8);
    EXPECT_DOUBLE_EQ(player.time(), 8.0 / 640);
}

TEST_F(VideoPlayerTest, WhatItCannotPlayNeverPreparesAndSaysWhy) {
    const Bytes good = ThreeFrameVideo();
    VideoTest::Mp4Options mpeg4;
    mpeg4.codec = "mpeg4";
    // The reasons range from the content of a file over the file system to the address itself. A
    // bare file name is turned down just like an http address.
    const struct {
        std::string url;
        std::string error;
    } cases[] = {
        {Write("picture.mp4", WebTest::MakePng(4, 4, {})), "not an MP4 video"},
        {Write("cut.mp4", Bytes(good.begin(), good.begin() + static_cast<long>(good.size() / 2))),
         "not an MP4 video"},
        {Write("other.mp4", VideoTest::ColourMp4(16, 8, 4, {kColours[0]}, mpeg4)), "not H.264"},
        {(folder / "missing.mp4").string(), "cannot open"},
        {folder.Path().string(), "not a regular file"},
        {"http://127.0.0.1:9/video.mp4", "only local files play"},
        {"crossVideo.mp4", "only local files play"},
        {"file:///tmp/../etc/x.mp4", "\"..\" segments"},
        {"", "no address to play"},
    };
    for (const auto& c : cases) {
        // A fresh capture and a fresh player for each case, so the single logged error and the
        // reported text belong to this address.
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
}

TEST_F(VideoPlayerTest, AVideoDamagedFurtherOnStopsWhereItIs) {
    VideoTest::Mp4Options indexFirst;
    indexFirst.indexFirst = true;
    std::vector<Rgba> colours;
    for (int i = 0; i < 12; ++i) {
        colours.push_back({static_cast<std::uint8_t>(20 * i), 90, 160, 255});
    }
    Bytes file = VideoTest::ColourMp4(32, 32, 10, colours, indexFirst);
    // Only the tail of the picture data is lost; the index stands in front, so the player still
    // prepares and shows the first frames.
    file.resize(file.size() - 40);
    player.SetUrl(Write("cut.mp4", file));
    player.Play();
    ASSERT_TRUE(WaitPrepared());
    ASSERT_TRUE(player.isPrepared()) << player.error();
    // Starts after preparing, so it counts what is logged during playback alone.
    ZanpoTest::LogCapture log;
    h.StepSeconds(2.0);
    EXPECT_NE(player.error().find("damaged"), std::string::npos) << player.error();
    EXPECT_FALSE(player.isPlaying());
    // A range, because flat pictures take few bytes and the 40 missing ones may cost several
    // frames. Frame 11, the last, can never be reached.
    EXPECT_GE(player.frame(), 5);
    EXPECT_LT(player.frame(), 11);
    EXPECT_NE(player.texture(), nullptr) << "the last good frame stays";
    EXPECT_EQ(log.CountLevel(DEZoveDaz::Util::LogLevel::Error), 1);
    // More time and another Play after the failure must neither start the video again nor log the
    // error a second time.
    h.StepSeconds(1.0);
    player.Play();
    h.StepSeconds(0.5);
    EXPECT_FALSE(player.isPlaying()) << "nothing more to play";
    EXPECT_EQ(log.CountLevel(DEZoveDaz::Util::LogLevel::Error), 1) << "said once";
}

TEST_F(VideoPlayerTest, ANewAddressDropsWhatWasPreparedAndADestroyedPlayerStopsItsReader) {
    player.SetUrl(Write("a.mp4", ThreeFrameVideo()));
    player.Prepare();
    ASSERT_TRUE(WaitPrepared());
    // Setting an address takes effect at once: the old texture and the prepared state are gone
    // before any step.
    player.SetUrl(Write("b.mp4", ThreeFrameVideo()));
    EXPECT_FALSE(player.isPrepared());
    EXPECT_EQ(player.texture(), nullptr);
    player.Prepare();
    // Destroyed straight after Prepare, with no step between, so loading may still be under way.
    // `player` must not be used after the next step.
    Runtime::Destroy(player.gameObject());
    h.Step(2);  // the reader is joined: the sanitizers see no thread touching a freed player
    EXPECT_EQ(h.Find("VideoPlayer"), nullptr);
}

}  // namespace
