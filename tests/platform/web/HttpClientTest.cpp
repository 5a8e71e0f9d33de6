// The HTTP client on libcurl against loopback servers started by the test: https with a certificate
// made here, redirects, the overall deadline, the abort at every stage (the name lookup too) and the
// bound on the body.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <thread>

#include "engine/harness/Harness.h"
#include "platform/web/HttpClient.h"
#include "platform/web/LoopbackHttpServer.h"
#include "platform/web/TestTls.h"
#include "platform/web/WebRequest.h"
#include "platform/web/WebTestSupport.h"
#include "support/TempFolder.h"

namespace {

using namespace Platform::Web;
using Mode = WebTest::LoopbackHttpServer::Mode;
using Clock = std::chrono::steady_clock;

// `downloaded` is kept beside the response because a failed request gives an empty body, while the
// counter still tells how many bytes had come in.
struct Got {
    WebResponse response;
    std::uint64_t downloaded = 0;
    Clock::duration took{};
};

// One GET; `abortAfter` sets the abort flag from another thread after that long.
Got Get(const std::string& url, const HttpGetOptions& options,
        std::optional<std::chrono::milliseconds> abortAfter = std::nullopt) {
    // HttpGet and the aborter thread work on these two by reference, so both must outlive the
    // thread; the join before the return sees to that.
    std::atomic<std::uint64_t> downloaded{0};
    std::atomic<bool> aborted{false};
    std::thread aborter;
    if (abortAfter) {
        // The delay is copied into the thread, the flag is shared. Setting the flag is all the
        // thread does; HttpGet has to notice it by itself.
        aborter = std::thread([&aborted, d = *abortAfter] {
            std::this_thread::sleep_for(d);
            aborted.store(true);
        });
    }
    const auto start = Clock::now();
    Got got;
    got.response = HttpGet(url, options, downloaded, aborted);
    // Taken before the join, which waits out the full delay even when the request ended sooner and
    // would distort the time.
    got.took = Clock::now() - start;
    got.downloaded = downloaded.load();
    // A std::thread destroyed while joinable ends the whole program, hence the join; without
    // `abortAfter` no thread was started and there is nothing to wait for.
    if (aborter.joinable()) {
        aborter.join();
    }
    return got;
}

std::string WriteFile(const ZanpoTest::TempFolder& folder, const std::string& name, const std::string& text) {
    const auto path = folder / name;
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
}

class HttpsTest : public ::testing::Test {
protected:
    ZanpoTest::TempFolder folder;
    WebTest::TestCertificate certificate = WebTest::MakeSelfSignedCertificate("IP:127.0.0.1,DNS:localhost");
    WebTest::LoopbackHttpServer server{certificate};
    // The file given here is what the client trusts; with an empty name it falls back on the
    // system's certificates.
    HttpGetOptions Trusting(const std::string& caFile) {
        HttpGetOptions o;
        o.caFile = caFile;
        return o;
    }
};

TEST_F(HttpsTest, ATrustedCertificateForTheHostGivesTheAnswerOverTls) {
    server.Serve("/app_list/Zanpo/promote_list.txt", "-video\nHwatu");
    // 300 KB in chunks, so the client learns the length only when the last chunk has come, and
    // both the body and the counter must add up to 307200.
    server.Serve("/big", std::string(300 * 1024, 'b'), Mode::Chunked);
    const std::string ca = WriteFile(folder, "ca.pem", certificate.certificatePem);

    // The answer was registered without "?t=1"; the query must not keep the server from finding
    // it.
    const Got list = Get(server.Url("/app_list/Zanpo/promote_list.txt?t=1"), Trusting(ca));
    EXPECT_EQ(list.response.result, WebRequestResult::Success) << list.response.error;
    EXPECT_EQ(std::string(list.response.body.begin(), list.response.body.end()), "-video\nHwatu");
    EXPECT_EQ(list.response.responseCode, 200);
    const Got big = Get(server.Url("/big"), Trusting(ca));
    EXPECT_EQ(big.response.body.size(), 300u * 1024) << big.response.error;
    EXPECT_EQ(big.downloaded, 300u * 1024);
    // The connection worked and the server answered, so a 404 counts as a protocol error, apart
    // from the connection errors of the other tests.
    const Got missing = Get(server.Url("/nothing"), Trusting(ca));
    EXPECT_EQ(missing.response.result, WebRequestResult::ProtocolError);
    EXPECT_EQ(missing.response.error, "HTTP 404 Not Found");

    // The same through the web requests of a world.
    Runtime::Harness h;
    LocalWebOptions web;
    web.caFile = ca;
    // The backend has to be in place before the request is sent; it gets the same certificate
    // file, without which this server would not be trusted.
    WebRequestSystem::Current().SetBackend(MakeLocalWebBackend(web));
    WebRequest r = WebRequest::Get(server.Url("/app_list/Zanpo/promote_list.txt"));
    r.Send();
    // The request finishes while the world is stepped in real time, so the test steps until it is
    // done before reading the result.
    ASSERT_TRUE(WebTest::StepUntilReal(h, [&] { return r.isDone(); }));
    EXPECT_EQ(r.result(), WebRequestResult::Success) << r.error();
    EXPECT_EQ(r.text(), "-video\nHwatu");
}

TEST_F(HttpsTest, AnUntrustedOrWronglyNamedCertificateIsRefusedBeforeAnyRequest) {
    server.Serve("/x", "secret");
    // It names the right host but has another key, so trusting it must not help: this case fails
    // by trust alone, not by name.
    const auto stranger = WebTest::MakeSelfSignedCertificate("IP:127.0.0.1");
    const auto otherName = WebTest::MakeSelfSignedCertificate("DNS:other.example");
    WebTest::LoopbackHttpServer misnamed(otherName);
    misnamed.Serve("/x", "secret");
    const struct {
        std::string url;
        std::string caFile;
        std::string why;
    } cases[] = {
        {server.Url("/x"), "", "the system's certificates do not hold it"},
        {server.Url("/x"), WriteFile(folder, "stranger.pem", stranger.certificatePem), "another certificate"},
        {misnamed.Url("/x"), WriteFile(folder, "other.pem", otherName.certificatePem), "another host's name"},
    };
    for (const auto& c : cases) {
        const Got got = Get(c.url, Trusting(c.caFile));
        EXPECT_EQ(got.response.result, WebRequestResult::ConnectionError) << c.why;
        EXPECT_NE(got.response.error.find("the secure connection to 127.0.0.1:"), std::string::npos)
            << c.why << ": " << got.response.error;
        EXPECT_TRUE(got.response.body.empty()) << c.why;
    }
    // The handshake has to fail before the client sends its request, so neither server may have
    // seen a path.
    EXPECT_TRUE(server.Targets().empty());
    EXPECT_TRUE(misnamed.Targets().empty());
}

TEST(HttpRedirectTest, RedirectsAreFollowedToTheirBoundAndNeverToARefusedAddress) {
    ZanpoTest::TempFolder folder;
    WebTest::LoopbackHttpServer plain;
    const auto certificate = WebTest::MakeSelfSignedCertificate("IP:127.0.0.1");
    WebTest::LoopbackHttpServer secure(certificate);
    HttpGetOptions options;
    options.caFile = WriteFile(folder, "ca.pem", certificate.certificatePem);
    // Small enough for the chain of hops below to go one past it.
    options.maxRedirects = 3;

    plain.Serve("/final", "here");
    plain.Serve("/moved", plain.Url("/final"), Mode::Redirect, 301);
    plain.Serve("/relative", "/final", Mode::Redirect, 302);
    // Builds hop0 to hop4, each pointing to the next. From hop1 it takes three redirects to the
    // end, which the bound allows; from hop0 it takes four, which is one too many.
    for (int i = 0; i < 4; ++i) {
        plain.Serve("/hop" + std::to_string(i), "/hop" + std::to_string(i + 1), Mode::Redirect, 302);
    }
    plain.Serve("/hop4", "end of the hops");
    // A server must not be able to send the client to a local file: the scheme is checked for each
    // redirect, not just for the first address.
    plain.Serve("/tofile", "file:///etc/passwd", Mode::Redirect, 302);
    // A redirect without a target cannot be followed, so the 302 itself becomes the result, as a
    // protocol error.
    plain.Serve("/nowhere", "", Mode::Redirect, 302);
    secure.Serve("/final", "secure here");
    // Together with the next "/up" this makes a chain of two: from http to https, then on within
    // https.
    secure.Serve("/up", secure.Url("/final"), Mode::Redirect, 302);
    plain.Serve("/up", secure.Url("/up"), Mode::Redirect, 302);
    // The way down from https to http is refused, although the target exists and would answer.
    secure.Serve("/down", plain.Url("/final"), Mode::Redirect, 302);

    const struct {
        std::string url;
        WebRequestResult result;
        std::string text;  // the body, or a part of the error
    } cases[] = {
        {plain.Url("/moved"), WebRequestResult::Success, "here"},
        {plain.Url("/relative"), WebRequestResult::Success, "here"},
        {plain.Url("/hop1"), WebRequestResult::Success, "end of the hops"},
        {plain.Url("/hop0"), WebRequestResult::ConnectionError, "too many redirects (more than 3)"},
        {plain.Url("/tofile"), WebRequestResult::ConnectionError,
         "refused redirect to \"file:///etc/passwd\""},
        {plain.Url("/up"), WebRequestResult::Success, "secure here"},
        {secure.Url("/down"), WebRequestResult::ConnectionError, "refused redirect from https:// to http://"},
        {plain.Url("/nowhere"), WebRequestResult::ProtocolError, "HTTP 302 Found"},
    };
    for (const auto& c : cases) {
        const Got got = Get(c.url, options);
        EXPECT_EQ(got.response.result, c.result) << c.url << ": " << got.response.error;
        // A success must match the whole body; for a failure, a part of the error text is enough.
        if (c.result == WebRequestResult::Success) {
            EXPECT_EQ(std::string(got.response.body.begin(), got.response.body.end()), c.text) << c.url;
        } else {
            EXPECT_NE(got.response.error.find(c.text), std::string::npos)
                << c.url << ": " << got.response.error;
        }
    }
    for (const std::string& target : plain.Targets()) {
        EXPECT_NE(target, "/final?") << "no stray request";
    }
    const auto secureTargets = secure.Targets();
    // The chain through "/up" asks for it once. The refused "/down" points at the plain server's
    // "/final", so it adds nothing here.
    EXPECT_EQ(std::count(secureTargets.begin(), secureTargets.end(), "/final"), 1)
        << "only the upgrade arrives";
}

TEST(HttpDeadlineTest, AServerSendingOneByteEveryHalfSecondIsCutOffAtTheOverallDeadline) {
    WebTest::LoopbackHttpServer server;
    // At two bytes a second the whole answer would take about 50 s, far beyond the deadline.
    server.Serve("/trickle", std::string(100, 't'), Mode::Trickle);
    HttpGetOptions options;
    // The idle limit cannot end this request, since a byte arrives every half second; that leaves
    // the overall limit of 1.5 s.
    options.idleTimeoutSeconds = 30;
    options.totalTimeoutSeconds = 1.5;
    const Got got = Get(server.Url("/trickle"), options);
    EXPECT_EQ(got.response.result, WebRequestResult::ConnectionError);
    EXPECT_EQ(got.response.error, "timed out: no whole answer within 1.5 s");
    // The bytes that did arrive are not passed on as if they were an answer; only the counter
    // shows them.
    EXPECT_TRUE(got.response.body.empty());
    // About three bytes fit into 1.5 s. The bounds are loose so that a slow machine does not fail
    // the test.
    EXPECT_GE(got.downloaded, 2u) << "bytes kept coming";
    EXPECT_LT(got.downloaded, 10u);
    EXPECT_LT(got.took, std::chrono::seconds(10)) << "ended by the deadline, not by the server";
}

TEST(HttpAbortTest, AnAbortEndsTheRequestAtEveryStage) {
    WebTest::LoopbackHttpServer plain;
    plain.Serve("/silent", "", Mode::Silent);
    plain.Serve("/stall", std::string(1000, 's'), Mode::Stall);
    const auto certificate = WebTest::MakeSelfSignedCertificate("IP:127.0.0.1");
    WebTest::LoopbackHttpServer secure(certificate);
    secure.Serve("/silent", "", Mode::Silent);
    ZanpoTest::TempFolder folder;
    HttpGetOptions options;  // time-outs far away
    options.caFile = WriteFile(folder, "ca.pem", certificate.certificatePem);
    // All three limits are set to a minute, so an end within five seconds can only come from the
    // abort.
    options.connectTimeoutSeconds = 60;
    options.idleTimeoutSeconds = 60;
    options.totalTimeoutSeconds = 60;
    // Each address gets stuck at a different point of a request, which shows that the flag is
    // watched throughout and not just between stages.
    const struct {
        std::string url;
        std::string stage;
    } cases[] = {
        // The plain server never answers a TLS greeting: the handshake waits.
        {"https://127.0.0.1:" + std::to_string(plain.Port()) + "/x", "the TLS handshake"},
        {plain.Url("/silent"), "the wait for the answer"},
        {secure.Url("/silent"), "the wait for the answer over TLS"},
        {plain.Url("/stall"), "the body"},
    };
    for (const auto& c : cases) {
        // On loopback 300 ms is ample for the request to reach the stage it hangs in before the
        // flag is set.
        const Got got = Get(c.url, options, std::chrono::milliseconds(300));
        EXPECT_EQ(got.response.result, WebRequestResult::ConnectionError) << c.stage;
        EXPECT_EQ(got.response.error, "aborted") << c.stage;
        EXPECT_LT(got.took, std::chrono::seconds(5)) << c.stage << ": ended by the abort";
    }
}

// In a network namespace of its own (only a loopback) whose resolver asks a silent name server on
// 127.0.0.1, a name lookup hangs; an abort and the deadline both end it. Runs in a child process,
// which needs the right to make namespaces (root); without it the test is skipped.
TEST(HttpAbortTest, AHangingNameLookupEndsByTheAbortAndByTheDeadline) {
    ZanpoTest::TempFolder folder;
    // The resolver itself would wait 30 s for its single attempt, so a quick end below cannot be
    // the resolver giving up.
    const std::string resolv =
        WriteFile(folder, "resolv.conf", "nameserver 127.0.0.1\noptions timeout:30 attempts:1\n");
    // Namespaces belong to the process that makes them, so the child changes its own mounts and
    // network and the test process keeps its old ones.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The order counts: first a mount namespace of its own, then all mounts made private so
        // that nothing spreads back to the machine, and only then the resolver's file covered by
        // ours. Status 77 tells the parent that the setup is not possible here. The child leaves
        // by _exit throughout, so it runs no destructors and the parent's temporary folder stays.
        if (::unshare(CLONE_NEWNS | CLONE_NEWNET) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount(resolv.c_str(), "/etc/resolv.conf", nullptr, MS_BIND, nullptr) != 0) {
            ::_exit(77);
        }
        // Serves twice: as the handle for the interface calls below and, once bound, as the silent
        // name server.
        const int s = ::socket(AF_INET, SOCK_DGRAM, 0);
        // Zeroed, so the copied name ends with a null byte even though strncpy is given one less
        // than the field holds.
        ifreq lo{};
        std::strncpy(lo.ifr_name, "lo", IFNAMSIZ - 1);
        if (::ioctl(s, SIOCGIFFLAGS, &lo) != 0) {
            ::_exit(77);
        }
        // The loopback of a new network namespace is down at first. The flags were read before, so
        // setting this one keeps the others.
        lo.ifr_flags |= IFF_UP;
        sockaddr_in dns{};
        dns.sin_family = AF_INET;
        dns.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The standard DNS port, where the resolver will ask. It is free in the new namespace even
        // if the machine runs a name server of its own.
        dns.sin_port = htons(53);
        // Once bound, the socket takes in the queries and nobody answers them, which is what makes
        // the lookup hang. The interface has to be up for them to arrive.
        if (::ioctl(s, SIOCSIFFLAGS, &lo) != 0 ||
            ::bind(s, reinterpret_cast<sockaddr*>(&dns), sizeof dns) != 0) {
            ::_exit(77);
        }
        HttpGetOptions options;
        options.connectTimeoutSeconds = 60;
        options.totalTimeoutSeconds = 60;
        const Got aborted =
            Get("http://promo-storage.zanpo.test/app_list/x", options, std::chrono::milliseconds(300));
        // Now without an abort: the shorter overall limit has to end the same hanging lookup.
        options.totalTimeoutSeconds = 0.8;
        const Got late = Get("http://promo-storage.zanpo.test/app_list/y", options);
        char query[512];
        // Looks for a waiting query without blocking. Without one, the lookup never got as far as
        // the name server and the times above would prove nothing.
        const bool asked = ::recv(s, query, sizeof query, MSG_DONTWAIT) > 0;
        // The abort's text must match in full, while for the deadline rfind at position 0 checks
        // only how the text begins.
        const bool ok = aborted.response.error == "aborted" && aborted.took < std::chrono::seconds(5) &&
                        late.response.error.rfind("timed out", 0) == 0 &&
                        late.took < std::chrono::seconds(5) && asked;
        if (!ok) {
            // A failed check inside the child would not reach the parent's test result; the parent
            // sees just the exit status, so the details go to stderr.
            std::fprintf(stderr, "abort: \"%s\" after %lld ms; deadline: \"%s\" after %lld ms; asked: %d\n",
                         aborted.response.error.c_str(),
                         static_cast<long long>(
                             std::chrono::duration_cast<std::chrono::milliseconds>(aborted.took).count()),
                         late.response.error.c_str(),
                         static_cast<long long>(
                             std::chrono::duration_cast<std::chrono::milliseconds>(late.took).count()),
                         asked);
        }
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child killed by a signal has no exit status to read, so this has to hold before the status
    // is looked at.
    ASSERT_TRUE(WIFEXITED(status));
    // A setup that was not allowed is no failure of the client, so the test is skipped; status 1
    // means the checks themselves failed.
    if (WEXITSTATUS(status) == 77) {
        GTEST_SKIP() << "no right to make a network namespace here";
    }
    EXPECT_EQ(WEXITSTATUS(status), 0) << "see the child's line above";
}

}  // namespace
