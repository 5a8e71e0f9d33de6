/*
 * Delivers answers through answers_ some frames after the call, changing the client's state before
 * the callback, so a callback that asks IsLoggedIn() or IsInitialized() sees the new state.
 */
#include "platform/backend/IGameBackend.h"

#include <utility>

namespace Platform {

void IGameBackend::AnswerAfter(int frames, BackendCallback onAnswer, BackendResult result,
                               std::function<void()> onSuccess) {
    answers_.AfterFrames(frames, [result = std::move(result), onAnswer = std::move(onAnswer),
                                  onSuccess = std::move(onSuccess)] {
        if (result.IsSuccess() && onSuccess) {
            onSuccess();
        }
        if (onAnswer) {
            onAnswer(result);
        }
    });
}

void IGameBackend::AnswerInitialize(int frames, bool ok, std::function<void(bool success)> onDone) {
    answers_.AfterFrames(frames, [this, ok, onDone = std::move(onDone)] {
        // Also stored on failure, so a failed repeat turns IsInitialized() back to false.
        initialized_ = ok;
        if (onDone) {
            onDone(ok);
        }
    });
}

}  // namespace Platform
