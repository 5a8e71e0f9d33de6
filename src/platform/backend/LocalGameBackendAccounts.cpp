/*
 * Signs accounts up and logs them in, by custom id and password or by the guest key of this
 * device. Each call passes Refusal first, then works on the accounts table and ends in a single
 * answer. Successful paths go through AnswerLogin, which sets the logged-in account; failures go
 * through Answer and leave the current login as it was. A guest account is found by the hash of
 * the key in the device file, so losing that file means starting another account.
 */
#include "platform/backend/LocalGameBackend.h"

#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "base/DateTime.h"
#include "base/Log.h"
#include "base/WallClock.h"
#include "platform/backend/LocalBackendStore.h"
#include "platform/backend/PasswordHash.h"
#include "platform/core/LocalFiles.h"

// The accounts of the local backend: sign-up and login with a custom id and password, and the guest
// account of this device.
namespace Platform {

using DEZoveDaz::Util::Log;
using DEZoveDaz::Util::WallClock;
using json = nlohmann::json;
using namespace LocalBackendStore;

namespace {

// A custom id is clean text of at most 128 characters without outer space; a password has 1 to 256
// bytes.
bool IsUsableCustomAccount(const std::string& id, const std::string& password) {
    return IsCleanText(id, 128, true) && !password.empty() && password.size() <= 256;
}

}  // namespace

void LocalGameBackend::CustomLogin(const std::string& id, const std::string& password,
                                   BackendCallback onAnswer) {
    if (auto refused = Refusal(false)) {
        return Answer(std::move(onAnswer), *refused);
    }
    if (!IsUsableCustomAccount(id, password)) {
        return Answer(std::move(onAnswer), BadParameter("customId or password"));
    }
    Statement s(db_, "SELECT inDate, passwordRecord, ifnull(nickname, '') FROM accounts WHERE customId = ?1");
    // The code is kept because three outcomes matter: a row is a known id, SQLITE_DONE an unknown
    // one, and anything else a database failure.
    const int rc = s.Bind(1, id).Step();
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        return Answer(std::move(onAnswer), Internal(db_));
    }
    // The order matters: Text(1) may be read only when a row came, and the first test stops the
    // evaluation otherwise. An unknown id and a wrong password share one answer, so the caller
    // cannot tell which it was.
    if (rc == SQLITE_DONE || !PasswordHash::Verify(password, s.Text(1))) {
        return Answer(std::move(onAnswer),
                      BackendResult::Failure("401", "BadUnauthorizedException", "bad customId or password"));
    }
    AnswerLogin(std::move(onAnswer), BackendResult::Success("200"), Account{s.Text(0), s.Text(2)});
}

void LocalGameBackend::CustomSignUp(const std::string& id, const std::string& password,
                                    BackendCallback onAnswer) {
    if (auto refused = Refusal(false)) {
        return Answer(std::move(onAnswer), *refused);
    }
    if (!IsUsableCustomAccount(id, password)) {
        return Answer(std::move(onAnswer), BadParameter("customId or password"));
    }
    const std::string inDate = NewInDate();
    Statement s(db_,
                "INSERT INTO accounts(inDate, customId, passwordRecord, createdAt) VALUES(?1, ?2, ?3, ?4)");
    // The record and the time are temporaries; Bind passes SQLITE_TRANSIENT, so SQLite takes its
    // own copy before they go away.
    s.Bind(1, inDate)
        .Bind(2, id)
        .Bind(3, PasswordHash::MakeRecord(password, options_.passwordIterations))
        .Bind(4, WallClock::LocalNow().ToString());
    const int rc = s.Step();
    // No lookup comes before the insert: the table's constraint decides whether the id is free, so
    // the check and the write are a single step.
    if (rc == SQLITE_CONSTRAINT) {
        return Answer(std::move(onAnswer), Duplicated("customId"));
    }
    if (rc != SQLITE_DONE) {
        return Answer(std::move(onAnswer), Internal(db_));
    }
    // A fresh account has no nickname yet, hence the empty one. The id is the same value that went
    // into the row.
    AnswerLogin(std::move(onAnswer), BackendResult::Success("201"), Account{inDate, ""});
}

// Returns the stored key, or makes one when there is no usable file. No value means that the key
// could not be read or kept, and `error` then says why.
std::optional<std::string> LocalGameBackend::LoadOrMakeGuestKey(std::string& error) {
    const std::optional<std::string> text = LocalFiles::ReadWhole(options_.deviceFile, error, 4096);
    if (text) {
        // With exceptions switched off, broken JSON gives a discarded value that is not an object,
        // so it takes the same path as a file without a usable key.
        const json j = json::parse(*text, nullptr, false);
        if (j.is_object() && j.contains("guestKey") && j["guestKey"].is_string()) {
            const std::string key = j["guestKey"].get<std::string>();
            // 32 random bytes make 64 hex digits; a key of another length or with other characters
            // is not accepted.
            if (key.size() == 64 && PasswordHash::FromHex(key)) {
                return key;
            }
        }
        // Keep the unreadable file for whoever looks into it, and start a new guest account; when it cannot
        // be moved, no new key goes over it.
        const std::optional<std::filesystem::path> aside = LocalFiles::KeepAside(options_.deviceFile, error);
        if (!aside) {
            error = "the device file " + options_.deviceFile.string() +
                    " cannot be read and stays where it is (" + error + ")";
            return std::nullopt;
        }
        Log::Error("Local backend: the device file " + options_.deviceFile.string() +
                   " cannot be read; it was moved to " + aside->string() + " and a new guest account starts");
    } else if (!error.empty()) {
        // No text but an error means that the read itself failed. Writing a new key here could
        // replace a good one and cut the player off from the guest account. No text and no error
        // goes on to a new key.
        return std::nullopt;
    }
    const std::string key = PasswordHash::ToHex(PasswordHash::RandomBytes(32));
    // The key is returned only once it is on disk. Otherwise an account would be created for a key
    // that the next start could not find.
    if (!LocalFiles::WriteAtomically(options_.deviceFile, json{{"guestKey", key}}.dump(), error)) {
        return std::nullopt;
    }
    return key;
}

void LocalGameBackend::GuestLogin(BackendCallback onAnswer) {
    if (auto refused = Refusal(false)) {
        return Answer(std::move(onAnswer), *refused);
    }
    std::string error;
    const std::optional<std::string> key = LoadOrMakeGuestKey(error);
    if (!key) {
        Log::Error("Local backend: no guest key: " + error);
        return Answer(std::move(onAnswer),
                      BackendResult::Failure("500", "InternalServerError", "the guest key cannot be kept"));
    }
    // The hash covers the 64 hex characters as text, not the 32 bytes they stand for. Hashing the
    // decoded bytes instead would no longer match the stored rows.
    const std::string keyHash = PasswordHash::ToHex(PasswordHash::Sha256(*key));
    {
        // The inner scope finalizes this lookup before the insert below is prepared.
        Statement s(db_, "SELECT inDate, ifnull(nickname, '') FROM accounts WHERE guestKeyHash = ?1");
        const int rc = s.Bind(1, keyHash).Step();
        if (rc == SQLITE_ROW) {
            return AnswerLogin(std::move(onAnswer), BackendResult::Success("200"),
                               Account{s.Text(0), s.Text(1)});
        }
        if (rc != SQLITE_DONE) {
            return Answer(std::move(onAnswer), Internal(db_));
        }
    }
    // The key has no account yet, so one is created. The answer is 201 here and 200 for an account
    // that already existed.
    const std::string inDate = NewInDate();
    Statement insert(db_, "INSERT INTO accounts(inDate, guestKeyHash, createdAt) VALUES(?1, ?2, ?3)");
    if (insert.Bind(1, inDate).Bind(2, keyHash).Bind(3, WallClock::LocalNow().ToString()).Step() !=
        SQLITE_DONE) {
        return Answer(std::move(onAnswer), Internal(db_));
    }
    AnswerLogin(std::move(onAnswer), BackendResult::Success("201"), Account{inDate, ""});
}

}  // namespace Platform
