#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend/BackendResult.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/Service.h"

namespace Platform {

class IGameBackend;

// The backend's send queue: requests queued here run one after another, each starting when the one
// before it has answered, and each answers through its own callback. Main thread only.
class BackendSendQueue {
public:
    using Request = std::function<void(IGameBackend&, BackendCallback)>;

    explicit BackendSendQueue(IGameBackend& backend) : backend_(backend) {}

    // Queues any call of the backend: `request` is started with the backend and the callback it must
    // answer; `onAnswer` gets that answer.
    void Enqueue(Request request, BackendCallback onAnswer);

    void GetReceivedMessageList(BackendCallback onAnswer);
    void GetReceivedMessage(std::string inDate, BackendCallback onAnswer);
    void DeleteReceivedMessage(std::string inDate, BackendCallback onAnswer);
    void UpdateNickname(std::string nickname, BackendCallback onAnswer);

    // Requests waiting, the running one included.
    std::size_t Count() const { return waiting_.size() + (running_ ? 1 : 0); }

private:
    struct Entry {
        Request request;
        BackendCallback onAnswer;
    };
    void StartNext();

    IGameBackend& backend_;
    std::deque<Entry> waiting_;
    bool running_ = false;
    std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};

// The hosted game backend: accounts (custom id and password, or a guest account of this device), the
// account's nickname, player lookup by nickname, game-log records and messages between players. Every
// call answers once through its callback, on the main thread, a few frames after the call and never
// inside it; calls before a successful initialisation fail with "503". The client's own state (the
// logged-in account, its nickname) changes when an answer arrives.
class IGameBackend {
public:
    IGameBackend() : sendQueue_(*this) {}
    virtual ~IGameBackend() = default;
    IGameBackend(const IGameBackend&) = delete;
    IGameBackend& operator=(const IGameBackend&) = delete;

    // Starts the client; `onDone` is told whether it succeeded.
    virtual void Initialize(std::function<void(bool success)> onDone) = 0;
    // The initialisation has answered with success.
    bool IsInitialized() const { return initialized_; }

    virtual void CustomLogin(const std::string& id, const std::string& password,
                             BackendCallback onAnswer) = 0;
    virtual void CustomSignUp(const std::string& id, const std::string& password,
                              BackendCallback onAnswer) = 0;
    // Logs in with this device's guest account, creating it on first use.
    virtual void GuestLogin(BackendCallback onAnswer) = 0;
    virtual bool IsLoggedIn() const = 0;
    // The logged-in account's id (its "inDate") and nickname; empty when none.
    virtual std::string AccountInDate() const = 0;
    virtual std::string Nickname() const = 0;

    // Sets the logged-in account's nickname; "409" when another account has it, "400" when it is not a
    // usable nickname.
    virtual void UpdateNickname(const std::string& nickname, BackendCallback onAnswer) = 0;
    // Rows with the player's "inDate" and "nickname"; "404" when no account has the nickname.
    virtual void GetUserInfoByNickname(const std::string& nickname, BackendCallback onAnswer) = 0;

    // A game-log record of the logged-in account: its type and named texts.
    virtual void InsertLog(const std::string& logType,
                           const std::vector<std::pair<std::string, std::string>>& params,
                           BackendCallback onAnswer) = 0;

    // A message from the logged-in account to the account with that id.
    virtual void SendMessage(const std::string& receiverInDate, const std::string& content,
                             BackendCallback onAnswer) = 0;
    // The logged-in account's received messages that it has not deleted, oldest first; each row has
    // "inDate", "content", "senderNickname", "senderInDate", "sentDate" (texts) and "isRead",
    // "isReceiverDelete", "isSenderDelete" (booleans).
    virtual void GetReceivedMessageList(BackendCallback onAnswer) = 0;
    // One received message as "row"; reading it marks it read.
    virtual void GetReceivedMessage(const std::string& inDate, BackendCallback onAnswer) = 0;
    virtual void DeleteReceivedMessage(const std::string& inDate, BackendCallback onAnswer) = 0;

    BackendSendQueue& SendQueue() { return sendQueue_; }

protected:
    // How every implementation answers a call: `frames` frames from now, on the main thread. A successful
    // answer first changes the client's state (`onSuccess`: the logged-in account, its nickname), then
    // reaches the callback. Answers still on their way are dropped with the backend.
    void AnswerAfter(int frames, BackendCallback onAnswer, BackendResult result,
                     std::function<void()> onSuccess = {});
    // The initialisation's answer, `frames` frames from now: IsInitialized() turns `ok`, then `onDone`
    // is told.
    void AnswerInitialize(int frames, bool ok, std::function<void(bool success)> onDone);

private:
    BackendSendQueue sendQueue_;
    AnswerPoster answers_;
    bool initialized_ = false;
};

template <>
std::unique_ptr<IGameBackend> MakeDefaultService<IGameBackend>();

}  // namespace Platform
