#include "platform/web/FileSource.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "platform/web/Url.h"

namespace Platform::Web {

WebResponse ReadFileAddress(const std::string& url, std::uint64_t maxBytes,
                            std::atomic<std::uint64_t>& downloaded, const std::atomic<bool>& aborted) {
    WebResponse out;
    out.result = WebRequestResult::ConnectionError;
    std::string error;
    const std::optional<std::string> path = FilePathOfAddress(url, &error);
    if (!path) {
        out.error = "refused address: " + error;
        return out;
    }
    const int fd = ::open(path->c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        out.error = "cannot open " + *path + ": " + std::strerror(errno);
        return out;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        out.error = *path + " is not a regular file";
        return out;
    }
    if (static_cast<std::uint64_t>(info.st_size) > maxBytes) {
        ::close(fd);
        out.error = "the file is larger than " + std::to_string(maxBytes) + " bytes";
        return out;
    }
    std::vector<std::uint8_t> body;
    body.reserve(static_cast<std::size_t>(info.st_size));
    std::uint8_t buffer[64 * 1024];
    for (;;) {
        if (aborted.load()) {
            ::close(fd);
            out.error = "aborted";
            return out;
        }
        const ssize_t n = ::read(fd, buffer, sizeof(buffer));
        if (n == 0) {
            break;
        }
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            ::close(fd);
            out.error = "cannot read " + *path + ": " + std::strerror(errno);
            return out;
        }
        if (body.size() + static_cast<std::size_t>(n) > maxBytes) {
            ::close(fd);
            out.error = "the file is larger than " + std::to_string(maxBytes) + " bytes";
            return out;
        }
        body.insert(body.end(), buffer, buffer + n);
        downloaded.store(body.size());
    }
    ::close(fd);
    out.result = WebRequestResult::Success;
    out.responseCode = 200;
    out.body = std::move(body);
    return out;
}

}  // namespace Platform::Web
