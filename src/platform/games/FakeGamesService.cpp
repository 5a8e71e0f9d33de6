/*
 * Plays back scripted sign-in results: Authenticate takes one outcome at once, then changes the
 * state and raises the event when its frames have passed.
 */
#include "platform/games/FakeGamesService.h"

#include <utility>

namespace Platform {

void FakeGamesService::SetPlayer(std::string id, std::string displayName) {
    playerId_ = std::move(id);
    displayName_ = std::move(displayName);
}

void FakeGamesService::SetAuthenticated(bool authenticated) {
    authenticated_ = authenticated;
    idKnown_ = authenticated;
}

void FakeGamesService::Authenticate() {
    ++calls_;
    Outcome o;
    if (!outcomes_.empty()) {
        o = std::move(outcomes_.front());
        outcomes_.pop_front();
    }
    if (o.silent) {
        return;
    }
    answers_.AfterFrames(o.frames, [this, o] {
        const bool signedIn = o.status == AuthStatus::SignedIn;
        authenticated_ = signedIn;
        // Known before the event only for 0; a positive count waits further, and -1 meets neither
        // condition, so the id stays empty.
        idKnown_ = signedIn && o.playerIdFrames == 0;
        authStatusChanged_.Raise(o.status, o.error);
        if (signedIn && o.playerIdFrames > 0) {
            answers_.AfterFrames(o.playerIdFrames, [this] { idKnown_ = authenticated_; });
        }
    });
}

}  // namespace Platform
