#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "platform/web/WebRequest.h"

namespace Platform::Web {

struct HttpGetOptions {
    double connectTimeoutSeconds = 10.0;
    double idleTimeoutSeconds = 20.0;  // the longest wait for the next byte
    std::uint64_t maxBytes = WebRequest::kDefaultMaxBytes;
};

// One blocking HTTP/1.1 GET over a plain socket ("Connection: close"; bodies by length, chunked or up
// to the close; no redirects, no compression, no TLS). Counts the body's bytes into `downloaded` while
// they come and gives up within a tenth of a second once `aborted` is set. Runs on a worker thread.
// A 2xx answer is a Success; any other status a ProtocolError with its body; no or a broken answer, a
// time-out, a body larger than maxBytes or an address it refuses a ConnectionError without a body.
WebResponse HttpGet(const std::string& url, const HttpGetOptions& options,
                    std::atomic<std::uint64_t>& downloaded, const std::atomic<bool>& aborted);

}  // namespace Platform::Web
