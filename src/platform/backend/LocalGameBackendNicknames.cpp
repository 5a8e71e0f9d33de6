/*
 * Changes the logged-in account's nickname and finds an account by nickname. Both calls need a
 * login and work directly on the accounts table. The database has the new name at once, while the
 * nickname_ copy follows when the answer arrives.
 */
#include "platform/backend/LocalGameBackend.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "platform/backend/LocalBackendStore.h"

// The nicknames of the local backend: the logged-in account's own, and the lookup of a player by it.
namespace Platform {

using json = nlohmann::json;
using namespace LocalBackendStore;

void LocalGameBackend::UpdateNickname(const std::string& nickname, BackendCallback onAnswer) {
    if (auto refused = Refusal(true)) {
        return Answer(std::move(onAnswer), *refused);
    }
    if (!IsCleanText(nickname, kMaxNicknameLength, true)) {
        return Answer(std::move(onAnswer), BadParameter("nickname"));
    }
    Statement s(db_, "UPDATE accounts SET nickname = ?1 WHERE inDate = ?2");
    const int rc = s.Bind(1, nickname).Bind(2, accountInDate_).Step();
    // A nickname the table's constraint rejects is reported as taken; there is no separate lookup
    // before the UPDATE.
    if (rc == SQLITE_CONSTRAINT) {
        return Answer(std::move(onAnswer), Duplicated("nickname"));
    }
    if (rc != SQLITE_DONE) {
        return Answer(std::move(onAnswer), Internal(db_));
    }
    // The account is captured now and compared on arrival. If a login to account B lands before
    // the answer for account A, A's new nickname must not become B's.
    AnswerAfter(options_.answerFrames, std::move(onAnswer), BackendResult::Success("204"),
                [this, account = accountInDate_, nickname] {
                    if (accountInDate_ == account) {
                        nickname_ = nickname;
                    }
                });
}

void LocalGameBackend::GetUserInfoByNickname(const std::string& nickname, BackendCallback onAnswer) {
    if (auto refused = Refusal(true)) {
        return Answer(std::move(onAnswer), *refused);
    }
    // Text that could not be a nickname is answered as not found, not as a bad parameter, so the
    // caller has one case for "no such player".
    if (!IsCleanText(nickname, kMaxNicknameLength, false)) {
        return Answer(std::move(onAnswer), NotFound("nickname"));
    }
    Statement s(db_, "SELECT inDate, nickname FROM accounts WHERE nickname = ?1");
    if (auto failure = LookupFailure(s.Bind(1, nickname).Step(), db_, "nickname")) {
        return Answer(std::move(onAnswer), *failure);
    }
    json row{{"inDate", BackendRows::TextValue(s.Text(0))}, {"nickname", BackendRows::TextValue(s.Text(1))}};
    Answer(std::move(onAnswer), BackendResult::Success("200", json{{"rows", json::array({row})}}));
}

}  // namespace Platform
