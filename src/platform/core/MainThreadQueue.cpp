/*
 * Holds answers until their frame and time have come and runs them from a hook in the world's
 * input phase. AnswerPoster finds the current world's queue and wraps an answer with Guarded
 * before posting it, so the queue itself knows nothing of services. Cancelled answers stay in the
 * list until they are due and then do nothing.
 */
#include "platform/core/MainThreadQueue.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "base/Log.h"

namespace Platform {

using DEZoveDaz::Util::Log;

MainThreadQueue::MainThreadQueue(Runtime::World& world) : world_(world) {
    hookId_ = world_.AddFrameHook(Runtime::FramePhase::Input, [this] { Pump(); });
}

// The hook captured `this`; left in place, it would let the world call a destroyed queue.
MainThreadQueue::~MainThreadQueue() {
    world_.RemoveFrameHook(hookId_);
}

void MainThreadQueue::PostAfterFrames(int frames, std::function<void()> answer) {
    // Zero and negative counts become 1. Posted in frame 10, both 0 and 1 give frame 11, and 2
    // gives frame 12. The due time of 0.0 leaves the decision to the frame.
    const std::uint64_t wait = static_cast<std::uint64_t>(std::max(frames, 1));
    entries_.push_back({world_.Time().FrameCount() + wait, 0.0, std::move(answer)});
}

void MainThreadQueue::PostAfterSeconds(double seconds, std::function<void()> answer) {
    const double due = world_.Time().UnscaledTimeSinceStart() + std::max(seconds, 0.0);
    // The frame bound keeps an answer with 0 seconds out of the current frame; the time bound does
    // the real waiting.
    entries_.push_back({world_.Time().FrameCount() + 1, due, std::move(answer)});
}

MainThreadQueue* MainThreadQueue::Current() {
    Runtime::World* world = Runtime::World::CurrentOrNull();
    return world != nullptr ? &world->Extension<MainThreadQueue>() : nullptr;
}

// Due entries are moved out before any of them runs, because an answer may post again and so grow
// `entries_`. Such a new entry waits for a later frame.
void MainThreadQueue::Pump() {
    const std::uint64_t frame = world_.Time().FrameCount();
    const double now = world_.Time().UnscaledTimeSinceStart();
    std::vector<Entry> due;
    std::vector<Entry> rest;
    for (Entry& e : entries_) {
        (e.dueFrame <= frame && e.dueTime <= now ? due : rest).push_back(std::move(e));
    }
    entries_ = std::move(rest);
    // Entries keep their posting order in the list, so `due` is already in order.
    for (Entry& e : due) {
        // Caught one by one, so that a failing answer neither stops those after it nor reaches the
        // frame loop.
        try {
            e.answer();
        } catch (const std::exception& ex) {
            Log::Error(std::string("A service answer failed: ") + ex.what());
        } catch (...) {
            Log::Error("A service answer failed with an unknown exception");
        }
    }
}

// The weak reference does not keep the token alive. When the poster is destroyed or Drop replaces
// the token, the old one expires and the wrapped answer is skipped.
std::function<void()> AnswerPoster::Guarded(std::function<void()> answer) const {
    return [alive = std::weak_ptr<char>(alive_), answer = std::move(answer)] {
        if (!alive.expired() && answer) {
            answer();
        }
    };
}

void AnswerPoster::AfterFrames(int frames, std::function<void()> answer) {
    MainThreadQueue* queue = MainThreadQueue::Current();
    if (queue == nullptr) {
        Log::Error("A service answer was dropped: no world runs to deliver it");
        return;
    }
    queue->PostAfterFrames(frames, Guarded(std::move(answer)));
}

void AnswerPoster::AfterSeconds(double seconds, std::function<void()> answer) {
    MainThreadQueue* queue = MainThreadQueue::Current();
    if (queue == nullptr) {
        Log::Error("A service answer was dropped: no world runs to deliver it");
        return;
    }
    queue->PostAfterSeconds(seconds, Guarded(std::move(answer)));
}

}  // namespace Platform
