/*
 * Carries GET requests from a caller's handle to a backend and back to the main thread. Send
 * passes the shared request state through WebRequestSystem to the backend, and the local backend
 * queues it for a single worker thread. In its frame hook the system polls for answered requests,
 * holds each one until it is old enough, decodes a wanted picture, marks the request done and runs
 * its callback. Handle, system and backend share ownership of the state, so dropping a handle does
 * not free memory the worker still uses. Aborting sets an atomic flag, and delivery skips flagged
 * requests.
 */
#include "platform/web/WebRequest.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "base/Log.h"
#include "platform/web/FileSource.h"
#include "platform/web/HttpClient.h"
#include "platform/web/ImageDecoder.h"
#include "platform/web/Url.h"

namespace Platform::Web {

using DEZoveDaz::Util::Log;

// The switch has no default case, so a compiler that checks enum switches can point out a newly
// added value; a number outside the enum gives "?".
const char* WebRequestResultName(WebRequestResult result) {
    switch (result) {
        case WebRequestResult::InProgress:
            return "InProgress";
        case WebRequestResult::Success:
            return "Success";
        case WebRequestResult::ConnectionError:
            return "ConnectionError";
        case WebRequestResult::ProtocolError:
            return "ProtocolError";
        case WebRequestResult::DataProcessingError:
            return "DataProcessingError";
    }
    return "?";
}

// ---- WebRequest ------------------------------------------------------------------------------------

namespace {
// The accessors return references, so they need objects that outlive the call when there is no
// state or no answer yet.
const std::string kEmpty;
const std::vector<std::uint8_t> kNoBytes;
const std::shared_ptr<Runtime::Sprite> kNoSprite;
}  // namespace

WebRequest WebRequest::Get(std::string url) {
    auto state = std::make_shared<detail::RequestState>();
    state->url = std::move(url);
    state->maxBytes = kDefaultMaxBytes;
    return WebRequest(std::move(state));
}

WebRequest WebRequest::GetTexture(std::string url) {
    WebRequest request = Get(std::move(url));
    request.state_->wantsPicture = true;
    request.state_->maxBytes = kDefaultMaxPictureBytes;
    return request;
}

// The request held so far is aborted first, otherwise its callback could still run after the
// handle has moved on to another request.
WebRequest& WebRequest::operator=(WebRequest&& other) noexcept {
    if (this != &other) {
        Abort();
        state_ = std::move(other.state_);
        sent_ = std::exchange(other.sent_, false);
    }
    return *this;
}

WebRequest::~WebRequest() {
    Abort();
}

// Ignored once sent: the worker reads maxBytes without a lock, so it must not change from then on.
void WebRequest::SetMaxBytes(std::uint64_t bytes) {
    if (state_ && !sent_) {
        state_->maxBytes = bytes;
    }
}

void WebRequest::Send(std::function<void()> onDone) {
    if (!state_ || sent_) {
        return;
    }
    // sent_ is never cleared on this handle after an answer, so one handle sends one request at
    // most. The callback is stored before Start shares the state with the backend.
    sent_ = true;
    state_->onDone = std::move(onDone);
    WebRequestSystem::Current().Start(state_);
}

// Does nothing before Send or after delivery. Clearing onDone also releases whatever the callback
// captured, without waiting for the backend to let go of the state. An aborted request never
// becomes done, so isDone() stays false.
void WebRequest::Abort() {
    if (state_ && sent_ && !state_->done) {
        state_->aborted.store(true);
        state_->onDone = nullptr;
    }
}

const std::string& WebRequest::url() const {
    return state_ ? state_->url : kEmpty;
}

bool WebRequest::isDone() const {
    return state_ && state_->done;
}

// The worker writes the response while the request runs. Testing isDone() first keeps the main
// thread from reading it too early; the other answer accessors do the same.
WebRequestResult WebRequest::result() const {
    return isDone() ? state_->response.result : WebRequestResult::InProgress;
}

long WebRequest::responseCode() const {
    return isDone() ? state_->response.responseCode : 0;
}

const std::string& WebRequest::error() const {
    return isDone() ? state_->response.error : kEmpty;
}

// Readable before the request is done because the counter is atomic.
std::uint64_t WebRequest::downloadedBytes() const {
    return state_ ? state_->downloadedBytes.load() : 0;
}

const std::vector<std::uint8_t>& WebRequest::data() const {
    return isDone() ? state_->response.body : kNoBytes;
}

std::string WebRequest::text() const {
    const std::vector<std::uint8_t>& bytes = data();
    return std::string(bytes.begin(), bytes.end());
}

const std::shared_ptr<Runtime::Sprite>& WebRequest::texture() const {
    return isDone() ? state_->picture : kNoSprite;
}

// ---- the local backend -----------------------------------------------------------------------------

namespace {

class LocalWebBackend final : public WebBackend {
public:
    explicit LocalWebBackend(LocalWebOptions options) : options_(options) {}

    ~LocalWebBackend() override {
        {
            // stopping_ is set under the mutex, so the worker cannot miss it between testing its
            // wait condition and going to sleep. The running job is flagged too, which lets its
            // transfer end early instead of holding up the join.
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
            for (const auto& job : queue_) {
                job->aborted.store(true);
            }
            if (running_) {
                running_->aborted.store(true);
            }
        }
        wake_.notify_all();
        if (worker_.joinable()) {
            worker_.join();
        }
    }

    void Start(std::shared_ptr<detail::RequestState> request) override {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            queue_.push_back(std::move(request));
            // The thread starts with the first request, so a backend that is never used has none.
            if (!worker_.joinable()) {
                worker_ = std::thread([this] { Run(); });
            }
        }
        wake_.notify_one();
    }

    std::vector<std::shared_ptr<detail::RequestState>> Poll() override {
        std::lock_guard<std::mutex> lock(mutex_);
        std::vector<std::shared_ptr<detail::RequestState>> out;
        // Swapping takes all finished requests at once and leaves finished_ empty. The mutex also
        // makes the responses written by the worker visible to the polling thread.
        out.swap(finished_);
        return out;
    }

private:
    void Run() {
        for (;;) {
            std::shared_ptr<detail::RequestState> job;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
                // Stopping wins over a non-empty queue: jobs still waiting are dropped, not
                // fetched.
                if (stopping_) {
                    return;
                }
                job = queue_.front();
                queue_.pop_front();
                running_ = job;
            }
            // Fetch runs without the lock, so Start and Poll do not wait for a transfer. Meanwhile
            // running_ lets the destructor find this job and flag it.
            WebResponse response = Fetch(*job);
            std::lock_guard<std::mutex> lock(mutex_);
            running_.reset();
            job->response = std::move(response);
            // Aborted jobs are handed back as well, which is how WebRequestSystem gets to remove
            // them from waiting_.
            finished_.push_back(std::move(job));
        }
    }

    WebResponse Fetch(detail::RequestState& job) const {
        // A request aborted while it was still queued costs no network or file access.
        if (job.aborted.load()) {
            WebResponse aborted;
            aborted.error = "aborted";
            return aborted;
        }
        const std::string scheme = SchemeOf(job.url);
        if (scheme == "http" || scheme == "https") {
            HttpGetOptions options;
            options.connectTimeoutSeconds = options_.connectTimeoutSeconds;
            options.idleTimeoutSeconds = options_.idleTimeoutSeconds;
            options.totalTimeoutSeconds = options_.totalTimeoutSeconds;
            options.maxRedirects = options_.maxRedirects;
            options.caFile = options_.caFile;
            options.maxBytes = job.maxBytes;
            return HttpGet(job.url, options, job.downloadedBytes, job.aborted);
        }
        if (scheme == "file") {
            return ReadFileAddress(job.url, job.maxBytes, job.downloadedBytes, job.aborted);
        }
        WebResponse refused;
        refused.result = WebRequestResult::ConnectionError;
        if (scheme.empty()) {
            refused.error = "not an address: \"" + job.url + "\"";
        } else {
            refused.error = "unsupported address scheme \"" + scheme + "\"";
        }
        return refused;
    }

    LocalWebOptions options_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<detail::RequestState>> queue_;
    std::shared_ptr<detail::RequestState> running_;
    std::vector<std::shared_ptr<detail::RequestState>> finished_;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace

std::unique_ptr<WebBackend> MakeLocalWebBackend(LocalWebOptions options) {
    return std::make_unique<LocalWebBackend>(options);
}

// ---- WebRequestSystem ------------------------------------------------------------------------------

namespace {
// A picture is named after its file, as the pictures of the resources are ("app_icon").
std::string PictureName(std::string_view url) {
    std::string_view path = WithoutQuery(url);
    if (const std::size_t slash = path.rfind('/'); slash != std::string_view::npos) {
        path = path.substr(slash + 1);
    }
    // Only the last extension is cut, and a dot in first place stays: "icons/icon.big.png" gives
    // "icon.big", while ".png" stays ".png".
    if (const std::size_t dot = path.rfind('.'); dot != std::string_view::npos && dot > 0) {
        path = path.substr(0, dot);
    }
    return std::string(path);
}
}  // namespace

WebRequestSystem::WebRequestSystem(Runtime::World& world) : world_(world) {
    hook_ = world_.AddFrameHook(Runtime::FramePhase::Input, [this] { Frame(); });
}

WebRequestSystem::~WebRequestSystem() {
    // The hook captures this, so it has to be gone before the members are destroyed.
    world_.RemoveFrameHook(hook_);
    for (const auto& r : waiting_) {
        r->aborted.store(true);
    }
    backend_.reset();  // joins a worker before the requests go
}

WebRequestSystem& WebRequestSystem::Current() {
    return Runtime::World::Current().Extension<WebRequestSystem>();
}

void WebRequestSystem::SetBackend(std::unique_ptr<WebBackend> backend) {
    // The flags are set before the old backend is destroyed, so its destructor need not wait for
    // full transfers. Requests already in held_ have their answer and are still delivered.
    for (const auto& r : waiting_) {
        r->aborted.store(true);
    }
    waiting_.clear();
    backend_ = std::move(backend);
}

// Creates the local backend on first use. Frame tests backend_ directly, so polling alone never
// creates one.
WebBackend& WebRequestSystem::Backend() {
    if (!backend_) {
        backend_ = MakeLocalWebBackend();
    }
    return *backend_;
}

void WebRequestSystem::Start(std::shared_ptr<detail::RequestState> request) {
    request->sentFrame = world_.Time().FrameCount();
    // waiting_ keeps its own copy of the pointer, which has to be taken before the next line moves
    // it away.
    waiting_.push_back(request);
    Backend().Start(std::move(request));
}

void WebRequestSystem::Frame() {
    if (backend_) {
        for (auto& answered : backend_->Poll()) {
            const auto it = std::find(waiting_.begin(), waiting_.end(), answered);
            if (it == waiting_.end()) {
                continue;  // from a backend that was replaced
            }
            waiting_.erase(it);
            held_.push_back(std::move(answered));
        }
    }
    const std::uint64_t frame = world_.Time().FrameCount();
    std::vector<std::shared_ptr<detail::RequestState>> due;
    for (auto it = held_.begin(); it != held_.end();) {
        // With kMinAnswerFrames at 2, a request sent in frame 10 is delivered in frame 12 at the
        // earliest, however fast the backend was.
        if (frame - (*it)->sentFrame >= static_cast<std::uint64_t>(kMinAnswerFrames)) {
            due.push_back(std::move(*it));
            it = held_.erase(it);
        } else {
            ++it;
        }
    }
    // Delivery runs over a local list because a callback may send new requests or replace the
    // backend, which changes the members.
    for (const auto& request : due) {
        Deliver(request);
    }
}

void WebRequestSystem::Deliver(const std::shared_ptr<detail::RequestState>& request) {
    if (request->aborted.load()) {
        return;  // its caller has gone
    }
    WebResponse& response = request->response;
    // A backend may hand back a response it never filled in; without this the request would be
    // done and still report InProgress.
    if (response.result == WebRequestResult::InProgress) {
        response.result = WebRequestResult::ConnectionError;
        response.error = "the request ended without an answer";
    }
    if (request->wantsPicture && response.result == WebRequestResult::Success) {
        std::string error;
        // Decoding happens here on the main thread. When it fails, the body is kept, so data()
        // still returns the bytes.
        request->picture = ImageDecoding::Decode(response.body, PictureName(request->url), &error);
        if (request->picture == nullptr) {
            response.result = WebRequestResult::DataProcessingError;
            response.error = error;
        }
    }
    // done is set before the callback so that the callback can read the answer. The function is
    // moved to a local first, so it stays alive even if it destroys the handle.
    request->done = true;
    std::function<void()> onDone = std::move(request->onDone);
    request->onDone = nullptr;
    if (onDone) {
        // An exception from one callback is logged here, so the remaining requests of this frame
        // are still delivered.
        try {
            onDone();
        } catch (const std::exception& e) {
            Log::Error(std::string("A web request's callback failed: ") + e.what());
        }
    }
}

}  // namespace Platform::Web
