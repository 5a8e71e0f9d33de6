#pragma once

#include <deque>
#include <optional>
#include <string>

#include "platform/core/MainThreadQueue.h"
#include "platform/games/IGamesService.h"

namespace Platform {

// The games service of the tests. Each Authenticate takes the next scripted outcome (by default a
// sign-in after 2 frames); the player id may arrive some frames after the signed-in status, or never.
class FakeGamesService final : public IGamesService {
public:
    struct Outcome {
        std::optional<AuthStatus> status = AuthStatus::SignedIn;
        std::optional<std::string> error;
        int frames = 2;
        bool silent = false;     // no status event at all
        int playerIdFrames = 0;  // frames after the status until the player id is known; -1 never
    };

    void Script(Outcome outcome) { outcomes_.push_back(std::move(outcome)); }
    void SetPlayer(std::string id, std::string displayName);
    // Signed in from the start (a returning player), or signed out.
    void SetAuthenticated(bool authenticated);
    void SetAvailable(bool available) { available_ = available; }
    int AuthenticateCalls() const { return calls_; }

    void Authenticate() override;
    bool IsAuthenticated() const override { return authenticated_; }
    std::string PlayerId() const override { return authenticated_ && idKnown_ ? playerId_ : std::string(); }
    std::string DisplayName() const override { return authenticated_ ? displayName_ : std::string(); }
    bool IsAvailable() const override { return available_; }

private:
    std::deque<Outcome> outcomes_;
    bool authenticated_ = false;
    bool idKnown_ = false;
    bool available_ = true;
    std::string playerId_ = "fake-player";
    std::string displayName_ = "Fake Player";
    int calls_ = 0;
    AnswerPoster answers_;
};

}  // namespace Platform
