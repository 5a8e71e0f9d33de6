#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/backend/IGameBackend.h"

namespace Platform {

// The backend of the tests: every call is recorded and answered from a script. A call with nothing
// scripted for it answers with its operation's default (success, no rows, after 2 frames). A scripted
// answer may come later, fail, or never come (silence).
//
//     FakeGameBackend backend;
//     ScopedService<IGameBackend> use(backend);
//     backend.Script(FakeGameBackend::Op::CustomLogin, BackendResult::Failure("401",
//     "BadUnauthorizedException", "")); backend.Silence(FakeGameBackend::Op::SendMessage);
class FakeGameBackend final : public IGameBackend {
public:
    enum class Op {
        Initialize,
        CustomLogin,
        CustomSignUp,
        GuestLogin,
        UpdateNickname,
        GetUserInfoByNickname,
        InsertLog,
        SendMessage,
        GetReceivedMessageList,
        GetReceivedMessage,
        DeleteReceivedMessage,
    };
    static const char* OpName(Op op);

    struct Call {
        Op op;
        std::vector<std::string> args;  // in the order of the call's parameters (log parameters as key=value)
    };

    // The answer of the next call of `op` (queued behind earlier scripts of the same operation). An
    // Initialize script answers with result.IsSuccess().
    void Script(Op op, BackendResult result, int frames = 2);
    // The next call of `op` never answers.
    void Silence(Op op);
    // The answer of every call of `op` without a script of its own.
    void SetDefault(Op op, BackendResult result, int frames = 2);

    // The account a successful login or sign-up logs in (nickname empty by default).
    void SetLoginAccount(std::string inDate, std::string nickname);

    const std::vector<Call>& Calls() const { return calls_; }
    int CountCalls(Op op) const;
    // "CustomLogin(id,pw) GuestLogin() ..." in call order.
    std::string CallLog() const;

    void Initialize(std::function<void(bool success)> onDone) override;
    void CustomLogin(const std::string& id, const std::string& password, BackendCallback onAnswer) override;
    void CustomSignUp(const std::string& id, const std::string& password, BackendCallback onAnswer) override;
    void GuestLogin(BackendCallback onAnswer) override;
    bool IsLoggedIn() const override { return loggedIn_; }
    std::string AccountInDate() const override { return loggedIn_ ? accountInDate_ : std::string(); }
    std::string Nickname() const override { return loggedIn_ ? nickname_ : std::string(); }
    void UpdateNickname(const std::string& nickname, BackendCallback onAnswer) override;
    void GetUserInfoByNickname(const std::string& nickname, BackendCallback onAnswer) override;
    void InsertLog(const std::string& logType, const std::vector<std::pair<std::string, std::string>>& params,
                   BackendCallback onAnswer) override;
    void SendMessage(const std::string& receiverInDate, const std::string& content,
                     BackendCallback onAnswer) override;
    void GetReceivedMessageList(BackendCallback onAnswer) override;
    void GetReceivedMessage(const std::string& inDate, BackendCallback onAnswer) override;
    void DeleteReceivedMessage(const std::string& inDate, BackendCallback onAnswer) override;

private:
    struct Scripted {
        BackendResult result;
        int frames = 2;
        bool silent = false;
    };
    Scripted Next(Op op, std::vector<std::string> args);
    // Records the call and answers it from the script; `onSuccess` changes the client's state as a
    // successful answer arrives.
    void Run(Op op, std::vector<std::string> args, BackendCallback onAnswer,
             std::function<void()> onSuccess = {});

    std::map<Op, std::deque<Scripted>> scripts_;
    std::map<Op, Scripted> defaults_;
    std::vector<Call> calls_;
    bool loggedIn_ = false;
    std::string accountInDate_ = "fake-account";
    std::string nickname_;
};

}  // namespace Platform
