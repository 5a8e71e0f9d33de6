/*
 * Fetches one http or https address with libcurl, following redirects itself so that each new
 * address is checked before it is contacted. HttpGet loops over the hops; for each it makes a
 * fresh Exchange and hands it to RunExchange, which drives the transfer in short slices and
 * watches the abort flag, the overall deadline and the idle time. Meanwhile libcurl calls back
 * into the Exchange, which collects head and body and can stop the transfer with a reason of its
 * own. The calling thread is blocked until an answer, an error or an abort ends the loop.
 */
#include "platform/web/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>

#include "base/TextUtil.h"
#include "platform/web/Url.h"

namespace Platform::Web {

namespace {

using Clock = std::chrono::steady_clock;
using DEZoveDaz::Util::TextUtil::EqualsIgnoreCaseAscii;
using DEZoveDaz::Util::TextUtil::StartsWithIgnoreCaseAscii;
using DEZoveDaz::Util::TextUtil::TrimEnd;
using DEZoveDaz::Util::TextUtil::TrimStart;
constexpr int kSliceMs = 100;  // how often a wait looks at the abort flag and the clocks

std::string_view Trim(std::string_view s) {
    return TrimEnd(TrimStart(s, " \t"), " \t\r\n");
}

Clock::duration Seconds(double seconds) {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

// At least 1, because libcurl reads 0 as "use the default" or "no limit": 0.4 ms would be cut to 0
// and turn the time-out off.
long Milliseconds(Clock::duration d) {
    return static_cast<long>(
        std::max<long long>(1, std::chrono::duration_cast<std::chrono::milliseconds>(d).count()));
}

// to_string writes six decimals, so the zeros and then a bare point are cut: 30 goes from
// "30.000000" over "30." to "30 s", and 2.5 becomes "2.5 s".
std::string SecondsText(double seconds) {
    std::string text = std::to_string(seconds);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') {
        text.pop_back();
    }
    return text + " s";
}

// The global set-up must be finished before other libcurl calls. call_once makes threads that
// arrive together wait for the one that runs it.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct MultiDeleter {
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};

// One exchange with one address: what the callbacks saw.
struct Exchange {
    // Held by reference: the options and the counter must outlive the exchange.
    const HttpGetOptions& options;
    std::atomic<std::uint64_t>& downloaded;
    long status = 0;
    std::string statusLine;  // "404 Not Found"
    std::optional<std::uint64_t> contentLength;
    bool chunked = false;
    std::vector<std::uint8_t> body;
    std::string failure;  // our own reason to stop, when a callback stopped the transfer
    Clock::time_point lastByte;

    Exchange(const HttpGetOptions& o, std::atomic<std::uint64_t>& d) : options(o), downloaded(d) {}

    // One line of the answer's head; false stops the transfer.
    bool Header(std::string_view line) {
        // Head lines count as a sign of life too, so a slow head does not run into the idle
        // time-out while lines keep coming.
        lastByte = Clock::now();
        line = Trim(line);
        if (StartsWithIgnoreCaseAscii(line, "HTTP/")) {
            // A new answer begins (after an interim "100 Continue"): forget the last one's head.
            const std::size_t space = line.find(' ');
            statusLine =
                space == std::string_view::npos ? std::string() : std::string(Trim(line.substr(space)));
            contentLength.reset();
            chunked = false;
            return true;
        }
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) {
            return true;
        }
        const std::string_view name = Trim(line.substr(0, colon));
        const std::string_view value = Trim(line.substr(colon + 1));
        if (EqualsIgnoreCaseAscii(name, "content-length")) {
            std::uint64_t length = 0;
            // from_chars stops at the first character that is no digit, so `p` must have reached
            // the end: "12abc" is refused, and a number too big for 64 bits sets `e`. A repeated
            // header is accepted only with the same length.
            const auto [p, e] = std::from_chars(value.data(), value.data() + value.size(), length);
            if (value.empty() || e != std::errc() || p != value.data() + value.size() ||
                (contentLength && *contentLength != length)) {
                failure = "a broken Content-Length: " + std::string(value);
                return false;
            }
            // Kept to detect a contradiction and to word the error in Describe; the size limit
            // does not rest on it.
            contentLength = length;
        } else if (EqualsIgnoreCaseAscii(name, "transfer-encoding")) {
            // We ask for no coding but chunked.
            if (!EqualsIgnoreCaseAscii(value, "chunked")) {
                failure = "an unsupported Transfer-Encoding: " + std::string(value);
                return false;
            }
            chunked = true;
        }
        return true;
    }

    // Bytes of the body; false stops the transfer.
    bool Body(std::string_view data) {
        lastByte = Clock::now();
        // Checked before the insert, so the body held in memory never passes maxBytes, whatever
        // length the server announced.
        if (body.size() + data.size() > options.maxBytes) {
            failure = "the answer is larger than " + std::to_string(options.maxBytes) + " bytes";
            return false;
        }
        body.insert(body.end(), data.begin(), data.end());
        downloaded.store(body.size());
        return true;
    }

    // libcurl takes a return value other than the number of bytes offered as an order to stop. It
    // then reports only a general write error, which is why the real reason is left in `failure`.
    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self) {
        const std::size_t n = size * count;
        return static_cast<Exchange*>(self)->Header(std::string_view(data, n)) ? n : 0;
    }
    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self) {
        const std::size_t n = size * count;
        return static_cast<Exchange*>(self)->Body(std::string_view(data, n)) ? n : 0;
    }
};

// What went wrong, in our words, with libcurl's own detail behind.
std::string Describe(CURLcode code, const Exchange& exchange, const HttpAddress& address,
                     const char* detail) {
    std::string reason;
    switch (code) {
        case CURLE_COULDNT_RESOLVE_HOST:
            reason = "cannot find the host " + address.host;
            break;
        case CURLE_COULDNT_CONNECT:
            reason = "cannot connect to " + address.hostHeader;
            break;
        case CURLE_OPERATION_TIMEDOUT:
            reason = "timed out";
            break;
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
            reason = "the secure connection to " + address.hostHeader + " failed";
            break;
        case CURLE_GOT_NOTHING:
            reason = "the server closed the connection without an answer";
            break;
        case CURLE_PARTIAL_FILE:
            // The same libcurl code covers several kinds of early end; what the head announced
            // decides which figures can be given.
            if (exchange.chunked) {
                reason = "the connection closed inside a chunked body after " +
                         std::to_string(exchange.body.size()) + " bytes";
            } else if (exchange.contentLength) {
                reason = "the connection closed after " + std::to_string(exchange.body.size()) + " of " +
                         std::to_string(*exchange.contentLength) + " bytes";
            } else {
                reason = "the connection closed inside the answer";
            }
            break;
        case CURLE_WEIRD_SERVER_REPLY:
        case CURLE_UNSUPPORTED_PROTOCOL:
            // `status` is filled in only after a transfer that ended well, so here it is still 0
            // and the status line decides: none seen means that the other side did not speak HTTP.
            reason = exchange.statusLine.empty() && exchange.status == 0 ? "not an HTTP answer"
                                                                         : "a broken answer";
            break;
        case CURLE_RECV_ERROR:
            reason = exchange.chunked ? "a broken chunked body" : "the connection broke";
            break;
        case CURLE_SEND_ERROR:
            reason = "cannot send the request";
            break;
        case CURLE_FILESIZE_EXCEEDED:
            reason = "the answer is larger than " + std::to_string(exchange.options.maxBytes) + " bytes";
            break;
        default:
            reason = "the request failed";
            break;
    }
    // The buffer starts out zeroed, so an empty text means libcurl left no detail; its general
    // text for the code is used instead.
    if (detail != nullptr && detail[0] != '\0') {
        reason += std::string(" (") + detail + ")";
    } else {
        reason += std::string(" (") + curl_easy_strerror(code) + ")";
    }
    return reason;
}

// `done` says nothing about the status: a complete 404 is done as well, and HttpGet judges it.
struct HopResult {
    bool done = false;  // a whole answer came; else `error` says why not
    std::string error;
    std::string redirect;  // where a redirect points, resolved against the address
};

// One GET of one address, ended by the deadline, the idle time-out or the abort.
HopResult RunExchange(const HttpAddress& address, Exchange& exchange, Clock::time_point deadline,
                      const std::atomic<bool>& aborted) {
    HopResult out;
    std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
    std::unique_ptr<CURLM, MultiDeleter> multi(curl_multi_init());
    if (!easy || !multi) {
        out.error = "cannot start a transfer";
        return out;
    }
    const HttpGetOptions& options = exchange.options;
    CURL* const e = easy.get();
    char detail[CURL_ERROR_SIZE] = {};
    const std::string url = address.Url();
    const Clock::time_point start = Clock::now();
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    // Limits the transfer to the scheme that the parsed address has.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, address.secure ? "https" : "http");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);  // followed by us, each hop checked
    curl_easy_setopt(e, CURLOPT_PROXY, "");           // no proxy from the environment
    // Keeps libcurl from using signals for its time-outs, which would disturb a program with
    // several threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_QUICK_EXIT, 1L);  // an abort in the name lookup does not wait for it
    curl_easy_setopt(e, CURLOPT_USERAGENT, "Zanpo");
    // Each hop has its own handles, so a connection kept open could not be used again.
    curl_easy_setopt(e, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    // With a CA file given, the default certificate folder is switched off, so that it does not
    // add to the authorities in the file.
    if (!options.caFile.empty()) {
        curl_easy_setopt(e, CURLOPT_CAINFO, options.caFile.c_str());
        curl_easy_setopt(e, CURLOPT_CAPATH, nullptr);
    }
    // Covers the phase before the connection stands, when the idle check below is not yet running.
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(Seconds(options.connectTimeoutSeconds)));
    // libcurl's own limit is a backstop a second behind ours, which says what ran out.
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, Milliseconds(deadline - start + std::chrono::seconds(1)));
    // Ends an answer early when its announced length is already over the limit; Body counts what
    // really arrives, for answers that announce none.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBytes));
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Exchange::OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &exchange);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Exchange::OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &exchange);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, detail);
    if (curl_multi_add_handle(multi.get(), e) != CURLM_OK) {
        out.error = "cannot start a transfer";
        return out;
    }

    // Stays empty until libcurl reports the end of the transfer, which keeps "not finished" apart
    // from CURLE_OK.
    std::optional<CURLcode> finished;
    bool connected = false;
    const Clock::duration idle = Seconds(options.idleTimeoutSeconds);
    for (;;) {
        int running = 0;
        // Does what can be done without waiting; Header and Body are called from inside it, on
        // this thread.
        curl_multi_perform(multi.get(), &running);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi.get(), &queued)) {
            if (message->msg == CURLMSG_DONE && message->easy_handle == e) {
                finished = message->data.result;
            }
        }
        // Looked at before the abort flag and the clocks, so an answer completed in this round
        // still counts even if the deadline has just passed.
        if (finished || running == 0) {
            break;
        }
        const Clock::time_point now = Clock::now();
        if (aborted.load()) {
            out.error = "aborted";
            break;
        }
        if (now >= deadline) {
            out.error = "timed out: no whole answer within " + SecondsText(options.totalTimeoutSeconds);
            break;
        }
        // `lastByte` has no useful value until the connection stands, and measured against it the
        // idle time would seem huge. So the idle clock is started here, and name lookup and
        // handshake are left to the connect time-out and the deadline.
        if (!connected) {
            curl_off_t pretransfer = 0;  // set once the connection (and its handshake) stands
            if (curl_easy_getinfo(e, CURLINFO_PRETRANSFER_TIME_T, &pretransfer) == CURLE_OK &&
                pretransfer > 0) {
                connected = true;
                exchange.lastByte = now;
            }
        } else if (now - exchange.lastByte >= idle) {
            out.error = "timed out: no byte for " + SecondsText(options.idleTimeoutSeconds);
            break;
        }
        // Returns early when the socket has something to do; otherwise it wakes after 100 ms, so
        // an abort or a passed deadline is noticed within about that time.
        curl_multi_poll(multi.get(), nullptr, 0, kSliceMs, nullptr);
    }
    // The easy handle has to leave the multi handle before either is freed. Its results can still
    // be asked for afterwards.
    curl_multi_remove_handle(multi.get(), e);
    if (!out.error.empty()) {
        return out;
    }
    // If nothing was running any more and no end was reported, the transfer is treated as a broken
    // connection.
    const CURLcode code = finished.value_or(CURLE_RECV_ERROR);
    if (code != CURLE_OK) {
        // A reason left by a callback comes first, since libcurl's code would only say that the
        // callback stopped the transfer.
        out.error = !exchange.failure.empty() ? exchange.failure : Describe(code, exchange, address, detail);
        return out;
    }
    curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &exchange.status);
    if (exchange.status >= 300 && exchange.status < 400) {
        char* location = nullptr;
        if (curl_easy_getinfo(e, CURLINFO_REDIRECT_URL, &location) == CURLE_OK && location != nullptr) {
            out.redirect = location;
        }
    }
    out.done = true;
    return out;
}

// Other 3xx answers, such as 304, are not followed and reach the caller as a ProtocolError.
bool IsRedirect(long status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

}  // namespace

WebResponse HttpGet(const std::string& url, const HttpGetOptions& options,
                    std::atomic<std::uint64_t>& downloaded, const std::atomic<bool>& aborted) {
    InitCurlOnce();
    WebResponse out;
    out.result = WebRequestResult::ConnectionError;
    // Set once for all hops, so a chain of redirects cannot stretch the total time: with 30 s
    // allowed and 10 s spent on the first hop, the second has 20 s left.
    const Clock::time_point deadline = Clock::now() + Seconds(options.totalTimeoutSeconds);
    std::string current = url;
    std::optional<HttpAddress> previous;
    for (int hop = 0;; ++hop) {
        std::string error;
        // A redirect target goes through the same parser as the caller's address; only the wording
        // of the refusal differs.
        const std::optional<HttpAddress> address = ParseHttpAddress(current, &error);
        if (!address) {
            out.error =
                (hop == 0 ? "refused address: " : "refused redirect to \"" + current + "\": ") + error;
            return out;
        }
        // Going from http to https is allowed. Since the opposite step ends the request, comparing
        // with the last hop alone keeps a chain on https once it has got there.
        if (previous && previous->secure && !address->secure) {
            out.error = "refused redirect from https:// to " + current;
            return out;
        }
        Exchange exchange(options, downloaded);
        // The count starts again for each hop, so the body of a redirect answer is not added to
        // that of the final one.
        downloaded.store(0);
        const HopResult hopResult = RunExchange(*address, exchange, deadline, aborted);
        if (!hopResult.done) {
            out.error = hopResult.error;
            return out;
        }
        // A redirect status without a target is not followed; it falls through and is returned as
        // a ProtocolError.
        if (IsRedirect(exchange.status) && !hopResult.redirect.empty()) {
            // With maxRedirects 2, the redirects at hops 0 and 1 are followed and one at hop 2 is
            // refused; with 0 none is followed.
            if (hop >= options.maxRedirects) {
                out.error = "too many redirects (more than " + std::to_string(options.maxRedirects) + ")";
                return out;
            }
            previous = address;
            current = hopResult.redirect;
            continue;
        }
        out.responseCode = exchange.status;
        // The body is handed over for an error status too, so the caller can read what the server
        // said about it.
        out.body = std::move(exchange.body);
        if (exchange.status >= 200 && exchange.status < 300) {
            out.result = WebRequestResult::Success;
        } else {
            out.result = WebRequestResult::ProtocolError;
            out.error = "HTTP " +
                        (exchange.statusLine.empty() ? std::to_string(exchange.status) : exchange.statusLine);
        }
        return out;
    }
}

}  // namespace Platform::Web
