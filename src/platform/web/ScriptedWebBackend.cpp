/*
 * Plays back prepared web answers without a network. The scripting methods fill a map keyed by the
 * address without its query, Start copies the matching answer into the request and queues a job,
 * and Poll counts the jobs down and hands back the finished ones. Because the copy is made in
 * Start, an answer must be scripted before the request starts, and later changes to the script
 * leave running jobs alone.
 */
#include "platform/web/ScriptedWebBackend.h"

#include <algorithm>

#include "platform/web/Url.h"

namespace Platform::Web {

void ScriptedWebBackend::Script(const std::string& url, Answer answer) {
    // A second script for the same address replaces the first. Answers are not used up: each later
    // request for the address gets the same one.
    script_[std::string(WithoutQuery(url))] = std::move(answer);
}

void ScriptedWebBackend::AnswerBytes(const std::string& url, std::vector<std::uint8_t> bytes, int frames) {
    Answer a;
    a.response.result = WebRequestResult::Success;
    a.response.responseCode = 200;
    a.response.body = std::move(bytes);
    a.frames = frames;
    Script(url, std::move(a));
}

void ScriptedWebBackend::AnswerText(const std::string& url, const std::string& text, int frames) {
    AnswerBytes(url, std::vector<std::uint8_t>(text.begin(), text.end()), frames);
}

void ScriptedWebBackend::AnswerStatus(const std::string& url, long status, const std::string& body,
                                      int frames) {
    Answer a;
    // 200 to 299 count as success with an empty error; 404 becomes a ProtocolError with the text
    // "HTTP 404".
    a.response.result =
        status >= 200 && status < 300 ? WebRequestResult::Success : WebRequestResult::ProtocolError;
    a.response.responseCode = status;
    a.response.error = a.response.result == WebRequestResult::Success ? "" : "HTTP " + std::to_string(status);
    a.response.body.assign(body.begin(), body.end());
    a.frames = frames;
    Script(url, std::move(a));
}

void ScriptedWebBackend::Fail(const std::string& url, const std::string& error, int frames) {
    Answer a;
    a.response.result = WebRequestResult::ConnectionError;
    a.response.error = error;
    a.frames = frames;
    Script(url, std::move(a));
}

void ScriptedWebBackend::Silence(const std::string& url) {
    Answer a;
    a.silent = true;
    Script(url, std::move(a));
}

void ScriptedWebBackend::Start(std::shared_ptr<detail::RequestState> request) {
    // Recorded before the lookup, so addresses without a script show up in Requested() too.
    requested_.push_back(request->url);
    Job r;
    const auto it = script_.find(std::string(WithoutQuery(request->url)));
    if (it == script_.end()) {
        request->response.result = WebRequestResult::ConnectionError;
        request->response.error = "no answer scripted for " + std::string(WithoutQuery(request->url));
        r.framesLeft = 2;
    } else {
        request->response = it->second.response;
        if (request->response.body.size() > request->maxBytes) {
            // The whole response is replaced, so the scripted status and body are gone as well. A
            // body of exactly maxBytes still passes.
            request->response = WebResponse{};
            request->response.error =
                "the answer is larger than " + std::to_string(request->maxBytes) + " bytes";
        }
        r.framesLeft = it->second.frames;
        r.silent = it->second.silent;
    }
    // Moved last, because the lines above still read the request.
    r.request = std::move(request);
    running_.push_back(std::move(r));
}

std::vector<std::shared_ptr<detail::RequestState>> ScriptedWebBackend::Poll() {
    std::vector<std::shared_ptr<detail::RequestState>> out;
    for (auto it = running_.begin(); it != running_.end();) {
        // An aborted job is dropped without being handed back. This is also the one way a silent
        // job leaves the list.
        if (it->request->aborted.load()) {
            it = running_.erase(it);
            continue;
        }
        // Counts down before comparing: 2 frames finish on the second Poll, while 1, 0 or less
        // finish on the first. The silent test comes first, so silent jobs never count down.
        if (!it->silent && --it->framesLeft <= 0) {
            // The byte count has to be stored before the move, which leaves it->request null.
            it->request->downloadedBytes.store(it->request->response.body.size());
            out.push_back(std::move(it->request));
            it = running_.erase(it);
        } else {
            ++it;
        }
    }
    return out;
}

}  // namespace Platform::Web
