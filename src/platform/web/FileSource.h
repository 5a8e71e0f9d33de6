#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/web/WebRequest.h"

namespace Platform::Web {

// How reading a regular file whole ended.
enum class FileReadEnd {
    Read,             // `bytes` holds the file
    CannotOpen,       // `error` is the errno
    NotARegularFile,  // or its kind could not be asked
    TooLarge,         // its size was above the limit before reading
    GrewTooLarge,     // it grew above the limit while it was read
    Stopped,          // the stop flag was set
    CannotRead,       // `error` is the errno
};

struct FileRead {
    FileReadEnd end = FileReadEnd::CannotOpen;
    int error = 0;
    std::vector<std::uint8_t> bytes;
};

// Reads the regular file at `path` whole, at most maxBytes, in pieces of 64 KiB; a read cut short by a
// signal is tried again. `stop` is looked at before every piece; `progress`, when given, hears the
// bytes read so far after every piece. Any thread.
FileRead ReadRegularFile(const std::string& path, std::uint64_t maxBytes, const std::atomic<bool>& stop,
                         std::atomic<std::uint64_t>* progress = nullptr);

// Reads the regular file a "file:///absolute/path" address names (the folder source: a local folder
// standing in for a web storage). Counts the bytes into `downloaded` and stops early once `aborted` is
// set. A file that is missing, not a regular file, unreadable or larger than maxBytes ends in a
// ConnectionError; a read file is a Success with the response code 200.
WebResponse ReadFileAddress(const std::string& url, std::uint64_t maxBytes,
                            std::atomic<std::uint64_t>& downloaded, const std::atomic<bool>& aborted);

}  // namespace Platform::Web
