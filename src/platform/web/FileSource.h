#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "platform/web/WebRequest.h"

namespace Platform::Web {

// Reads the regular file a "file:///absolute/path" address names (the folder source: a local folder
// standing in for a web storage). Counts the bytes into `downloaded` and stops early once `aborted` is
// set. A file that is missing, not a regular file, unreadable or larger than maxBytes ends in a
// ConnectionError; a read file is a Success with the response code 200.
WebResponse ReadFileAddress(const std::string& url, std::uint64_t maxBytes,
                            std::atomic<std::uint64_t>& downloaded, const std::atomic<bool>& aborted);

}  // namespace Platform::Web
