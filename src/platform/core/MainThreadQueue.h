#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/World.h"

namespace Platform {

// Where the outside services deliver their answers: every answer runs on the main thread in the input
// phase of a later frame (before the components' updates, so a routine that polls a flag sees it in the
// same frame), never inside the call that asked. One queue per world; answers still waiting when the
// world goes away are dropped.
class MainThreadQueue final : public Runtime::WorldExtension {
public:
    explicit MainThreadQueue(Runtime::World& world);
    ~MainThreadQueue() override;

    // Runs `answer` in the frame `frames` frames from now (at least 1: the next frame).
    void PostAfterFrames(int frames, std::function<void()> answer);
    // Runs `answer` in the first frame at least `seconds` of unscaled time from now (at least the next
    // frame). Unscaled, so a time scale of 0 (an interstitial on screen) does not hold answers back.
    void PostAfterSeconds(double seconds, std::function<void()> answer);

    std::size_t PendingCount() const { return entries_.size(); }

    // The queue of the current world; nullptr when there is no world.
    static MainThreadQueue* Current();

private:
    struct Entry {
        std::uint64_t dueFrame;
        double dueTime;
        std::function<void()> answer;
    };
    void Pump();

    Runtime::World& world_;
    int hookId_ = 0;
    std::vector<Entry> entries_;
};

// A service's handle on the queue: it posts the service's answers to the current world's queue, and
// answers still waiting when the poster goes away (with its service) or Drop() is called are not run.
// An answer posted while no world exists is dropped with an error line.
class AnswerPoster {
public:
    AnswerPoster() = default;
    AnswerPoster(const AnswerPoster&) = delete;
    AnswerPoster& operator=(const AnswerPoster&) = delete;

    void AfterFrames(int frames, std::function<void()> answer);
    void AfterSeconds(double seconds, std::function<void()> answer);
    // The most common answer: a call of the caller's callback with the arguments as they are now,
    // `frames` frames from now; an empty callback (a std::function without a target) is not called.
    template <class Callback, class... Args>
    void CallAfterFrames(int frames, Callback callback, Args... args) {
        AfterFrames(frames, [callback = std::move(callback), ... args = std::move(args)] {
            if constexpr (std::is_constructible_v<bool, const Callback&>) {
                if (!callback) {
                    return;
                }
            }
            callback(args...);
        });
    }
    // Forgets every answer posted so far.
    void Drop() { alive_ = std::make_shared<char>(0); }

private:
    std::function<void()> Guarded(std::function<void()> answer) const;

    std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};

}  // namespace Platform
