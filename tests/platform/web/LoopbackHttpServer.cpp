/*
 * Answers HTTP or HTTPS requests on the loopback address with replies registered by the tests,
 * including deliberately broken, slow or withheld ones. Listen starts one thread that accepts
 * connections; each accepted socket gets a handler thread that reads one request head, looks up
 * its path and writes the answer in the form the route's mode asks for. Routes, recorded targets
 * and the last head are shared between test and handler threads under one mutex. An atomic stop
 * flag, checked in the waiting loops, lets the destructor join the threads before it frees the
 * listening socket and the TLS context.
 */
#include "platform/web/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <stdexcept>

namespace WebTest {

namespace {

// A status outside this list still gets a phrase: 503 goes out as "503 Status".
const char* Reason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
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

// One accepted connection, plain or under TLS.
class LoopbackHttpServer::Connection {
public:
    Connection(int fd, SSL_CTX* tls, const std::atomic<bool>& stop) : fd_(fd), stop_(stop) {
        if (tls != nullptr) {
            // A client that never finishes its handshake must not hold the server's end.
            timeval wait{2, 0};
            ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
            ssl_ = SSL_new(tls);
            SSL_set_fd(ssl_, fd_);
            // A failed handshake only marks the connection; Handle then returns without reading,
            // and the destructor still closes the descriptor.
            if (SSL_accept(ssl_) != 1) {
                broken_ = true;
            }
        }
    }
    ~Connection() {
        if (ssl_ != nullptr) {
            // SSL_shutdown sends the notice that tells a TLS client the stream ended on purpose.
            // OpenSSL forbids it after a failed handshake or write, hence the flag.
            if (!broken_) {
                SSL_shutdown(ssl_);
            }
            SSL_free(ssl_);
        }
        ::shutdown(fd_, SHUT_WR);
        ::close(fd_);
    }
    // A copy would free the same SSL object and close the same descriptor a second time.
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool Broken() const { return broken_; }

    // Waits up to 20 ms for bytes; 0 when none came yet, -1 when the connection ended.
    int Receive(char* buffer, int size) {
        // Bytes OpenSSL has already decrypted no longer make the socket readable, so polling while
        // some are pending could wait for data that is already here.
        if (ssl_ == nullptr || SSL_pending(ssl_) == 0) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) {
                return 0;
            }
        }
        const int n = ssl_ != nullptr
                          ? SSL_read(ssl_, buffer, size)
                          : static_cast<int>(::recv(fd_, buffer, static_cast<std::size_t>(size), 0));
        // An orderly close reads as 0 and is turned into -1 here, which leaves 0 to mean "nothing
        // yet".
        return n > 0 ? n : -1;
    }

    bool Send(const std::string& data) {
        std::size_t done = 0;
        // One write may take only part of the data, so the loop goes on from `done`; an empty
        // string succeeds without a write.
        while (done < data.size()) {
            const int left = static_cast<int>(data.size() - done);
            const int n = ssl_ != nullptr
                              ? SSL_write(ssl_, data.data() + done, left)
                              : static_cast<int>(::send(fd_, data.data() + done,
                                                        static_cast<std::size_t>(left), MSG_NOSIGNAL));
            if (n <= 0) {
                broken_ = true;
                return false;
            }
            done += static_cast<std::size_t>(n);
        }
        return true;
    }

    // Waits until the server stops or the client goes.
    void HoldUntilGone() {
        char buffer[256];
        while (!stop_.load()) {
            pollfd p{fd_, POLLIN, 0};
            // What the client still sends is read and dropped, straight from the socket even under
            // TLS; only a close or an error ends the wait early.
            if (::poll(&p, 1, 20) > 0 && ::recv(fd_, buffer, sizeof(buffer), MSG_DONTWAIT) <= 0) {
                broken_ = true;
                return;  // the client gave up
            }
        }
    }

private:
    int fd_;
    SSL* ssl_ = nullptr;
    bool broken_ = false;
    // Refers to the server's own flag, which outlives the connection because the server's
    // destructor joins the handler threads.
    const std::atomic<bool>& stop_;
};

LoopbackHttpServer::LoopbackHttpServer() {
    Listen();
}

LoopbackHttpServer::LoopbackHttpServer(const TestCertificate& certificate) {
    // OpenSSL writes to the socket without MSG_NOSIGNAL: a client that went away must not end the test.
    std::signal(SIGPIPE, SIG_IGN);
    tls_ = SSL_CTX_new(TLS_server_method());
    BIO* certBio = BIO_new_mem_buf(certificate.certificatePem.data(),
                                   static_cast<int>(certificate.certificatePem.size()));
    BIO* keyBio =
        BIO_new_mem_buf(certificate.privateKeyPem.data(), static_cast<int>(certificate.privateKeyPem.size()));
    X509* cert = PEM_read_bio_X509(certBio, nullptr, nullptr, nullptr);
    EVP_PKEY* key = PEM_read_bio_PrivateKey(keyBio, nullptr, nullptr, nullptr);
    // The context takes its own references to the certificate and key, so the local ones are
    // released below whether or not this succeeded.
    const bool ok = tls_ != nullptr && cert != nullptr && key != nullptr &&
                    SSL_CTX_use_certificate(tls_, cert) == 1 && SSL_CTX_use_PrivateKey(tls_, key) == 1;
    X509_free(cert);
    EVP_PKEY_free(key);
    BIO_free(certBio);
    BIO_free(keyBio);
    if (!ok) {
        // The destructor does not run when a constructor throws, so the context has to be freed
        // here.
        SSL_CTX_free(tls_);
        throw std::runtime_error("cannot set up the TLS server");
    }
    // Comes last because the accepting thread starts inside it and its handlers read tls_ without
    // a lock.
    Listen();
}

void LoopbackHttpServer::Listen() {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose a free port; getsockname then reads the choice back for Url
    // and Port.
    addr.sin_port = 0;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 ||
        ::listen(listener_, 16) != 0) {
        throw std::runtime_error("cannot listen on the loopback");
    }
    socklen_t len = sizeof(addr);
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // The socket is already listening, so a client may connect as soon as the constructor returns,
    // even before this thread first polls.
    acceptor_ = std::thread([this] { Accept(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    stop_.store(true);
    if (acceptor_.joinable()) {
        // The acceptor is joined first because it alone appends to handlers_; after that the
        // vector can be walked without a lock.
        acceptor_.join();
    }
    for (auto& t : handlers_) {
        t.join();
    }
    ::close(listener_);
    SSL_CTX_free(tls_);
}

std::string LoopbackHttpServer::Url(const std::string& path) const {
    return std::string(tls_ != nullptr ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + path;
}

void LoopbackHttpServer::Serve(const std::string& path, std::string body, Mode mode, int status) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Serving a path again replaces its route, while an answer already under way keeps the copy
    // that Handle took.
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
        // The short timeout bounds how long the destructor waits for this loop to see the stop
        // flag.
        if (::poll(&p, 1, 20) <= 0) {
            continue;
        }
        const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) {
            continue;
        }
        // Finished handlers stay in the vector until the destructor joins them.
        handlers_.emplace_back([this, fd] { Handle(fd); });
    }
}

void LoopbackHttpServer::Handle(int fd) {
    Connection c(fd, tls_, stop_);
    if (c.Broken()) {
        return;
    }
    std::string head;
    char buffer[4096];
    // A head may arrive in several reads, and a 0 from Receive appends nothing and simply tries
    // again.
    while (head.find("\r\n\r\n") == std::string::npos && !stop_.load()) {
        const int n = c.Receive(buffer, sizeof(buffer));
        if (n < 0) {
            return;
        }
        head.append(buffer, static_cast<std::size_t>(n));
    }
    const std::size_t sp1 = head.find(' ');
    const std::size_t sp2 = head.find(' ', sp1 + 1);
    // For "GET /a?t=1 HTTP/1.1" the spaces are at 3 and 10, which gives the 6 characters "/a?t=1";
    // the path below is then "/a".
    const std::string target = sp1 == std::string::npos ? "" : head.substr(sp1 + 1, sp2 - sp1 - 1);
    const std::string path = target.substr(0, target.find('?'));
    Route route;
    {
        // The route is copied out under the lock, so a slow or stalled answer does not block
        // Serve, Targets or other handlers.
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
            c.Send(status + "Content-Length: " + std::to_string(route.body.size()) + "\r\n\r\n" + route.body);
            break;
        case Mode::Chunked: {
            std::string out = status + "Transfer-Encoding: chunked\r\n\r\n";
            // A body of 10 bytes goes out as chunks "7;ext=1" and "3"; the extension and the
            // trailer make the client's parser cope with both. An empty body yields only the final
            // chunk and the trailer.
            for (std::size_t at = 0; at < route.body.size(); at += 7) {
                const std::string piece = route.body.substr(at, 7);
                char size[16];
                std::snprintf(size, sizeof(size), "%zx", piece.size());
                out += std::string(size) + (at == 0 ? ";ext=1" : "") + "\r\n" + piece + "\r\n";
            }
            out += "0\r\nX-Trailer: yes\r\n\r\n";
            c.Send(out);
            break;
        }
        case Mode::UntilClose:
            // No length is announced; the body ends when `c` is destroyed on return and closes the
            // socket.
            c.Send(status + "\r\n" + route.body);
            break;
        case Mode::CutShort:
            c.Send(status + "Content-Length: " + std::to_string(route.body.size() + 100) + "\r\n\r\n" +
                   route.body);
            break;
        case Mode::Stall:
            c.Send(status + "Content-Length: " + std::to_string(route.body.size()) + "\r\n\r\n" +
                   route.body.substr(0, route.body.size() / 2));
            // With a body of 5 bytes, 2 have been sent by now and the client still waits for 3.
            c.HoldUntilGone();
            break;
        case Mode::Trickle: {
            if (!c.Send(status + "Content-Length: " + std::to_string(route.body.size()) + "\r\n\r\n")) {
                break;
            }
            auto next = std::chrono::steady_clock::now();
            for (std::size_t at = 0; at < route.body.size() && !stop_.load();) {
                if (std::chrono::steady_clock::now() >= next) {
                    if (!c.Send(route.body.substr(at++, 1))) {
                        break;
                    }
                    // Counting from the previous due time rather than from now avoids drift: 3
                    // bytes leave at about 0, 500 and 1000 ms.
                    next += std::chrono::milliseconds(500);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            break;
        }
        case Mode::Redirect:
            // The status comes from the route and defaults to 200, so a real redirect needs 301 or
            // 302 passed to Serve.
            c.Send(status + "Location: " + route.body + "\r\nContent-Length: 0\r\n\r\n");
            break;
        case Mode::Silent:
            c.HoldUntilGone();
            break;
        case Mode::Raw:
            // The route's status has no effect here; a status line, if wanted, must be part of the
            // body.
            c.Send(route.body);
            break;
        case Mode::Close:
            break;
    }
}

}  // namespace WebTest
