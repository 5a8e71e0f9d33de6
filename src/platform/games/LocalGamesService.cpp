/*
 * Signs in the desktop's user without a server, with a random id from a small JSON file as the
 * identity. Authenticate reads or makes that id at once but answers some frames later, and the
 * signed-in state changes only in that answer. Each path through Authenticate posts one status
 * event, whether the sign-in succeeds, fails or is turned off.
 */
#include "platform/games/LocalGamesService.h"

#include <unistd.h>

#include <cstdlib>
#include <random>
#include <utility>

#include <nlohmann/json.hpp>

#include "base/Log.h"
#include "base/TextUtil.h"
#include "platform/core/LocalFiles.h"
#include "platform/core/ServiceSettings.h"

namespace Platform {

using DEZoveDaz::Util::Log;
using DEZoveDaz::Util::TextUtil::HexDigit;
using DEZoveDaz::Util::TextUtil::HexLetters;

const char* AuthStatusName(AuthStatus status) {
    switch (status) {
        case AuthStatus::SignedIn:
            return "SignedIn";
        case AuthStatus::SignedOut:
            return "SignedOut";
        case AuthStatus::Canceled:
            return "Canceled";
        case AuthStatus::Failed:
            return "Failed";
    }
    // Reached only by a value outside the enum, since the switch covers each status.
    return "?";
}

namespace {

// Accepts just the form that LoadOrMakePlayerId makes: "local-" (6 characters) and 16 lower-case
// hex digits, 22 in all. Change both together, or ids already kept stop counting.
bool IsPlayerId(const std::string& id) {
    if (id.size() != 22 || id.rfind("local-", 0) != 0) {
        return false;
    }
    for (std::size_t i = 6; i < id.size(); ++i) {
        const char c = id[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

std::string LoginName() {
    const char* user = std::getenv("USER");
    if (user != nullptr && user[0] != '\0') {
        return user;
    }
    return "Player";
}

}  // namespace

LocalGamesService::LocalGamesService(Options options) : options_(std::move(options)) {}

std::string LocalGamesService::LoadOrMakePlayerId() {
    std::string error;
    if (auto text = LocalFiles::ReadWhole(options_.file, error, 4096)) {
        const auto j = nlohmann::json::parse(*text, nullptr, false);
        if (j.is_object() && j.contains("playerId") && j["playerId"].is_string() &&
            IsPlayerId(j["playerId"].get<std::string>())) {
            return j["playerId"].get<std::string>();
        }
        // A file with other contents is not replaced, so sign-in goes on failing until it is
        // repaired or removed.
        Log::Error("Games service: " + options_.file.string() + " holds no player id; it is left as it is");
        return {};
    }
    if (!error.empty()) {
        Log::Error("Games service: " + error);
        return {};
    }
    std::random_device device;
    std::string id = "local-";
    for (int i = 0; i < 16; ++i) {
        id += HexDigit(device() % 16, HexLetters::Lower);
    }
    // An id that cannot be written is not used: the next run would make another one and the player
    // would change.
    if (!LocalFiles::WriteAtomically(options_.file, nlohmann::json{{"playerId", id}}.dump(), error)) {
        Log::Error("Games service: cannot keep the player id: " + error);
        return {};
    }
    return id;
}

void LocalGamesService::Authenticate() {
    if (authenticated_) {
        answers_.AfterFrames(options_.answerFrames,
                             [this] { authStatusChanged_.Raise(AuthStatus::SignedIn, std::nullopt); });
        return;
    }
    if (!options_.signsIn) {
        answers_.AfterFrames(options_.answerFrames, [this] {
            authStatusChanged_.Raise(AuthStatus::Canceled,
                                     std::string("sign-in is turned off in the settings"));
        });
        return;
    }
    std::string id = LoadOrMakePlayerId();
    answers_.AfterFrames(options_.answerFrames, [this, id = std::move(id)] {
        if (id.empty()) {
            authStatusChanged_.Raise(AuthStatus::Failed, std::string("the player id cannot be kept"));
            return;
        }
        // The id, the name and the flag are set before the event, so that its handlers already see
        // the signed-in player.
        playerId_ = id;
        displayName_ = options_.displayName.empty() ? LoginName() : options_.displayName;
        authenticated_ = true;
        authStatusChanged_.Raise(AuthStatus::SignedIn, std::nullopt);
    });
}

// Copies the values, so settings installed later do not change a service already made.
template <>
std::unique_ptr<IGamesService> MakeDefaultService<IGamesService>() {
    const ServiceSettings& s = ServiceSettings::Current();
    LocalGamesService::Options options;
    options.file = s.gamesServiceFile;
    options.signsIn = s.gamesServiceSignsIn;
    options.displayName = s.gamesServiceDisplayName;
    return std::make_unique<LocalGamesService>(std::move(options));
}

}  // namespace Platform
