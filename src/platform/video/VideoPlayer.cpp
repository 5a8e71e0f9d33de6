/*
 * Plays a local video file into one sprite, with the decoding on a worker thread. Prepare starts
 * Decode, which fills a bounded queue in Decoding; Update takes the first frame through
 * FinishPrepare and afterwards calls Advance to show what is due by unscaled time. The worker
 * begins the next pass right after the end of one, so a looping video goes on from frames already
 * queued. Events are raised by the player's own methods and not by the worker, which StopDecoding
 * must join before the shared state goes.
 */
#include "platform/video/VideoPlayer.h"

#include <SDL.h>

#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>

#include "base/Log.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/sdl/SpriteImage.h"
#include "platform/video/VideoDecoder.h"
#include "platform/web/FileSource.h"
#include "platform/web/Url.h"

namespace Platform::Video {

using DEZoveDaz::Util::Log;

// What the worker hands over, in the order it shows: a frame, the end of a pass, or why it stopped.
struct VideoPlayer::Item {
    enum class Kind { Frame, End, Error } kind = Kind::Frame;
    DecodedFrame frame;
    double endTime = 0.0;  // End: when the pass's last frame stops showing
    std::string error;
};

// Shared by the player and its worker; everything below `mutex` is guarded by it.
struct VideoPlayer::Decoding {
    // Set before the thread starts and only read after that, so it needs no lock.
    std::string path;
    // Atomic and outside the mutex because the file read is handed it directly.
    std::atomic<bool> stopReading{false};
    std::mutex mutex;
    // Serves both sides: the worker waits for room, the player for items.
    std::condition_variable changed;
    bool cancel = false;
    bool finished = false;  // the worker has handed over its last item
    // Written before the first frame is queued, so whoever finds that frame also finds the size.
    int width = 0;
    int height = 0;
    std::deque<Item> items;
};

// Destroying a std::thread that was not joined ends the program, so this covers an object whose
// OnDestroy did not run. A second call finds nothing to do.
VideoPlayer::~VideoPlayer() {
    StopDecoding();
}

void VideoPlayer::OnDestroy() {
    StopDecoding();
}

// Blocks until the worker has left. The worker holds a bare pointer to the shared state, so the
// join must come before the reset. stopReading is for a file read under way, cancel for the wait
// for room.
void VideoPlayer::StopDecoding() {
    if (decoding_) {
        decoding_->stopReading.store(true);
        {
            // Without the lock the worker could test cancel, miss the change and sleep through the
            // notify.
            std::lock_guard<std::mutex> lock(decoding_->mutex);
            decoding_->cancel = true;
        }
        decoding_->changed.notify_all();
    }
    // A refused address leaves decoding_ without a thread.
    if (worker_.joinable()) {
        worker_.join();
    }
    decoding_.reset();
}

void VideoPlayer::Reset() {
    StopDecoding();
    prepared_ = false;
    playing_ = false;
    playRequested_ = false;
    atEnd_ = false;
    endTime_ = 0.0;
    width_ = 0;
    height_ = 0;
    texture_.reset();
    time_ = 0.0;
    // Below zero means that no frame has been shown, which FinishPrepare relies on.
    frame_ = -1;
    error_.clear();
}

void VideoPlayer::SetUrl(std::string url) {
    // The same address plays on undisturbed; another one drops the video, which must then be
    // prepared anew.
    if (url == url_) {
        return;
    }
    Reset();
    url_ = std::move(url);
}

void VideoPlayer::Prepare() {
    // Does nothing while preparing or once prepared. A failed preparation empties decoding_, so a
    // new call tries again.
    if (prepared_ || decoding_) {
        return;
    }
    error_.clear();
    auto job = std::make_shared<Decoding>();
    prepareFrame_ = world().Time().FrameCount();
    std::string reason;
    std::string refused;
    if (url_.empty()) {
        refused = "no address to play";
    } else if (Web::SchemeOf(url_) == "file") {
        if (const std::optional<std::string> path = Web::FilePathOfAddress(url_, &reason)) {
            job->path = *path;
        } else {
            refused = "cannot play " + url_ + ": " + reason;
        }
    } else if (url_.front() == '/') {
        job->path = url_;
    } else {
        refused = "cannot play " + url_ + ": only local files play (a path or a file:/// address)";
    }
    decoding_ = job;
    // A refused address travels as a queued error and so reaches listeners from Update, like a
    // failure of the worker. No thread runs yet, hence no lock.
    if (!refused.empty()) {
        Item failed;
        failed.kind = Item::Kind::Error;
        failed.error = std::move(refused);
        job->items.push_back(std::move(failed));
        job->finished = true;
        return;
    }
    worker_ = std::thread(Decode, job.get());
}

// Before the preparation is done this is only a wish, which FinishPrepare fulfils.
void VideoPlayer::Play() {
    if (prepared_) {
        playing_ = true;
        return;
    }
    playRequested_ = true;
    Prepare();
}

// Also withdraws a waiting Play, but lets the preparation finish.
void VideoPlayer::Pause() {
    playing_ = false;
    playRequested_ = false;
}

// Settles the state before raising the event, so listeners find a stopped player.
void VideoPlayer::Fail(std::string reason) {
    error_ = std::move(reason);
    playing_ = false;
    playRequested_ = false;
    Log::Error("VideoPlayer " + gameObject().name() + ": " + error_);
    errorReceived.Invoke(error_);
}

// Needs texture_ and the sizes in place. On failure frame_ keeps its old value.
void VideoPlayer::Show(Item& item) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        Fail("cannot show frame " + std::to_string(item.frame.index) + " of " + url_ + ": " + SDL_GetError());
        return;
    }
    const auto row = static_cast<std::size_t>(width_) * 4;
    // Copied row by row because SDL may pad its rows, making the pitch larger than width x 4.
    for (int y = 0; y < height_; ++y) {
        std::memcpy(
            static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::size_t>(y) * surface->pitch,
            item.frame.rgba.data() + static_cast<std::size_t>(y) * row, row);
    }
    // The sprite object stays the same and only its image is replaced.
    texture_->texture = std::make_shared<Runtime::Sdl::SpriteImage>(surface, std::string());
    frame_ = item.frame.index;
}

void VideoPlayer::FinishPrepare() {
    Item first;
    {
        std::lock_guard<std::mutex> lock(decoding_->mutex);
        // Does not wait: with nothing decoded yet, the next Update tries again.
        if (decoding_->items.empty()) {
            return;
        }
        first = std::move(decoding_->items.front());
        decoding_->items.pop_front();
        width_ = decoding_->width;
        height_ = decoding_->height;
    }
    decoding_->changed.notify_all();
    if (first.kind != Item::Kind::Frame) {
        const std::string reason =
            first.kind == Item::Kind::Error ? first.error : "cannot play " + url_ + ": it holds no picture";
        // The decoding is dropped before listeners hear of the failure, so they may call Prepare
        // again at once.
        StopDecoding();
        Fail(reason);
        return;
    }
    // An address ending in /clips/intro.mp4 gives the sprite the name intro.
    const std::string stem = std::filesystem::path(std::string(Web::WithoutQuery(url_))).stem().string();
    texture_ = std::make_shared<Runtime::Sprite>(
        stem, Runtime::Vector2{static_cast<float>(width_), static_cast<float>(height_)});
    time_ = 0.0;
    Show(first);
    // A frame number still below zero means that Show failed and has already reported it.
    if (frame_ < 0) {
        texture_.reset();
        StopDecoding();
        return;
    }
    // Set before the event so that Play called by a listener takes effect directly. playRequested_
    // is read after the event, so that Pause called by a listener still counts.
    prepared_ = true;
    prepareCompleted.Invoke();
    if (playRequested_) {
        playRequested_ = false;
        playing_ = true;
    }
}

void VideoPlayer::Update() {
    // A preparation begun in frame 10 is completed in frame 12 at the earliest, even when its
    // outcome is known sooner.
    if (decoding_ && !prepared_ && world().Time().FrameCount() - prepareFrame_ >= 2) {
        FinishPrepare();
    }
    if (!playing_ || !prepared_) {
        return;
    }
    time_ += world().Time().UnscaledDeltaTime();
    Advance();
}

// Takes the due items off the queue under the lock, then shows only the newest frame and raises
// events once unlocked. It may wait for the worker when the queue runs empty.
void VideoPlayer::Advance() {
    // Reached when playing resumes after the end. Without looping it reports the end again and
    // stops; with looping turned on since, 10.02 s in a 10 s video becomes 0.02 s of the next
    // pass.
    if (atEnd_) {
        if (!isLooping) {
            time_ = endTime_;
            playing_ = false;
            loopPointReached.Invoke();
            return;
        }
        atEnd_ = false;
        time_ = std::fmod(time_, endTime_);
    }
    std::optional<Item> due;
    std::optional<Item> failed;
    bool ended = false;
    bool stopped = false;
    int loops = 0;
    std::size_t taken = 0;
    {
        std::unique_lock<std::mutex> lock(decoding_->mutex);
        for (;;) {
            // The worker is always at work while nothing waits to be shown, so this wait ends.
            decoding_->changed.wait(lock, [&] { return !decoding_->items.empty() || decoding_->finished; });
            if (decoding_->items.empty()) {
                stopped = true;  // the video broke off earlier and has said so
                break;
            }
            Item& next = decoding_->items.front();
            if (next.kind == Item::Kind::Frame) {
                if (next.frame.time > time_) {
                    break;
                }
                if (taken == kMostFramesPerUpdate) {
                    // More frames are due than one update takes: the video slows down rather than
                    // hold up the game while the worker catches up.
                    time_ = due->frame.time;
                    break;
                }
                // Replaces an earlier due frame, which is thereby skipped.
                due = std::move(next);
                decoding_->items.pop_front();
                ++taken;
            } else if (next.kind == Item::Kind::Error) {
                failed = std::move(next);
                decoding_->items.pop_front();
                break;
            } else if (time_ < next.endTime) {
                // The last frame keeps showing until its duration is over.
                break;
            } else {
                endTime_ = next.endTime;
                decoding_->items.pop_front();
                // Counts the End items met, not the passes the wrap below skips: 25 s in a 10 s
                // video becomes 5 s with one loop counted.
                ++loops;
                if (!isLooping) {
                    ended = true;
                    break;
                }
                // More than one pass behind (a long hitch) plays on within the next pass.
                time_ = std::fmod(time_, endTime_);
            }
            // The next turn may wait for the worker, which may itself be waiting for the room just
            // made.
            decoding_->changed.notify_all();
        }
    }
    decoding_->changed.notify_all();
    if (due) {
        Show(*due);
    }
    if (ended) {
        atEnd_ = true;
        time_ = endTime_;
        playing_ = false;
    }
    if (stopped) {
        playing_ = false;
    }
    // Listeners may drop the video: nothing of it is touched after them.
    if (failed) {
        Fail(failed->error);
        return;
    }
    for (int i = 0; i < loops; ++i) {
        loopPointReached.Invoke();
    }
}

// Runs on the worker thread and works through job alone, not the player. It ends with an error
// item or by cancel; a healthy file is decoded pass after pass.
void VideoPlayer::Decode(Decoding* job) {
    auto hand = [job](Item item, bool last) {
        std::lock_guard<std::mutex> lock(job->mutex);
        job->items.push_back(std::move(item));
        // Changes under the same lock as the push, so the player cannot see finished while the
        // last item is missing.
        job->finished = job->finished || last;
        job->changed.notify_all();
    };
    auto fail = [&](std::string reason) {
        Item item;
        item.kind = Item::Kind::Error;
        item.error = std::move(reason);
        hand(std::move(item), true);
    };

    Web::FileRead read = Web::ReadRegularFile(job->path, VideoPlayer::kMaxFileBytes, job->stopReading);
    const std::string limit = std::to_string(VideoPlayer::kMaxFileBytes) + " bytes";
    switch (read.end) {
        case Web::FileReadEnd::Read:
            break;
        case Web::FileReadEnd::CannotOpen:
            return fail("cannot open " + job->path + ": " + std::strerror(read.error));
        case Web::FileReadEnd::NotARegularFile:
        case Web::FileReadEnd::TooLarge:
            return fail("cannot play " + job->path + ": not a regular file of at most " + limit);
        case Web::FileReadEnd::GrewTooLarge:
            return fail("cannot play " + job->path + ": larger than " + limit);
        case Web::FileReadEnd::Stopped:
            return fail("cancelled");
        case Web::FileReadEnd::CannotRead:
            return fail("cannot read " + job->path + ": " + std::strerror(read.error));
    }
    std::string reason;
    std::unique_ptr<VideoDecoder> decoder = VideoDecoder::Open(std::move(read.bytes), &reason);
    if (!decoder) {
        return fail("cannot play " + job->path + ": " + reason);
    }
    {
        std::lock_guard<std::mutex> lock(job->mutex);
        job->width = decoder->width();
        job->height = decoder->height();
    }
    bool passHasFrames = false;
    double passEnd = 0.0;
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(job->mutex);
            // Checked before decoding, so the worker does not run far ahead and fill memory with
            // pictures. End items count as well.
            job->changed.wait(lock, [job] { return job->cancel || job->items.size() < kFramesAhead; });
            if (job->cancel) {
                return;
            }
        }
        Item item;
        const VideoDecoder::Step step = decoder->Next(item.frame, &reason);
        if (step == VideoDecoder::Step::Error) {
            return fail("cannot play " + job->path + ": " + reason);
        }
        if (step == VideoDecoder::Step::Frame) {
            passHasFrames = true;
            // A pass lasts until its last frame has had its time: 9.96 s + 0.04 s = 10 s.
            passEnd = item.frame.time + item.frame.duration;
            hand(std::move(item), false);
            continue;
        }
        // Without this, a file that yields no picture would be read over and over with nothing to
        // show.
        if (!passHasFrames) {
            return fail("cannot play " + job->path + ": it holds no picture");
        }
        item.kind = Item::Kind::End;
        item.endTime = passEnd;
        hand(std::move(item), false);
        // Done whether or not the video loops, as the player decides that only when it meets the
        // End item.
        if (!decoder->Rewind(&reason)) {
            return fail("cannot play " + job->path + ": " + reason);
        }
        passHasFrames = false;
    }
}

}  // namespace Platform::Video
