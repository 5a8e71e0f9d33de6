#pragma once

#include <filesystem>
#include <string>

#include "platform/core/MainThreadQueue.h"
#include "platform/games/IGamesService.h"

namespace Platform {

// The games service of the desktop: the player is the desktop's user. Signing in succeeds unless the
// settings say otherwise; the player id is made once (random) and kept in a file, the shown name is the
// setting or the user's login name.
class LocalGamesService final : public IGamesService {
public:
    struct Options {
        std::filesystem::path file;  // keeps the player id
        bool signsIn = true;
        std::string displayName;  // empty: the login name, else "Player"
        int answerFrames = 2;
    };
    explicit LocalGamesService(Options options);

    void Authenticate() override;
    bool IsAuthenticated() const override { return authenticated_; }
    std::string PlayerId() const override { return authenticated_ ? playerId_ : std::string(); }
    std::string DisplayName() const override { return authenticated_ ? displayName_ : std::string(); }
    bool IsAvailable() const override { return true; }

private:
    // The kept id, or a new one written to the file; empty with an error line when it cannot be kept.
    std::string LoadOrMakePlayerId();

    Options options_;
    bool authenticated_ = false;
    std::string playerId_;
    std::string displayName_;
    AnswerPoster answers_;
};

}  // namespace Platform
