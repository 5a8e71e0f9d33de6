#include "platform/web/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>

namespace WebTest {

namespace {

void SendAll(int fd, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::send(fd, data.data() + done, data.size() - done, MSG_NOSIGNAL);
        if (n <= 0) {
            return;
        }
        done += static_cast<std::size_t>(n);
    }
}

const char* Reason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        default:
            return "Status";
    }
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 ||
        ::listen(listener_, 16) != 0) {
        throw std::runtime_error("cannot listen on the loopback");
    }
    socklen_t len = sizeof(addr);
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    acceptor_ = std::thread([this] { Accept(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    stop_.store(true);
    if (acceptor_.joinable()) {
        acceptor_.join();
    }
    for (auto& t : handlers_) {
        t.join();
    }
    ::close(listener_);
}

std::string LoopbackHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LoopbackHttpServer::Serve(const std::string& path, std::string body, Mode mode, int status) {
    std::lock_guard<std::mutex> lock(mutex_);
    routes_[path] = Route{status, std::move(body), mode};
}

void LoopbackHttpServer::Serve(const std::string& path, const std::vector<std::uint8_t>& body) {
    Serve(path, std::string(body.begin(), body.end()));
}

std::vector<std::string> LoopbackHttpServer::Targets() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return targets_;
}

std::string LoopbackHttpServer::LastRequestHead() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return lastHead_;
}

void LoopbackHttpServer::Accept() {
    while (!stop_.load()) {
        pollfd p{listener_, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) {
            continue;
        }
        const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) {
            continue;
        }
        handlers_.emplace_back([this, fd] { Handle(fd); });
    }
}

void LoopbackHttpServer::Handle(int fd) {
    std::string head;
    char buffer[4096];
    while (head.find("\r\n\r\n") == std::string::npos && !stop_.load()) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) {
            continue;
        }
        const ssize_t n = ::recv(fd, buffer, sizeof(buffer), 0);
        if (n <= 0) {
            ::close(fd);
            return;
        }
        head.append(buffer, static_cast<std::size_t>(n));
    }
    const std::size_t sp1 = head.find(' ');
    const std::size_t sp2 = head.find(' ', sp1 + 1);
    const std::string target = sp1 == std::string::npos ? "" : head.substr(sp1 + 1, sp2 - sp1 - 1);
    const std::string path = target.substr(0, target.find('?'));
    Route route;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        targets_.push_back(target);
        lastHead_ = head;
        const auto it = routes_.find(path);
        if (it != routes_.end()) {
            route = it->second;
        } else {
            route = Route{404, "<?xml version=\"1.0\"?><Error><Code>NoSuchKey</Code></Error>", Mode::Normal};
        }
    }
    const std::string status =
        "HTTP/1.1 " + std::to_string(route.status) + " " + Reason(route.status) + "\r\n";
    switch (route.mode) {
        case Mode::Normal:
            SendAll(fd, status + "Content-Length: " + std::to_string(route.body.size()) + "\r\n\r\n" +
                            route.body);
            break;
        case Mode::Chunked: {
            std::string out = status + "Transfer-Encoding: chunked\r\n\r\n";
            for (std::size_t at = 0; at < route.body.size(); at += 7) {
                const std::string piece = route.body.substr(at, 7);
                char size[16];
                std::snprintf(size, sizeof(size), "%zx", piece.size());
                out += std::string(size) + (at == 0 ? ";ext=1" : "") + "\r\n" + piece + "\r\n";
            }
            out += "0\r\nX-Trailer: yes\r\n\r\n";
            SendAll(fd, out);
            break;
        }
        case Mode::UntilClose:
            SendAll(fd, status + "\r\n" + route.body);
            break;
        case Mode::CutShort:
            SendAll(fd, status + "Content-Length: " + std::to_string(route.body.size() + 100) + "\r\n\r\n" +
                            route.body);
            break;
        case Mode::Stall:
            SendAll(fd, status + "Content-Length: " + std::to_string(route.body.size()) + "\r\n\r\n" +
                            route.body.substr(0, route.body.size() / 2));
            while (!stop_.load()) {
                pollfd p{fd, POLLIN, 0};
                if (::poll(&p, 1, 20) > 0 && ::recv(fd, buffer, sizeof(buffer), 0) <= 0) {
                    break;  // the client gave up
                }
            }
            break;
        case Mode::Raw:
            SendAll(fd, route.body);
            break;
        case Mode::Close:
            break;
    }
    ::shutdown(fd, SHUT_WR);
    ::close(fd);
}

}  // namespace WebTest
