/*
 * Runs backend requests one at a time. Enqueue stores a request, StartNext hands the front one to
 * the backend, and the callback given with it delivers the answer and then starts the next. A
 * request that never answers therefore holds up those behind it. The named methods keep their
 * arguments by value, since the call may start much later.
 */
#include "platform/backend/IGameBackend.h"

namespace Platform {

void BackendSendQueue::Enqueue(Request request, BackendCallback onAnswer) {
    waiting_.push_back({std::move(request), std::move(onAnswer)});
    if (!running_) {
        StartNext();
    }
}

void BackendSendQueue::StartNext() {
    if (waiting_.empty()) {
        running_ = false;
        return;
    }
    running_ = true;
    Entry entry = std::move(waiting_.front());
    waiting_.pop_front();
    // Shared, because copies of the callback must see the same flag.
    auto answered = std::make_shared<bool>(false);
    entry.request(backend_, [this, alive = std::weak_ptr<char>(alive_), answered,
                             onAnswer = std::move(entry.onAnswer)](const BackendResult& result) {
        if (*answered) {
            return;  // a request answers once; a second answer would start two requests at a time
        }
        *answered = true;
        if (onAnswer) {
            // running_ is still true here, so a request queued from inside this callback only
            // waits; the StartNext below picks it up.
            onAnswer(result);
        }
        // The callback may have destroyed the queue. alive_ goes with it, and the expired pointer
        // keeps this from being used.
        if (!alive.expired()) {
            StartNext();
        }
    });
}

void BackendSendQueue::GetReceivedMessageList(BackendCallback onAnswer) {
    Enqueue([](IGameBackend& b, BackendCallback done) { b.GetReceivedMessageList(std::move(done)); },
            std::move(onAnswer));
}

void BackendSendQueue::GetReceivedMessage(std::string inDate, BackendCallback onAnswer) {
    Enqueue([inDate = std::move(inDate)](
                IGameBackend& b, BackendCallback done) { b.GetReceivedMessage(inDate, std::move(done)); },
            std::move(onAnswer));
}

void BackendSendQueue::DeleteReceivedMessage(std::string inDate, BackendCallback onAnswer) {
    Enqueue([inDate = std::move(inDate)](
                IGameBackend& b, BackendCallback done) { b.DeleteReceivedMessage(inDate, std::move(done)); },
            std::move(onAnswer));
}

void BackendSendQueue::UpdateNickname(std::string nickname, BackendCallback onAnswer) {
    Enqueue([nickname = std::move(nickname)](
                IGameBackend& b, BackendCallback done) { b.UpdateNickname(nickname, std::move(done)); },
            std::move(onAnswer));
}

}  // namespace Platform
