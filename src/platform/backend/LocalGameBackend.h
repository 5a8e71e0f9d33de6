#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/backend/IGameBackend.h"

struct sqlite3;

namespace Platform {

// The hosted backend on this machine: one SQLite file plays the server (every player of the machine
// shares it, so a message sent by one account reaches another; LocalBackendStore.h), a small file keeps
// this device's guest key. Values reach SQLite only as bound parameters. Passwords are kept as salted PBKDF2
// hashes and the guest key as its SHA-256 (PasswordHash.h); neither is ever logged. The server checks every
// call against the logged-in account: messages go out under its own id and nickname, and only their receiver
// reads or deletes them.
//
// The calls are split by job: LocalGameBackend.cpp (starting, answering, refusing),
// LocalGameBackendAccounts.cpp (sign-up and the logins), LocalGameBackendNicknames.cpp (the nickname and
// the lookup by it), LocalGameBackendMessages.cpp (game-log records and messages).
class LocalGameBackend final : public IGameBackend {
public:
    struct Options {
        std::filesystem::path database;    // the "server"
        std::filesystem::path deviceFile;  // this device's guest key (mode 0600)
        int answerFrames = 2;
        std::uint32_t passwordIterations = 10000;
    };

    explicit LocalGameBackend(Options options);
    ~LocalGameBackend() override;

    void Initialize(std::function<void(bool success)> onDone) override;

    void CustomLogin(const std::string& id, const std::string& password, BackendCallback onAnswer) override;
    void CustomSignUp(const std::string& id, const std::string& password, BackendCallback onAnswer) override;
    void GuestLogin(BackendCallback onAnswer) override;
    bool IsLoggedIn() const override { return !accountInDate_.empty(); }
    std::string AccountInDate() const override { return accountInDate_; }
    std::string Nickname() const override { return nickname_; }

    void UpdateNickname(const std::string& nickname, BackendCallback onAnswer) override;
    void GetUserInfoByNickname(const std::string& nickname, BackendCallback onAnswer) override;
    void InsertLog(const std::string& logType, const std::vector<std::pair<std::string, std::string>>& params,
                   BackendCallback onAnswer) override;
    void SendMessage(const std::string& receiverInDate, const std::string& content,
                     BackendCallback onAnswer) override;
    void GetReceivedMessageList(BackendCallback onAnswer) override;
    void GetReceivedMessage(const std::string& inDate, BackendCallback onAnswer) override;
    void DeleteReceivedMessage(const std::string& inDate, BackendCallback onAnswer) override;

    // Longest nickname and message, in characters.
    static constexpr std::size_t kMaxNicknameLength = 20;
    static constexpr std::size_t kMaxContentLength = 500;

private:
    struct Account {
        std::string inDate;
        std::string nickname;
    };

    void Answer(BackendCallback onAnswer, BackendResult result);
    // Answers and, when the result is a success, makes `account` the logged-in one as it arrives.
    void AnswerLogin(BackendCallback onAnswer, BackendResult result, Account account);
    // The failure to answer when the client cannot make calls now (not initialised, or not logged in
    // when `needsLogin`).
    std::optional<BackendResult> Refusal(bool needsLogin) const;
    std::optional<std::string> LoadOrMakeGuestKey(std::string& error);

    Options options_;
    sqlite3* db_ = nullptr;
    std::string accountInDate_;
    std::string nickname_;
};

}  // namespace Platform
