#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/Asset.h"
#include "engine/Button.h"
#include "engine/Component.h"
#include "platform/video/FrameVideo.h"

namespace Platform::Video {

// Plays a local video file into a texture that an image shows:
//     player.SetUrl(dataFolder + "/crossVideo.mp4");
//     player.Prepare();                                   // reads the file on a worker thread
//     ... isPrepared() turns true a few frames later (never inside Prepare) ...
//     image.SetSprite(player.texture());                  // the texture's pixels follow the frames
//     player.Play();  player.Pause();                     // Play again goes on from where it paused
// It plays our own frame videos (FrameVideo: PNG frames at a fixed rate) and shows a PNG picture as a
// still. It has no decoder for compressed video: an MP4 (or anything else) never prepares, and says so
// through `error()` and `errorReceived`. No sound. Addresses are local paths or file:/// addresses;
// streaming from the web is not supported. Time runs on the unscaled frame time while it plays.
class VideoPlayer final : public Runtime::Component {
public:
    static constexpr std::uint64_t kMaxFileBytes = 256ull << 20;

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
    double time() const { return time_; }
    int frame() const { return frame_; }
    int frameCount() const { return static_cast<int>(video_.frames.size()); }
    int width() const { return video_.width; }
    int height() const { return video_.height; }
    const std::string& error() const { return error_; }

    Runtime::Signal<> prepareCompleted;
    Runtime::Signal<std::string> errorReceived;
    Runtime::Signal<> loopPointReached;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    struct Loading;
    static void ReadVideo(Loading* job);
    void Reset();
    void StopLoading();
    void FinishPrepare();
    bool ShowFrame(int index);
    void Fail(std::string reason);

    std::string url_;
    std::shared_ptr<Loading> loading_;
    std::thread reader_;
    std::uint64_t prepareFrame_ = 0;
    bool prepared_ = false;
    bool playing_ = false;
    bool playRequested_ = false;
    std::vector<std::uint8_t> bytes_;
    FrameVideo video_;
    std::shared_ptr<Runtime::Sprite> texture_;
    double time_ = 0.0;
    int frame_ = -1;
    std::string error_;
};

}  // namespace Platform::Video
