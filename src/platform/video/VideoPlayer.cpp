#include "platform/video/VideoPlayer.h"

#include <atomic>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <optional>

#include "base/Log.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "platform/web/FileSource.h"
#include "platform/web/ImageDecoder.h"
#include "platform/web/Url.h"

namespace Platform::Video {

using DEZoveDaz::Util::Log;

// What the reader thread fills in; `done` hands it over.
struct VideoPlayer::Loading {
    std::string path;
    std::atomic<bool> cancel{false};
    std::atomic<bool> done{false};
    std::vector<std::uint8_t> bytes;
    std::optional<FrameVideo> video;
    std::string error;
};

VideoPlayer::~VideoPlayer() {
    StopLoading();
}

void VideoPlayer::OnDestroy() {
    StopLoading();
}

void VideoPlayer::StopLoading() {
    if (loading_) {
        loading_->cancel.store(true);
    }
    if (reader_.joinable()) {
        reader_.join();
    }
    loading_.reset();
}

void VideoPlayer::Reset() {
    StopLoading();
    prepared_ = false;
    playing_ = false;
    playRequested_ = false;
    bytes_.clear();
    video_ = FrameVideo{};
    texture_.reset();
    time_ = 0.0;
    frame_ = -1;
    error_.clear();
}

void VideoPlayer::SetUrl(std::string url) {
    if (url == url_) {
        return;
    }
    Reset();
    url_ = std::move(url);
}

void VideoPlayer::Prepare() {
    if (prepared_ || loading_) {
        return;
    }
    error_.clear();
    auto job = std::make_shared<Loading>();
    prepareFrame_ = world().Time().FrameCount();
    std::string reason;
    if (url_.empty()) {
        job->error = "no address to play";
        job->done.store(true);
    } else if (Web::SchemeOf(url_) == "file") {
        if (const std::optional<std::string> path = Web::FilePathOfAddress(url_, &reason)) {
            job->path = *path;
        } else {
            job->error = "cannot play " + url_ + ": " + reason;
            job->done.store(true);
        }
    } else if (url_.front() == '/') {
        job->path = url_;
    } else {
        job->error = "cannot play " + url_ + ": only local files play (a path or a file:/// address)";
        job->done.store(true);
    }
    loading_ = job;
    if (!job->done.load()) {
        reader_ = std::thread(ReadVideo, job.get());
    }
}

void VideoPlayer::Play() {
    if (prepared_) {
        playing_ = true;
        return;
    }
    playRequested_ = true;
    Prepare();
}

void VideoPlayer::Pause() {
    playing_ = false;
    playRequested_ = false;
}

void VideoPlayer::Fail(std::string reason) {
    error_ = std::move(reason);
    playing_ = false;
    playRequested_ = false;
    Log::Error("VideoPlayer " + gameObject().name() + ": " + error_);
    errorReceived.Invoke(error_);
}

void VideoPlayer::FinishPrepare() {
    std::shared_ptr<Loading> job = std::move(loading_);
    if (reader_.joinable()) {
        reader_.join();
    }
    if (!job->video) {
        Fail(job->error);
        return;
    }
    bytes_ = std::move(job->bytes);
    video_ = std::move(*job->video);
    const std::string stem = std::filesystem::path(std::string(Web::WithoutQuery(url_))).stem().string();
    texture_ = std::make_shared<Runtime::Sprite>(
        stem, Runtime::Vector2{static_cast<float>(video_.width), static_cast<float>(video_.height)});
    time_ = 0.0;
    if (!ShowFrame(0)) {
        texture_.reset();
        return;
    }
    prepared_ = true;
    prepareCompleted.Invoke();
    if (playRequested_) {
        playRequested_ = false;
        playing_ = true;
    }
}

bool VideoPlayer::ShowFrame(int index) {
    if (index == frame_) {
        return true;
    }
    const FrameVideo::Frame& f = video_.frames[static_cast<std::size_t>(index)];
    const std::vector<std::uint8_t> png(bytes_.begin() + static_cast<std::ptrdiff_t>(f.offset),
                                        bytes_.begin() + static_cast<std::ptrdiff_t>(f.offset + f.length));
    std::string reason;
    const std::shared_ptr<Runtime::Sprite> picture =
        Web::ImageDecoding::Decode(png, texture_->name(), &reason);
    if (picture == nullptr) {
        Fail("cannot show frame " + std::to_string(index) + " of " + url_ + ": " + reason);
        return false;
    }
    const Runtime::Vector2 size = picture->Size();
    if (static_cast<int>(size.x) != video_.width || static_cast<int>(size.y) != video_.height) {
        Fail("frame " + std::to_string(index) + " of " + url_ + " is not " + std::to_string(video_.width) +
             " x " + std::to_string(video_.height) + " pixels");
        return false;
    }
    texture_->texture = picture->texture;
    frame_ = index;
    return true;
}

void VideoPlayer::Update() {
    if (loading_ && loading_->done.load() && world().Time().FrameCount() - prepareFrame_ >= 2) {
        FinishPrepare();
    }
    if (!playing_ || !prepared_) {
        return;
    }
    time_ += world().Time().UnscaledDeltaTime();
    const double frameSeconds = video_.frameMilliseconds / 1000.0;
    const int count = frameCount();
    auto index = static_cast<long long>(std::floor(time_ / frameSeconds));
    if (index >= count) {
        if (isLooping) {
            time_ = std::fmod(time_, frameSeconds * count);
            index = static_cast<long long>(std::floor(time_ / frameSeconds)) % count;
        } else {
            index = count - 1;
            time_ = frameSeconds * count;
            playing_ = false;
        }
        loopPointReached.Invoke();
    }
    ShowFrame(static_cast<int>(index));
}

void VideoPlayer::ReadVideo(Loading* job) {
    Web::FileRead read = Web::ReadRegularFile(job->path, VideoPlayer::kMaxFileBytes, job->cancel);
    const std::string limit = std::to_string(VideoPlayer::kMaxFileBytes) + " bytes";
    switch (read.end) {
        case Web::FileReadEnd::Read:
            break;
        case Web::FileReadEnd::CannotOpen:
            job->error = "cannot open " + job->path + ": " + std::strerror(read.error);
            break;
        case Web::FileReadEnd::NotARegularFile:
        case Web::FileReadEnd::TooLarge:
            job->error = "cannot play " + job->path + ": not a regular file of at most " + limit;
            break;
        case Web::FileReadEnd::GrewTooLarge:
            job->error = "cannot play " + job->path + ": larger than " + limit;
            break;
        case Web::FileReadEnd::Stopped:
            job->error = "cancelled";
            break;
        case Web::FileReadEnd::CannotRead:
            job->error = "cannot read " + job->path + ": " + std::strerror(read.error);
            break;
    }
    if (read.end != Web::FileReadEnd::Read) {
        job->done.store(true);
        return;
    }
    std::string reason;
    job->video = FrameVideo::Parse(read.bytes, &reason);
    if (!job->video) {
        job->error = "cannot play " + job->path + ": " + reason;
    }
    job->bytes = std::move(read.bytes);
    job->done.store(true);
}

}  // namespace Platform::Video
