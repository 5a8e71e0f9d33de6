/*
 * Answers backend calls from a script and keeps a record of them. Most calls go through Run, which
 * lets Next record the call and pick its answer, then hands that to AnswerAfter; Initialize uses
 * Next as well but answers through AnswerInitialize. Arguments are recorded but do not affect the
 * answer, so any password logs in unless a failure is scripted. Login state and nickname change
 * through the onSuccess steps, so a failed answer leaves them alone.
 */
#include "platform/backend/FakeGameBackend.h"

#include <utility>

namespace Platform {

const char* FakeGameBackend::OpName(Op op) {
    switch (op) {
        case Op::Initialize:
            return "Initialize";
        case Op::CustomLogin:
            return "CustomLogin";
        case Op::CustomSignUp:
            return "CustomSignUp";
        case Op::GuestLogin:
            return "GuestLogin";
        case Op::UpdateNickname:
            return "UpdateNickname";
        case Op::GetUserInfoByNickname:
            return "GetUserInfoByNickname";
        case Op::InsertLog:
            return "InsertLog";
        case Op::SendMessage:
            return "SendMessage";
        case Op::GetReceivedMessageList:
            return "GetReceivedMessageList";
        case Op::GetReceivedMessage:
            return "GetReceivedMessage";
        case Op::DeleteReceivedMessage:
            return "DeleteReceivedMessage";
    }
    // An Op added without a case above shows up as "?" in CallLog.
    return "?";
}

void FakeGameBackend::Script(Op op, BackendResult result, int frames) {
    // Scripts are used up in order: with "401" and then a success queued for CustomLogin, the
    // first login fails, the second succeeds and the third gets the default.
    scripts_[op].push_back({std::move(result), frames, false});
}

void FakeGameBackend::Silence(Op op) {
    // A silence takes one place in the same queue as the scripts. Its result and frame count go
    // unused, because callers of Next stop at the silent flag.
    scripts_[op].push_back({BackendResult{}, 0, true});
}

void FakeGameBackend::SetDefault(Op op, BackendResult result, int frames) {
    defaults_[op] = {std::move(result), frames, false};
}

// Takes effect at once, but AccountInDate and Nickname stay empty until a login has succeeded.
void FakeGameBackend::SetLoginAccount(std::string inDate, std::string nickname) {
    accountInDate_ = std::move(inDate);
    nickname_ = std::move(nickname);
}

int FakeGameBackend::CountCalls(Op op) const {
    int n = 0;
    for (const Call& c : calls_) {
        n += c.op == op ? 1 : 0;
    }
    return n;
}

// A call of InsertLog with type "Shop" and the pair a, 1 reads "InsertLog(Shop,a=1)". Arguments
// are not escaped, so a comma inside one looks like a separator.
std::string FakeGameBackend::CallLog() const {
    std::string out;
    for (const Call& c : calls_) {
        if (!out.empty()) {
            out += ' ';
        }
        out += OpName(c.op);
        out += '(';
        for (std::size_t i = 0; i < c.args.size(); ++i) {
            out += (i > 0 ? "," : "") + c.args[i];
        }
        out += ')';
    }
    return out;
}

FakeGameBackend::Scripted FakeGameBackend::Next(Op op, std::vector<std::string> args) {
    // Recorded before an answer is chosen, so silent and failing calls count too.
    calls_.push_back({op, std::move(args)});
    // operator[] makes an empty queue for an operation never scripted, so one empty check covers
    // both cases.
    auto& queue = scripts_[op];
    if (!queue.empty()) {
        Scripted s = std::move(queue.front());
        queue.pop_front();
        return s;
    }
    if (auto it = defaults_.find(op); it != defaults_.end()) {
        // Returned as a copy; unlike a script, a default is not used up.
        return it->second;
    }
    return {BackendResult::Success("200"), 2, false};
}

void FakeGameBackend::Run(Op op, std::vector<std::string> args, BackendCallback onAnswer,
                          std::function<void()> onSuccess) {
    Scripted s = Next(op, std::move(args));
    if (s.silent) {
        // Neither onSuccess nor onAnswer will run, so a silent login stays logged out, and a
        // silent request in the send queue blocks the queue.
        return;
    }
    AnswerAfter(s.frames, std::move(onAnswer), std::move(s.result), std::move(onSuccess));
}

void FakeGameBackend::Initialize(std::function<void(bool success)> onDone) {
    Scripted s = Next(Op::Initialize, {});
    if (s.silent) {
        return;
    }
    AnswerInitialize(s.frames, s.result.IsSuccess(), std::move(onDone));
}

void FakeGameBackend::CustomLogin(const std::string& id, const std::string& password,
                                  BackendCallback onAnswer) {
    // The flag turns when the answer arrives, not at the call. Nothing in this class turns it
    // back, so a later failed login leaves the account logged in.
    Run(Op::CustomLogin, {id, password}, std::move(onAnswer), [this] { loggedIn_ = true; });
}

void FakeGameBackend::CustomSignUp(const std::string& id, const std::string& password,
                                   BackendCallback onAnswer) {
    Run(Op::CustomSignUp, {id, password}, std::move(onAnswer), [this] { loggedIn_ = true; });
}

void FakeGameBackend::GuestLogin(BackendCallback onAnswer) {
    Run(Op::GuestLogin, {}, std::move(onAnswer), [this] { loggedIn_ = true; });
}

void FakeGameBackend::UpdateNickname(const std::string& nickname, BackendCallback onAnswer) {
    // The nickname is copied into the step, since the caller's string may be gone when the answer
    // comes frames later.
    Run(Op::UpdateNickname, {nickname}, std::move(onAnswer), [this, nickname] { nickname_ = nickname; });
}

void FakeGameBackend::GetUserInfoByNickname(const std::string& nickname, BackendCallback onAnswer) {
    // No account is looked up: without a script or default holding rows, the answer is a success
    // whose Rows() is empty.
    Run(Op::GetUserInfoByNickname, {nickname}, std::move(onAnswer));
}

void FakeGameBackend::InsertLog(const std::string& logType,
                                const std::vector<std::pair<std::string, std::string>>& params,
                                BackendCallback onAnswer) {
    std::vector<std::string> args{logType};
    for (const auto& [k, v] : params) {
        args.push_back(k + "=" + v);
    }
    Run(Op::InsertLog, std::move(args), std::move(onAnswer));
}

void FakeGameBackend::SendMessage(const std::string& receiverInDate, const std::string& content,
                                  BackendCallback onAnswer) {
    Run(Op::SendMessage, {receiverInDate, content}, std::move(onAnswer));
}

void FakeGameBackend::GetReceivedMessageList(BackendCallback onAnswer) {
    Run(Op::GetReceivedMessageList, {}, std::move(onAnswer));
}

void FakeGameBackend::GetReceivedMessage(const std::string& inDate, BackendCallback onAnswer) {
    // Reading or deleting changes no stored message; a test scripts the list it expects
    // afterwards.
    Run(Op::GetReceivedMessage, {inDate}, std::move(onAnswer));
}

void FakeGameBackend::DeleteReceivedMessage(const std::string& inDate, BackendCallback onAnswer) {
    Run(Op::DeleteReceivedMessage, {inDate}, std::move(onAnswer));
}

}  // namespace Platform
