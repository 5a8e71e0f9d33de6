/*
 * Starts and closes the local backend and delivers its answers. Each call does its database work
 * at once and builds the whole result; Answer and AnswerLogin then hand it to AnswerAfter with the
 * configured number of frames. The login state changes only in the step passed along with a
 * login's answer, so until that arrives IsLoggedIn still reports the old state.
 */
#include "platform/backend/LocalGameBackend.h"

#include <utility>

#include "platform/backend/LocalBackendStore.h"
#include "platform/core/ServiceSettings.h"

namespace Platform {

LocalGameBackend::LocalGameBackend(Options options) : options_(std::move(options)) {}

LocalGameBackend::~LocalGameBackend() {
    if (db_ != nullptr) {
        sqlite3_close(db_);
    }
}

void LocalGameBackend::Answer(BackendCallback onAnswer, BackendResult result) {
    AnswerAfter(options_.answerFrames, std::move(onAnswer), std::move(result));
}

void LocalGameBackend::AnswerLogin(BackendCallback onAnswer, BackendResult result, Account account) {
    AnswerAfter(options_.answerFrames, std::move(onAnswer), std::move(result),
                [this, account = std::move(account)] {
                    accountInDate_ = account.inDate;
                    nickname_ = account.nickname;
                });
}

// The database is checked before the login, so a client that is neither started nor logged in gets
// 503, not 401.
std::optional<BackendResult> LocalGameBackend::Refusal(bool needsLogin) const {
    if (!IsInitialized() || db_ == nullptr) {
        return BackendResult::Failure("503", "ServiceUnavailableException", "the backend is not initialised");
    }
    if (needsLogin && accountInDate_.empty()) {
        return BackendResult::Failure("401", "BadUnauthorizedException", "not logged in");
    }
    return std::nullopt;
}

// A failed open leaves db_ null, so a later call tries again; an open database is kept.
void LocalGameBackend::Initialize(std::function<void(bool success)> onDone) {
    if (db_ == nullptr) {
        db_ = LocalBackendStore::Open(options_.database);
    }
    AnswerInitialize(options_.answerFrames, db_ != nullptr, std::move(onDone));
}

template <>
std::unique_ptr<IGameBackend> MakeDefaultService<IGameBackend>() {
    const ServiceSettings& s = ServiceSettings::Current();
    LocalGameBackend::Options options;
    options.database = s.backendDatabase;
    options.deviceFile = s.backendDeviceFile;
    return std::make_unique<LocalGameBackend>(std::move(options));
}

}  // namespace Platform
