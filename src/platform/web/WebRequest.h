#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Asset.h"
#include "engine/World.h"

namespace Platform::Web {

// How a request ended.
enum class WebRequestResult {
    InProgress = 0,
    Success = 1,              // a 2xx answer (or a file) came whole
    ConnectionError = 2,      // no answer, a broken or cut-off transfer, a refused address, too many bytes
    ProtocolError = 3,        // an answer other than 2xx (its body is kept)
    DataProcessingError = 4,  // the bytes came but could not be made into what was asked (a picture)
};
const char* WebRequestResultName(WebRequestResult result);

// What a source answers for one address.
struct WebResponse {
    WebRequestResult result = WebRequestResult::ConnectionError;
    long responseCode = 0;  // the HTTP status; 200 for a file that was read, 0 without an answer
    std::string error;      // empty on success
    std::vector<std::uint8_t> body;
};

namespace detail {
// The shared state of one request: the caller's handle, the backend (which may run it on a worker
// thread) and the main-thread delivery all hold it.
struct RequestState {
    std::string url;
    bool wantsPicture = false;
    std::uint64_t maxBytes = 0;
    std::atomic<std::uint64_t> downloadedBytes{0};  // written by the worker while the bytes come
    std::atomic<bool> aborted{false};
    std::uint64_t sentFrame = 0;
    // Filled by the backend before it hands the request back; read on the main thread after.
    WebResponse response;
    // Main thread only.
    bool done = false;
    std::shared_ptr<Runtime::Sprite> picture;
    std::function<void()> onDone;
};
}  // namespace detail

// One GET request for the bytes at an address, answered on the main thread a few frames after it is
// sent, never inside Send:
//     auto request = Platform::Web::WebRequest::Get(url);
//     request.Send();
//     co_await Runtime::WaitUntil([r = &request] { return r->isDone(); });
//     if (request.result() == WebRequestResult::Success) use(request.text());
// http:// and https:// addresses go over the HTTP client (libcurl, HttpClient.h), file:/// addresses
// read a local file; anything else ends in a ConnectionError that says why. The handle is move-only;
// dropping it before the answer aborts the transfer, and its callback is never called.
class WebRequest {
public:
    static constexpr std::uint64_t kDefaultMaxBytes = 64ull << 20;
    static constexpr std::uint64_t kDefaultMaxPictureBytes = 16ull << 20;

    // The bytes at the address.
    static WebRequest Get(std::string url);
    // The bytes at the address made into a picture (PNG) when they come: `texture()`. Bytes that are
    // no usable picture end in a DataProcessingError.
    static WebRequest GetTexture(std::string url);

    WebRequest() = default;
    WebRequest(WebRequest&& other) noexcept = default;
    WebRequest& operator=(WebRequest&& other) noexcept;
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;
    ~WebRequest();

    // More bytes than this end the transfer with a ConnectionError (set before Send).
    void SetMaxBytes(std::uint64_t bytes);
    // Starts the request on the current world's web requests; `onDone` runs on the main thread when
    // the answer is delivered. A second Send is ignored.
    void Send(std::function<void()> onDone = {});
    void Abort();

    const std::string& url() const;
    bool isSent() const { return sent_; }
    bool isDone() const;
    WebRequestResult result() const;
    long responseCode() const;
    const std::string& error() const;
    // The bytes that have arrived so far (counted while the transfer runs).
    std::uint64_t downloadedBytes() const;
    const std::vector<std::uint8_t>& data() const;
    std::string text() const;
    // The picture of a GetTexture request, or nullptr.
    const std::shared_ptr<Runtime::Sprite>& texture() const;

private:
    explicit WebRequest(std::shared_ptr<detail::RequestState> state) : state_(std::move(state)) {}
    std::shared_ptr<detail::RequestState> state_;
    bool sent_ = false;
};

// Where the bytes of the requests come from. Start is called on the main thread; the backend hands
// finished requests back through Poll (called on the main thread once a frame), so it may run them on
// a worker thread in between. A request whose `aborted` is set may be dropped or ended early.
class WebBackend {
public:
    virtual ~WebBackend() = default;
    virtual void Start(std::shared_ptr<detail::RequestState> request) = 0;
    virtual std::vector<std::shared_ptr<detail::RequestState>> Poll() = 0;
};

struct LocalWebOptions {
    double connectTimeoutSeconds = 10.0;
    double idleTimeoutSeconds = 20.0;    // the longest wait for the next byte
    double totalTimeoutSeconds = 120.0;  // the whole of one request, redirects included
    int maxRedirects = 5;
    std::string caFile;  // PEM certificates trusted instead of the system's (empty: the system's)
};

// The backend of the program: one worker thread runs the requests one after another, http:// and
// https:// over the HTTP client and file:/// from the local folders.
std::unique_ptr<WebBackend> MakeLocalWebBackend(LocalWebOptions options = {});

// The web requests of one world: delivers answers in the input phase of a frame, at the earliest
// kMinAnswerFrames frames after the frame of the call. Uses the local backend unless another is set.
class WebRequestSystem final : public Runtime::WorldExtension {
public:
    static constexpr int kMinAnswerFrames = 2;

    explicit WebRequestSystem(Runtime::World& world);
    ~WebRequestSystem() override;
    WebRequestSystem(const WebRequestSystem&) = delete;
    WebRequestSystem& operator=(const WebRequestSystem&) = delete;

    // The current world's.
    static WebRequestSystem& Current();

    // Replaces the backend (tests put a scripted one in); requests still running on the old one are
    // aborted and never answered.
    void SetBackend(std::unique_ptr<WebBackend> backend);
    WebBackend& Backend();

    void Start(std::shared_ptr<detail::RequestState> request);
    // Requests sent and not yet delivered.
    int PendingCount() const { return static_cast<int>(waiting_.size() + held_.size()); }

private:
    void Frame();
    void Deliver(const std::shared_ptr<detail::RequestState>& request);

    Runtime::World& world_;
    std::unique_ptr<WebBackend> backend_;
    std::vector<std::shared_ptr<detail::RequestState>> waiting_;  // with the backend
    std::vector<std::shared_ptr<detail::RequestState>> held_;     // answered, waiting for their frame
    int hook_ = 0;
};

}  // namespace Platform::Web
