#include "platform/web/HttpClient.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>
#include <optional>
#include <string_view>

#include "base/TextUtil.h"
#include "platform/web/Url.h"

namespace Platform::Web {

namespace {

using Clock = std::chrono::steady_clock;
using DEZoveDaz::Util::TextUtil::EqualsIgnoreCaseAscii;
using DEZoveDaz::Util::TextUtil::TrimEnd;
using DEZoveDaz::Util::TextUtil::TrimStart;
constexpr int kSliceMs = 100;  // how often a wait looks at the abort flag
constexpr std::size_t kMaxHeaderBytes = 64 * 1024;

struct Failure {
    std::string reason;
};

class Socket {
public:
    explicit Socket(int fd) : fd_(fd) {}
    ~Socket() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

Clock::time_point After(double seconds) {
    return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

// Waits until the socket is ready for `events`; false on time-out or abort (with the reason).
bool WaitFor(int fd, short events, Clock::time_point deadline, const std::atomic<bool>& aborted,
             std::string& reason) {
    for (;;) {
        if (aborted.load()) {
            reason = "aborted";
            return false;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            reason = "timed out";
            return false;
        }
        pollfd p{fd, events, 0};
        const int n = ::poll(&p, 1, static_cast<int>(std::min<long long>(left, kSliceMs)));
        if (n > 0) {
            return true;
        }
        if (n < 0 && errno != EINTR) {
            reason = std::string("poll failed: ") + std::strerror(errno);
            return false;
        }
    }
}

std::optional<int> Connect(const HttpAddress& address, const HttpGetOptions& options,
                           const std::atomic<bool>& aborted, std::string& reason) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const std::string port = std::to_string(address.port);
    const int rc = ::getaddrinfo(address.host.c_str(), port.c_str(), &hints, &found);
    if (rc != 0) {
        reason = "cannot find the host " + address.host + ": " + ::gai_strerror(rc);
        return std::nullopt;
    }
    const Clock::time_point deadline = After(options.connectTimeoutSeconds);
    reason = "cannot connect to " + address.hostHeader;
    for (addrinfo* ai = found; ai != nullptr; ai = ai->ai_next) {
        const int fd =
            ::socket(ai->ai_family, ai->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, ai->ai_protocol);
        if (fd < 0) {
            continue;
        }
        if (::connect(fd, ai->ai_addr, ai->ai_addrlen) == 0) {
            ::freeaddrinfo(found);
            return fd;
        }
        if (errno == EINPROGRESS) {
            std::string why;
            if (WaitFor(fd, POLLOUT, deadline, aborted, why)) {
                int err = 0;
                socklen_t len = sizeof(err);
                if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) == 0 && err == 0) {
                    ::freeaddrinfo(found);
                    return fd;
                }
                reason = "cannot connect to " + address.hostHeader + ": " + std::strerror(err);
            } else {
                reason = "cannot connect to " + address.hostHeader + ": " + why;
                if (aborted.load() || Clock::now() >= deadline) {
                    ::close(fd);
                    break;
                }
            }
        } else {
            reason = "cannot connect to " + address.hostHeader + ": " + std::strerror(errno);
        }
        ::close(fd);
    }
    ::freeaddrinfo(found);
    return std::nullopt;
}

void SendAll(int fd, std::string_view data, const HttpGetOptions& options, const std::atomic<bool>& aborted) {
    while (!data.empty()) {
        const ssize_t n = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
        if (n > 0) {
            data.remove_prefix(static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            std::string why;
            if (!WaitFor(fd, POLLOUT, After(options.idleTimeoutSeconds), aborted, why)) {
                throw Failure{"cannot send the request: " + why};
            }
            continue;
        }
        throw Failure{std::string("cannot send the request: ") + std::strerror(errno)};
    }
}

// Reads what has come (at most one buffer); 0 at the end of the stream.
std::size_t ReceiveSome(int fd, char* buffer, std::size_t size, const HttpGetOptions& options,
                        const std::atomic<bool>& aborted) {
    for (;;) {
        const ssize_t n = ::recv(fd, buffer, size, 0);
        if (n >= 0) {
            return static_cast<std::size_t>(n);
        }
        if (errno == EINTR) {
            continue;
        }
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            std::string why;
            if (!WaitFor(fd, POLLIN, After(options.idleTimeoutSeconds), aborted, why)) {
                throw Failure{"no answer: " + why};
            }
            continue;
        }
        throw Failure{std::string("the connection broke: ") + std::strerror(errno)};
    }
}

// Without the blanks around a header line's parts, and the carriage return of its line end.
std::string_view Trim(std::string_view s) {
    return TrimEnd(TrimStart(s, " \t"), " \t\r");
}

struct Head {
    long status = 0;
    std::string statusLine;
    std::optional<std::uint64_t> contentLength;
    bool chunked = false;
};

Head ParseHead(std::string_view head) {
    Head out;
    std::size_t lineEnd = head.find('\n');
    const std::string_view statusLine = Trim(head.substr(0, lineEnd));
    // "HTTP/1.1 200 OK"
    if (statusLine.size() < 12 || statusLine.substr(0, 7) != "HTTP/1." || statusLine[8] != ' ') {
        throw Failure{"not an HTTP answer"};
    }
    const std::string_view code = statusLine.substr(9, 3);
    int status = 0;
    const auto [p, ec] = std::from_chars(code.data(), code.data() + 3, status);
    if (ec != std::errc() || p != code.data() + 3 || status < 100 || status > 599 ||
        (statusLine.size() > 12 && statusLine[12] != ' ')) {
        throw Failure{"a broken status line"};
    }
    out.status = status;
    out.statusLine = std::string(statusLine.substr(9));
    while (lineEnd != std::string_view::npos) {
        const std::size_t start = lineEnd + 1;
        lineEnd = head.find('\n', start);
        const std::string_view line =
            Trim(head.substr(start, lineEnd == std::string_view::npos ? head.npos : lineEnd - start));
        if (line.empty()) {
            continue;
        }
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) {
            throw Failure{"a broken header line"};
        }
        const std::string_view name = Trim(line.substr(0, colon));
        const std::string_view value = Trim(line.substr(colon + 1));
        if (EqualsIgnoreCaseAscii(name, "content-length")) {
            std::uint64_t length = 0;
            const auto [q, e] = std::from_chars(value.data(), value.data() + value.size(), length);
            if (e != std::errc() || q != value.data() + value.size() || value.empty() ||
                (out.contentLength && *out.contentLength != length)) {
                throw Failure{"a broken Content-Length"};
            }
            out.contentLength = length;
        } else if (EqualsIgnoreCaseAscii(name, "transfer-encoding")) {
            // The last coding must be chunked; we ask for no others.
            const std::size_t comma = value.rfind(',');
            const std::string_view last =
                Trim(comma == std::string_view::npos ? value : value.substr(comma + 1));
            if (!EqualsIgnoreCaseAscii(last, "chunked") || comma != std::string_view::npos) {
                throw Failure{"an unsupported Transfer-Encoding: " + std::string(value)};
            }
            out.chunked = true;
        }
    }
    return out;
}

// Takes the body apart as it comes.
class BodyReader {
public:
    BodyReader(const Head& head, std::uint64_t maxBytes, std::atomic<std::uint64_t>& downloaded)
        : head_(head), maxBytes_(maxBytes), downloaded_(downloaded) {
        if (head.status == 204 || head.status == 304 || head.status < 200) {
            finished_ = true;
        } else if (!head.chunked && head.contentLength) {
            if (*head.contentLength > maxBytes) {
                throw Failure{"the answer is larger than " + std::to_string(maxBytes) + " bytes"};
            }
            remaining_ = *head.contentLength;
            finished_ = remaining_ == 0;
        }
    }

    bool Finished() const { return finished_; }
    std::vector<std::uint8_t>& Body() { return body_; }

    void Feed(std::string_view data) {
        if (head_.chunked) {
            pending_.append(data);
            ParseChunks();
        } else if (head_.contentLength) {
            const std::size_t take =
                static_cast<std::size_t>(std::min<std::uint64_t>(remaining_, data.size()));
            Append(data.substr(0, take));
            remaining_ -= take;
            finished_ = remaining_ == 0;
        } else {
            Append(data);
        }
    }

    // The stream ended.
    void End() {
        if (finished_) {
            return;
        }
        if (head_.chunked) {
            throw Failure{"the connection closed inside a chunked body after " +
                          std::to_string(body_.size()) + " bytes"};
        }
        if (head_.contentLength) {
            throw Failure{"the connection closed after " + std::to_string(body_.size()) + " of " +
                          std::to_string(*head_.contentLength) + " bytes"};
        }
        finished_ = true;  // a body up to the close
    }

private:
    void Append(std::string_view data) {
        if (body_.size() + data.size() > maxBytes_) {
            throw Failure{"the answer is larger than " + std::to_string(maxBytes_) + " bytes"};
        }
        body_.insert(body_.end(), data.begin(), data.end());
        downloaded_.store(body_.size());
    }

    void ParseChunks() {
        for (;;) {
            if (inTrailer_) {
                // Trailer lines up to an empty one.
                const std::size_t nl = pending_.find('\n');
                if (nl == std::string::npos) {
                    if (pending_.size() > kMaxHeaderBytes) {
                        throw Failure{"a broken chunked body"};
                    }
                    return;
                }
                const std::string_view line = Trim(std::string_view(pending_).substr(0, nl));
                pending_.erase(0, nl + 1);
                if (line.empty()) {
                    finished_ = true;
                    pending_.clear();
                    return;
                }
                continue;
            }
            if (chunkLeft_ > 0) {
                const std::size_t take =
                    static_cast<std::size_t>(std::min<std::uint64_t>(chunkLeft_, pending_.size()));
                if (take == 0) {
                    return;
                }
                Append(std::string_view(pending_).substr(0, take));
                pending_.erase(0, take);
                chunkLeft_ -= take;
                if (chunkLeft_ == 0) {
                    needCrlf_ = true;
                }
                continue;
            }
            if (needCrlf_) {
                if (pending_.size() < 2) {
                    return;
                }
                if (pending_.compare(0, 2, "\r\n") != 0) {
                    throw Failure{"a broken chunked body"};
                }
                pending_.erase(0, 2);
                needCrlf_ = false;
                continue;
            }
            const std::size_t nl = pending_.find('\n');
            if (nl == std::string::npos) {
                if (pending_.size() > 1024) {
                    throw Failure{"a broken chunked body"};
                }
                return;
            }
            std::string_view line = Trim(std::string_view(pending_).substr(0, nl));
            if (const std::size_t semi = line.find(';'); semi != std::string_view::npos) {
                line = Trim(line.substr(0, semi));  // chunk extensions are ignored
            }
            std::uint64_t size = 0;
            const auto [p, ec] = std::from_chars(line.data(), line.data() + line.size(), size, 16);
            if (line.empty() || ec != std::errc() || p != line.data() + line.size()) {
                throw Failure{"a broken chunked body"};
            }
            pending_.erase(0, nl + 1);
            if (size == 0) {
                inTrailer_ = true;
                continue;
            }
            if (size > maxBytes_ - std::min<std::uint64_t>(maxBytes_, body_.size())) {
                throw Failure{"the answer is larger than " + std::to_string(maxBytes_) + " bytes"};
            }
            chunkLeft_ = size;
        }
    }

    const Head& head_;
    std::uint64_t maxBytes_;
    std::atomic<std::uint64_t>& downloaded_;
    std::vector<std::uint8_t> body_;
    std::uint64_t remaining_ = 0;
    bool finished_ = false;
    std::string pending_;
    std::uint64_t chunkLeft_ = 0;
    bool needCrlf_ = false;
    bool inTrailer_ = false;
};

}  // namespace

WebResponse HttpGet(const std::string& url, const HttpGetOptions& options,
                    std::atomic<std::uint64_t>& downloaded, const std::atomic<bool>& aborted) {
    WebResponse out;
    out.result = WebRequestResult::ConnectionError;
    std::string error;
    const std::optional<HttpAddress> address = ParseHttpAddress(url, &error);
    if (!address) {
        out.error = "refused address: " + error;
        return out;
    }
    const std::optional<int> fd = Connect(*address, options, aborted, error);
    if (!fd) {
        out.error = error;
        return out;
    }
    Socket socket(*fd);
    try {
        const std::string request = "GET " + address->target + " HTTP/1.1\r\nHost: " + address->hostHeader +
                                    "\r\nUser-Agent: Zanpo\r\nAccept: */*\r\nAccept-Encoding: identity\r\n"
                                    "Connection: close\r\n\r\n";
        SendAll(socket.fd(), request, options, aborted);

        std::string received;
        char buffer[16 * 1024];
        std::size_t headEnd = std::string::npos;
        while (headEnd == std::string::npos) {
            const std::size_t n = ReceiveSome(socket.fd(), buffer, sizeof(buffer), options, aborted);
            if (n == 0) {
                throw Failure{received.empty() ? "the server closed the connection without an answer"
                                               : "the connection closed inside the answer's head"};
            }
            received.append(buffer, n);
            headEnd = received.find("\r\n\r\n");
            if (headEnd == std::string::npos && received.size() > kMaxHeaderBytes) {
                throw Failure{"the answer's head is too long"};
            }
        }
        const Head head = ParseHead(std::string_view(received).substr(0, headEnd));
        out.responseCode = head.status;
        BodyReader body(head, options.maxBytes, downloaded);
        body.Feed(std::string_view(received).substr(headEnd + 4));
        while (!body.Finished()) {
            const std::size_t n = ReceiveSome(socket.fd(), buffer, sizeof(buffer), options, aborted);
            if (n == 0) {
                body.End();
                break;
            }
            body.Feed(std::string_view(buffer, n));
        }
        out.body = std::move(body.Body());
        if (head.status >= 200 && head.status < 300) {
            out.result = WebRequestResult::Success;
        } else {
            out.result = WebRequestResult::ProtocolError;
            out.error = "HTTP " + head.statusLine;
        }
    } catch (const Failure& failure) {
        out.result = WebRequestResult::ConnectionError;
        out.error = failure.reason;
        out.body.clear();
    }
    return out;
}

}  // namespace Platform::Web
