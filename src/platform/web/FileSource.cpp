/*
 * Reads a local file whole into memory and can present it as if it were a web answer.
 * ReadRegularFile does the work and reports how it ended as a FileReadEnd with an errno where one
 * applies. ReadFileAddress turns an address into a path, calls it with the abort flag as the stop
 * flag, and translates the ending into a WebResponse.
 */
#include "platform/web/FileSource.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "platform/web/Url.h"

namespace Platform::Web {

FileRead ReadRegularFile(const std::string& path, std::uint64_t maxBytes, const std::atomic<bool>& stop,
                         std::atomic<std::uint64_t>* progress) {
    FileRead out;
    // Without O_NONBLOCK, opening a named pipe that has no writer would hang here, before fstat
    // gets the chance to refuse it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        out.end = FileReadEnd::CannotOpen;
        out.error = errno;
        return out;
    }
    // Once the file is open, every return goes through here, so the descriptor is closed once and
    // a partly read file is never handed out. The explicit move is needed because `out` is
    // captured by reference and would otherwise be copied.
    auto finish = [&](FileReadEnd end, int error = 0) {
        ::close(fd);
        out.end = end;
        out.error = error;
        if (end != FileReadEnd::Read) {
            out.bytes.clear();
        }
        return std::move(out);
    };
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        return finish(FileReadEnd::NotARegularFile);
    }
    // Tested before the reserve, so an oversized file costs no memory.
    if (static_cast<std::uint64_t>(info.st_size) > maxBytes) {
        return finish(FileReadEnd::TooLarge);
    }
    out.bytes.reserve(static_cast<std::size_t>(info.st_size));
    std::uint8_t buffer[64 * 1024];
    for (;;) {
        if (stop.load()) {
            return finish(FileReadEnd::Stopped);
        }
        const ssize_t n = ::read(fd, buffer, sizeof(buffer));
        if (n == 0) {
            break;
        }
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return finish(FileReadEnd::CannotRead, errno);
        }
        // The size from fstat may be outdated by now. The check comes before the insert, so
        // `bytes` stays within the limit: with a limit of 100000 and 65536 bytes held, another
        // full piece would make 131072 and ends the read.
        if (out.bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
            return finish(FileReadEnd::GrewTooLarge);
        }
        out.bytes.insert(out.bytes.end(), buffer, buffer + n);
        if (progress != nullptr) {
            progress->store(out.bytes.size());
        }
    }
    return finish(FileReadEnd::Read);
}

WebResponse ReadFileAddress(const std::string& url, std::uint64_t maxBytes,
                            std::atomic<std::uint64_t>& downloaded, const std::atomic<bool>& aborted) {
    WebResponse out;
    // Failure is the preset result, and only a complete read changes it; the other cases just fill
    // in the text.
    out.result = WebRequestResult::ConnectionError;
    std::string error;
    const std::optional<std::string> path = FilePathOfAddress(url, &error);
    if (!path) {
        out.error = "refused address: " + error;
        return out;
    }
    FileRead read = ReadRegularFile(*path, maxBytes, aborted, &downloaded);
    switch (read.end) {
        case FileReadEnd::Read:
            out.result = WebRequestResult::Success;
            out.responseCode = 200;
            out.body = std::move(read.bytes);
            break;
        case FileReadEnd::CannotOpen:
            out.error = "cannot open " + *path + ": " + std::strerror(read.error);
            break;
        case FileReadEnd::NotARegularFile:
            out.error = *path + " is not a regular file";
            break;
        case FileReadEnd::TooLarge:
        case FileReadEnd::GrewTooLarge:
            out.error = "the file is larger than " + std::to_string(maxBytes) + " bytes";
            break;
        case FileReadEnd::Stopped:
            out.error = "aborted";
            break;
        case FileReadEnd::CannotRead:
            out.error = "cannot read " + *path + ": " + std::strerror(read.error);
            break;
    }
    return out;
}

}  // namespace Platform::Web
