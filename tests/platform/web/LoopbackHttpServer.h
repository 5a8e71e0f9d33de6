#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/web/TestTls.h"

typedef struct ssl_ctx_st SSL_CTX;

namespace WebTest {

// A small HTTP server on 127.0.0.1 and a free port picked at start, run by a thread of the test program.
// It answers the paths it was given (the query is ignored when looking a path up) and "404 Not Found"
// with a storage-like error body for the rest, one connection at a time each on its own thread. Given a
// certificate it speaks HTTPS (TLS over OpenSSL) with it.
class LoopbackHttpServer {
public:
    enum class Mode {
        Normal,      // Content-Length and the body
        Chunked,     // Transfer-Encoding: chunked, in pieces of 7 bytes
        UntilClose,  // no length: the body ends with the connection
        CutShort,    // announces 100 bytes more than it sends, then closes
        Stall,       // sends the head and the first half of the body, then waits until stopped
        Raw,         // sends `body` as it stands (a broken answer), then closes
        Close,       // reads the request and closes without a word
        Trickle,     // announces the body, then sends one byte of it every half second
        Redirect,    // the status with "Location: <body>"
        Silent,      // reads the request and answers nothing until stopped
    };
    struct Route {
        int status = 200;
        std::string body;
        Mode mode = Mode::Normal;
    };

    LoopbackHttpServer();
    explicit LoopbackHttpServer(const TestCertificate& certificate);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int Port() const { return port_; }
    // "http://127.0.0.1:<port>" + path ("https://" with a certificate).
    std::string Url(const std::string& path) const;

    void Serve(const std::string& path, std::string body, Mode mode = Mode::Normal, int status = 200);
    void Serve(const std::string& path, const std::vector<std::uint8_t>& body);
    // The request targets received so far (path and query, as sent).
    std::vector<std::string> Targets() const;
    // The whole head of the last request.
    std::string LastRequestHead() const;

private:
    class Connection;
    void Listen();
    void Accept();
    void Handle(int fd);

    SSL_CTX* tls_ = nullptr;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::map<std::string, Route> routes_;
    std::vector<std::string> targets_;
    std::string lastHead_;
    std::thread acceptor_;
    std::vector<std::thread> handlers_;
};

}  // namespace WebTest
