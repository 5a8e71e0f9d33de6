#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/web/WebRequest.h"

namespace Platform::Web {

// A web backend for tests that answers from a script, frame-exactly and on the main thread. Answers are
// found by the address without its query; an address without a script fails (ConnectionError "no
// answer scripted for ..."). Every answer waits its frames (counted in Poll calls, one a frame) and the
// web requests then hold it until at least WebRequestSystem::kMinAnswerFrames frames after the call.
//     auto fake = std::make_unique<ScriptedWebBackend>();
//     ScriptedWebBackend& web = *fake;
//     WebRequestSystem::Current().SetBackend(std::move(fake));
//     web.AnswerText("http://storage/app_list/Zanpo/promote_list.txt", "-video\nHwatuTycoon");
class ScriptedWebBackend final : public WebBackend {
public:
    struct Answer {
        WebResponse response;
        int frames = 2;       // frames before it is handed back
        bool silent = false;  // never answers
    };

    void Script(const std::string& url, Answer answer);
    void AnswerBytes(const std::string& url, std::vector<std::uint8_t> bytes, int frames = 2);
    void AnswerText(const std::string& url, const std::string& text, int frames = 2);
    // A ProtocolError with this status and body (a storage's "404 Not Found" page).
    void AnswerStatus(const std::string& url, long status, const std::string& body = {}, int frames = 2);
    void Fail(const std::string& url, const std::string& error, int frames = 2);
    void Silence(const std::string& url);
    void Clear() { script_.clear(); }

    // Every address asked for, queries included, in order.
    const std::vector<std::string>& Requested() const { return requested_; }
    int Running() const { return static_cast<int>(running_.size()); }

    void Start(std::shared_ptr<detail::RequestState> request) override;
    std::vector<std::shared_ptr<detail::RequestState>> Poll() override;

private:
    struct Job {
        std::shared_ptr<detail::RequestState> request;
        int framesLeft = 0;
        bool silent = false;
    };
    std::map<std::string, Answer> script_;
    std::vector<std::string> requested_;
    std::vector<Job> running_;
};

}  // namespace Platform::Web
