#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Platform::Video {

// One picture of a video as 8-bit RGBA rows, top row first, at the video's size.
struct DecodedFrame {
    int index = 0;        // its place in this pass through the video, from 0
    double time = 0.0;    // seconds from the start of the video when it shows
    double duration = 0;  // seconds it shows
    std::vector<std::uint8_t> rgba;
};

// Decodes an MP4 file held in memory whose video is H.264 (FFmpeg: libavformat reads the MP4,
// libavcodec decodes, libswscale turns the pictures into RGBA). Only the MP4 family of files is read
// and only its H.264 video is decoded: nothing else of FFmpeg's formats, codecs or protocols is
// reachable from a downloaded file, and a file that refers to other files is refused. Sound is
// skipped. One thread at a time; any thread.
//     std::unique_ptr<VideoDecoder> d = VideoDecoder::Open(bytes, &error);
//     DecodedFrame f;
//     while (d->Next(f, &error) == VideoDecoder::Step::Frame) { ... }   // then End, or Error with why
//     d->Rewind(&error);                                                 // from the first frame again
class VideoDecoder {
public:
    static constexpr int kMaxSide = 4096;  // wider or taller videos are refused

    enum class Step { Frame, End, Error };

    // A decoder at the video's first frame, or nullptr with the reason.
    static std::unique_ptr<VideoDecoder> Open(std::vector<std::uint8_t> bytes, std::string* error);
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    int width() const;
    int height() const;

    // The next picture in the order they show. Times never go backwards: a frame without a time, or
    // with one earlier than the frame before, shows right after it. After the last frame End, again
    // until Rewind; a damaged file gives Error with the reason (and Error again after that).
    Step Next(DecodedFrame& frame, std::string* error);
    // Goes back to the first frame; false with the reason when the file cannot be read again.
    bool Rewind(std::string* error);

private:
    struct State;
    explicit VideoDecoder(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

}  // namespace Platform::Video
