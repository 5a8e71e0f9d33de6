#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "platform/web/WebRequest.h"

namespace Platform::Web {

struct HttpGetOptions {
    double connectTimeoutSeconds = 10.0;  // name lookup, connection and TLS handshake of one address
    double idleTimeoutSeconds = 20.0;     // the longest wait for the next byte once connected
    double totalTimeoutSeconds = 120.0;   // the whole request, redirects included
    int maxRedirects = 5;
    std::uint64_t maxBytes = WebRequest::kDefaultMaxBytes;
    std::string caFile;  // PEM certificates trusted instead of the system's (empty: the system's)
};

// One blocking GET of an http:// or https:// address over libcurl. Runs on a worker thread.
// - https:// checks the server's certificate chain and name (TLS 1.2 at least); no proxy is used.
// - Redirects (301, 302, 303, 307, 308) are followed up to maxRedirects; each new address passes the
//   same checks as the first, and one from https:// to http:// is refused.
// - The whole request, name lookup included, ends by totalTimeoutSeconds; once `aborted` is set it
//   ends within a tenth of a second wherever it is.
// - Counts the body's bytes into `downloaded` while they come; a body (announced or received) larger
//   than maxBytes ends the transfer.
// A 2xx answer is a Success; any other status a ProtocolError with its body; no or a broken answer, a
// time-out, an abort, a body larger than maxBytes, a failed certificate check or an address it refuses a
// ConnectionError without a body. The error says why.
WebResponse HttpGet(const std::string& url, const HttpGetOptions& options,
                    std::atomic<std::uint64_t>& downloaded, const std::atomic<bool>& aborted);

}  // namespace Platform::Web
