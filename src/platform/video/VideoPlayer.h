#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "engine/Asset.h"
#include "engine/Button.h"
#include "engine/Component.h"

namespace Platform::Video {

// Plays a local MP4 file (H.264 video, see VideoDecoder) into a texture that an image shows:
//     player.SetUrl(dataFolder + "/crossVideo.mp4");
//     player.Prepare();                                   // reads and opens the file on a worker thread
//     ... isPrepared() turns true a few frames later (never inside Prepare) ...
//     image.SetSprite(player.texture());                  // the texture's pixels follow the frames
//     player.Play();  player.Pause();                     // Play again goes on from where it paused
// The worker decodes a few frames ahead while the video plays; should it fall behind, the frame that
// is due waits for it, so what shows at a time is always the frame of that time. An update takes at
// most kMostFramesPerUpdate frames; when more are due the video slows down instead. A file that is
// missing, no MP4, holds no H.264 video or is damaged never prepares, or stops where it is, and says
// why through `error()`, `errorReceived` and one error line. No sound. Addresses are local paths or
// file:/// addresses; streaming from the web is not supported. Time runs on the unscaled frame time
// while it plays.
class VideoPlayer final : public Runtime::Component {
public:
    static constexpr std::uint64_t kMaxFileBytes = 256ull << 20;
    static constexpr std::size_t kFramesAhead = 3;
    static constexpr std::size_t kMostFramesPerUpdate = 4;

    bool isLooping = true;  // at the end: start again, or stop on the last frame

    ~VideoPlayer() override;

    // A new address drops what was prepared.
    void SetUrl(std::string url);
    const std::string& url() const { return url_; }

    void Prepare();
    bool isPrepared() const { return prepared_; }
    // Prepares first when needed, then plays.
    void Play();
    void Pause();
    bool isPlaying() const { return playing_; }

    // The picture of the current frame (nullptr until prepared). The same sprite for the whole video.
    const std::shared_ptr<Runtime::Sprite>& texture() const { return texture_; }
    // Seconds into the current pass through the video.
    double time() const { return time_; }
    // The shown frame's place in the current pass, from 0 (-1 before the first).
    int frame() const { return frame_; }
    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& error() const { return error_; }

    Runtime::Signal<> prepareCompleted;
    Runtime::Signal<std::string> errorReceived;
    Runtime::Signal<> loopPointReached;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    struct Decoding;
    struct Item;
    static void Decode(Decoding* job);
    void Reset();
    void StopDecoding();
    void FinishPrepare();
    void Advance();
    void Show(Item& item);
    void Fail(std::string reason);

    std::string url_;
    std::shared_ptr<Decoding> decoding_;
    std::thread worker_;
    std::uint64_t prepareFrame_ = 0;
    bool prepared_ = false;
    bool playing_ = false;
    bool playRequested_ = false;
    bool atEnd_ = false;  // the last frame has shown its time and the video did not loop
    double endTime_ = 0.0;
    int width_ = 0;
    int height_ = 0;
    std::shared_ptr<Runtime::Sprite> texture_;
    double time_ = 0.0;
    int frame_ = -1;
    std::string error_;
};

}  // namespace Platform::Video
