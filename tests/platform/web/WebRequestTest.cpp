/*
 * Runs web requests end to end against a loopback server, files in a temporary folder and a
 * scripted backend, and checks what a caller gets back: result, status, bytes, error text and the
 * frame of the answer. A request is made, sent, and then seen through by stepping the harness,
 * since its answer is handed out during frames while the transfer itself runs in real time. The
 * backend and the picture decoder are shared, replaceable state, so a test that needs another one
 * installs it before sending. Failure tests compare a part of the error text, which leaves room
 * for detail around it.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <thread>

#include "engine/harness/Harness.h"
#include "platform/web/ImageDecoder.h"
#include "platform/web/LoopbackHttpServer.h"
#include "platform/web/ScriptedWebBackend.h"
#include "platform/web/TestPng.h"
#include "platform/web/WebRequest.h"
#include "platform/web/WebTestSupport.h"
#include "platform/web/sdl/SdlPngDecoder.h"
#include "support/TempFolder.h"

namespace {

using namespace Platform::Web;
using Mode = WebTest::LoopbackHttpServer::Mode;
using WebTest::StepUntilReal;

// GoogleTest builds a new fixture for each test, so the served paths and the recorded targets
// start empty. Members are destroyed in reverse order: the server goes before the harness, and
// requests held in a test body are gone before both.
class WebRequestTest : public ::testing::Test {
protected:
    Runtime::Harness h;
    WebTest::LoopbackHttpServer server;

    // Sends a GET and steps until it is answered.
    WebRequest Fetch(const std::string& url, std::uint64_t maxBytes = 0) {
        // A limit of 0 means SetMaxBytes is not called at all, so the request keeps its default.
        WebRequest r = WebRequest::Get(url);
        if (maxBytes > 0) {
            r.SetMaxBytes(maxBytes);
        }
        r.Send();
        // A fatal ASSERT cannot be used in a function that returns a value. After a time-out the
        // unfinished request is returned, and the caller's checks on its result fail as well.
        EXPECT_TRUE(StepUntilReal(h, [&] { return r.isDone(); })) << url;
        return r;
    }
};

TEST_F(WebRequestTest, AnswersOnTheMainThreadAFewFramesAfterTheCallAndNeverInsideIt) {
    server.Serve("/app_list/Zanpo/promote_list.txt", "-video\nHwatu");
    WebRequest r = WebRequest::Get(server.Url("/app_list/Zanpo/promote_list.txt?t=1700000000"));
    const std::thread::id main = std::this_thread::get_id();
    // Read before Send, so the lower bound on the answer's frame is counted from the call itself.
    const std::uint64_t sentFrame = h.world().Time().FrameCount();
    std::uint64_t answeredFrame = 0;
    int calls = 0;
    r.Send([&] {
        ++calls;
        answeredFrame = h.world().Time().FrameCount();
        EXPECT_EQ(std::this_thread::get_id(), main);
    });
    // No frame has been stepped since Send, so a count above 0 here could only come from a
    // callback run inside the call.
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(r.isDone());
    EXPECT_EQ(r.result(), WebRequestResult::InProgress);
    // Real time passes here but no frame does. The check after the single step below therefore
    // tests the minimum number of frames, not the speed of the transfer.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the bytes are surely there now
    h.Step();
    EXPECT_FALSE(r.isDone()) << "answered in the frame after the call";
    ASSERT_TRUE(StepUntilReal(h, [&] { return r.isDone(); }));
    EXPECT_EQ(calls, 1);
    EXPECT_GE(answeredFrame, sentFrame + WebRequestSystem::kMinAnswerFrames);
    EXPECT_EQ(r.result(), WebRequestResult::Success);
    EXPECT_EQ(r.responseCode(), 200);
    EXPECT_EQ(r.text(), "-video\nHwatu");
    // Six bytes for "-video", one for the line break and five for "Hwatu".
    EXPECT_EQ(r.downloadedBytes(), 12u);
    EXPECT_EQ(r.error(), "");
    ASSERT_EQ(server.Targets().size(), 1u);
    // The path was served without a query, yet the request with one was answered: the server
    // leaves the query out when it looks up a path, but records the target whole.
    EXPECT_EQ(server.Targets()[0], "/app_list/Zanpo/promote_list.txt?t=1700000000");
    // The closing line break is part of the search so that the port has to match to its last
    // digit.
    EXPECT_NE(server.LastRequestHead().find("Host: 127.0.0.1:" + std::to_string(server.Port()) + "\r\n"),
              std::string::npos);
    // More frames after the answer would show a callback that is run a second time.
    h.Step(5);
    EXPECT_EQ(calls, 1);
}

TEST_F(WebRequestTest, BodiesByLengthInChunksAndUpToTheCloseArriveWhole) {
    std::string big(200 * 1024, '\0');
    for (std::size_t i = 0; i < big.size(); ++i) {
        // The values run from 0 to 250 and repeat every 251 bytes: index 1 gives 7919 % 251 = 138,
        // index 2 gives 25. As 251 is odd, a block that is lost, doubled or shifted by a power of
        // two changes the content. Zero bytes occur too, so the body has to be handled by length.
        big[i] = static_cast<char>((i * 7919) % 251);
    }
    // Three ways to mark the end of a body, each with a result that must match byte for byte. The
    // first chunked body holds a line break of its own, so a reader has to go by the chunk sizes
    // and not by line ends. Empty bodies are successes with 0 bytes, not errors.
    const struct {
        Mode mode;
        std::string body;
    } cases[] = {
        {Mode::Normal, big},     {Mode::Chunked, "0123456789abcdefghij\r\nline two"},
        {Mode::UntilClose, big}, {Mode::Normal, ""},
        {Mode::Chunked, ""},
    };
    int n = 0;
    for (const auto& c : cases) {
        // The counter gives each case its own path, so no case can be answered with the body of
        // another.
        const std::string path = "/body" + std::to_string(n++);
        server.Serve(path, c.body, c.mode);
        const WebRequest r = Fetch(server.Url(path));
        EXPECT_EQ(r.result(), WebRequestResult::Success) << path << " " << r.error();
        EXPECT_EQ(r.text(), c.body) << path;
        EXPECT_EQ(r.downloadedBytes(), c.body.size()) << path;
    }
}

TEST_F(WebRequestTest, BrokenAndRefusedAnswersAreErrorsThatSayWhy) {
    // In the Raw cases the body is the complete answer, status line and headers included. Two
    // different lengths are refused rather than one being picked, and a chunk that promises 5
    // bytes but brings 3 counts as closed early. The last three send 100 bytes against a limit of
    // 10, once for each way of ending a body, because a limit tested only against Content-Length
    // would miss the other two.
    const struct {
        Mode mode;
        int status;
        std::string body;
        std::uint64_t maxBytes;
        WebRequestResult result;
        std::string error;
    } cases[] = {
        {Mode::CutShort, 200, "hello", 0, WebRequestResult::ConnectionError, "closed after 5 of 105 bytes"},
        {Mode::Raw, 200, "garbage\r\n\r\n", 0, WebRequestResult::ConnectionError, "not an HTTP answer"},
        {Mode::Raw, 200, "HTTP/1.1 200 OK\r\nContent-Length: 1x\r\n\r\n", 0,
         WebRequestResult::ConnectionError, "broken Content-Length"},
        {Mode::Raw, 200, "HTTP/1.1 200 OK\r\nContent-Length: 3\r\nContent-Length: 4\r\n\r\nabcd", 0,
         WebRequestResult::ConnectionError, "broken Content-Length"},
        {Mode::Raw, 200, "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", 0,
         WebRequestResult::ConnectionError, "broken chunked body"},
        {Mode::Raw, 200, "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nabc", 0,
         WebRequestResult::ConnectionError, "closed inside a chunked body"},
        {Mode::Raw, 200, "HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip, chunked\r\n\r\n", 0,
         WebRequestResult::ConnectionError, "unsupported Transfer-Encoding"},
        {Mode::Raw, 200, "HTTP/1.1 200", 0, WebRequestResult::ConnectionError,
         "closed the connection without"},
        {Mode::Close, 200, "", 0, WebRequestResult::ConnectionError, "without an answer"},
        {Mode::Normal, 200, std::string(100, 'x'), 10, WebRequestResult::ConnectionError,
         "larger than 10 bytes"},
        {Mode::Chunked, 200, std::string(100, 'x'), 10, WebRequestResult::ConnectionError,
         "larger than 10 bytes"},
        {Mode::UntilClose, 200, std::string(100, 'x'), 10, WebRequestResult::ConnectionError,
         "larger than 10 bytes"},
    };
    int n = 0;
    for (const auto& c : cases) {
        const std::string path = "/broken" + std::to_string(n++);
        server.Serve(path, c.body, c.mode, c.status);
        const WebRequest r = Fetch(server.Url(path), c.maxBytes);
        EXPECT_EQ(r.result(), c.result) << path;
        EXPECT_NE(r.error().find(c.error), std::string::npos) << path << ": " << r.error();
        // In the first case 5 bytes did arrive before the close; they are dropped, so a caller
        // cannot take part of a body for the whole.
        EXPECT_TRUE(r.data().empty()) << path << ": a broken transfer keeps no bytes";
    }
}

TEST_F(WebRequestTest, AStatusOtherThan2xxIsAProtocolErrorThatKeepsItsBody) {
    // Nothing is served at this path, and the server answers that with a 404 and a body of its
    // own.
    const WebRequest r = Fetch(server.Url("/res/inter/Nothing/content.png"));
    // The transfer itself was complete, which sets this apart from a ConnectionError and is why
    // the body can still be read.
    EXPECT_EQ(r.result(), WebRequestResult::ProtocolError);
    EXPECT_EQ(r.responseCode(), 404);
    EXPECT_EQ(r.error(), "HTTP 404 Not Found");
    EXPECT_NE(r.text().find("NoSuchKey"), std::string::npos);
    EXPECT_GT(r.downloadedBytes(), 0u) << "bytes came: only the result tells the failure";
}

TEST_F(WebRequestTest, AddressesTheClientCannotOrMustNotFetchNeverReachTheServer) {
    // The address with a line break would add a header line of its own to the request if it were
    // sent as it is. Ports 0 and 99999 lie on either side of the valid range.
    const struct {
        std::string url;
        std::string error;
    } cases[] = {
        {"ftp://storage.example/x", "unsupported address scheme \"ftp\""},
        {"content.png?t=1", "not an address"},
        {"", "not an address"},
        {server.Url("/a b"), "a space, a control character"},
        {server.Url("/a\r\nX-Injected: 1"), "a space, a control character"},
        {"http://user:pw@127.0.0.1:" + std::to_string(server.Port()) + "/x", "user names and passwords"},
        {"http://127.0.0.1:0/x", "port is not a number from 1 to 65535"},
        {"http://127.0.0.1:99999/x", "port is not a number from 1 to 65535"},
        {"http:///x", "no host"},
        {"http://bad_host!/x", "no host name has"},
    };
    for (const auto& c : cases) {
        const WebRequest r = Fetch(c.url);
        EXPECT_EQ(r.result(), WebRequestResult::ConnectionError) << c.url;
        EXPECT_NE(r.error().find(c.error), std::string::npos) << c.url << ": " << r.error();
    }
    // Several of these addresses carry the server's real port, so an empty list shows that they
    // were refused before anything was sent.
    EXPECT_TRUE(server.Targets().empty());
}

TEST_F(WebRequestTest, ANoOneListeningPortIsAConnectionError) {
    // A port that was free a moment ago and has no listener.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof(addr);
    // The port is still 0 from the zeroed struct, which asks the system to pick a free one. It is
    // read back with getsockname, and since the socket is closed without ever listening, a
    // connection to it is refused.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    // The port is stored in network byte order and has to be converted before it is printed.
    const WebRequest r = Fetch("http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/x");
    EXPECT_EQ(r.result(), WebRequestResult::ConnectionError);
    EXPECT_NE(r.error().find("cannot connect"), std::string::npos) << r.error();
}

TEST_F(WebRequestTest, AStalledTransferTimesOutAndADroppedRequestEndsAtOnceWithoutItsCallback) {
    LocalWebOptions options;
    options.idleTimeoutSeconds = 0.3;
    // Has to come before the first Send, so that the short idle limit applies to the transfers
    // below.
    WebRequestSystem::Current().SetBackend(MakeLocalWebBackend(options));
    // In this mode the server sends half of the body, 500 of 1000 bytes, and then keeps the
    // connection open without sending more.
    server.Serve("/stall", std::string(1000, 's'), Mode::Stall);

    WebRequest slow = WebRequest::Get(server.Url("/stall"));
    slow.Send();
    ASSERT_TRUE(StepUntilReal(h, [&] { return slow.downloadedBytes() > 0; }));
    EXPECT_FALSE(slow.isDone());
    EXPECT_EQ(slow.downloadedBytes(), 500u) << "the bytes are counted while they come";
    ASSERT_TRUE(StepUntilReal(h, [&] { return slow.isDone(); }));
    EXPECT_EQ(slow.result(), WebRequestResult::ConnectionError);
    EXPECT_NE(slow.error().find("timed out"), std::string::npos) << slow.error();

    int calls = 0;
    {
        // Leaving the inner scope destroys the request while its transfer is still running. The
        // counter lives outside, so it can be read afterwards.
        WebRequest dropped = WebRequest::Get(server.Url("/stall"));
        dropped.Send([&] { ++calls; });
        ASSERT_TRUE(StepUntilReal(h, [&] { return dropped.downloadedBytes() > 0; }));
    }
    const auto start = std::chrono::steady_clock::now();
    // With the request gone there is no isDone to ask, so the end of the transfer is seen in the
    // system's count of pending requests.
    ASSERT_TRUE(StepUntilReal(h, [&] { return WebRequestSystem::Current().PendingCount() == 0; }));
    // 290 ms is kept just under the idle limit of 0.3 s.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(290))
        << "ended by the abort, not by the time-out";
    // A callback that was wrongly kept would get its chance to run in these frames.
    h.Step(3);
    EXPECT_EQ(calls, 0);
}

TEST(WebRequestWorldTest, AWorldThatEndsWithATransferRunningStopsItsWorker) {
    // Declared outside the inner scope, so the server outlives the world and its stalled
    // connection stays open while the world shuts down. That is why the fixture is not used here.
    WebTest::LoopbackHttpServer server;
    server.Serve("/stall", std::string(1000, 's'), Mode::Stall);
    const auto start = std::chrono::steady_clock::now();
    {
        Runtime::Harness h;
        // Declared after the harness and so destroyed just before it: no frame is stepped between
        // the drop of the request and the end of the world.
        WebRequest r = WebRequest::Get(server.Url("/stall"));
        r.Send();
        ASSERT_TRUE(StepUntilReal(h, [&] { return r.downloadedBytes() > 0; }));
    }
    // The clock started before the world was made, so the bound covers start, transfer and
    // shutdown together. A shutdown that waited for the stalled server would overrun it.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
}

TEST_F(WebRequestTest, FileAddressesReadRegularFilesAndNeverClimbOutOfTheirPath) {
    ZanpoTest::TempFolder folder;
    // The folder name has a space, which the addresses below have to write as %20.
    std::filesystem::create_directories(folder / "res/inter/Hwatu Tycoon");
    // The temporary stream is closed at the end of the statement, so the text is on disk before a
    // request reads it.
    std::ofstream(folder / "res/inter/Hwatu Tycoon/app_name.txt") << "화투 타이쿤";
    std::ofstream(folder / "secret.txt") << "secret";
    const std::string base = "file://" + folder.Path().string();
    // The last field is the expected text for a success and a part of the error otherwise. The
    // addresses with ".." lead to secret.txt, which exists, so they fail for the climb and not for
    // a missing file. Dots and slashes written as %2e and %2f must be caught too, which calls for
    // a check on the decoded path. The last case reads 6 bytes against a limit of 3.
    const struct {
        std::string url;
        std::uint64_t maxBytes;
        WebRequestResult result;
        std::string textOrError;
    } cases[] = {
        {base + "/res/inter/Hwatu%20Tycoon/app_name.txt?t=17", 0, WebRequestResult::Success, "화투 타이쿤"},
        {"file://localhost" + folder.Path().string() + "/secret.txt", 0, WebRequestResult::Success, "secret"},
        {base + "/res/inter/Hwatu%20Tycoon/missing.txt", 0, WebRequestResult::ConnectionError, "cannot open"},
        {base + "/res/inter", 0, WebRequestResult::ConnectionError, "not a regular file"},
        {base + "/res/inter/../../secret.txt", 0, WebRequestResult::ConnectionError, "\"..\" segments"},
        {base + "/res/inter/%2e%2e/%2E%2E/secret.txt", 0, WebRequestResult::ConnectionError,
         "\"..\" segments"},
        {base + "/res/inter/..%2f..%2fsecret.txt", 0, WebRequestResult::ConnectionError, "\"..\" segments"},
        {base + "/secret.txt%00.png", 0, WebRequestResult::ConnectionError, "NUL byte"},
        {"file://other-host/etc/hostname", 0, WebRequestResult::ConnectionError, "absolute path"},
        {"file://relative/path", 0, WebRequestResult::ConnectionError, "absolute path"},
        {base + "/secret.txt", 3, WebRequestResult::ConnectionError, "larger than 3 bytes"},
    };
    for (const auto& c : cases) {
        const WebRequest r = Fetch(c.url, c.maxBytes);
        EXPECT_EQ(r.result(), c.result) << c.url << ": " << r.error();
        if (c.result == WebRequestResult::Success) {
            EXPECT_EQ(r.text(), c.textOrError) << c.url;
            // A file has no status line; a successful read reports 200, so callers can treat it
            // like an HTTP success.
            EXPECT_EQ(r.responseCode(), 200);
        } else {
            EXPECT_NE(r.error().find(c.textOrError), std::string::npos) << c.url << ": " << r.error();
        }
    }
}

// Counts what reaches the real decoder.
class CountingDecoder final : public ImageDecoder {
public:
    // The count goes up before the real decoder runs, so failed decodes are counted as well.
    std::shared_ptr<Runtime::Sprite> Decode(const std::vector<std::uint8_t>& bytes, const std::string& name,
                                            std::string* error) override {
        ++calls;
        return real.Decode(bytes, name, error);
    }
    Sdl::SdlPngDecoder real;
    int calls = 0;
};

TEST_F(WebRequestTest, PictureRequestsGiveASpriteOrADataProcessingErrorWithoutDecodingHostileHeaders) {
    CountingDecoder decoder;
    // Declared after the decoder, so it is destroyed first and the decoder is alive for as long as
    // it is installed.
    ScopedImageDecoder installed(decoder);
    server.Serve("/res/banner/A/app_icon.png", WebTest::MakePng(3, 2, {200, 30, 40, 255}));
    server.Serve("/res/banner/A/banner_bg.png", "this is no picture");
    // Only a header that claims the size, with no pixel data: the refusal has to come from the
    // claimed size alone.
    server.Serve("/res/banner/A/huge.png", WebTest::PngHeaderOnly(100000, 100000));
    server.Serve("/res/banner/A/broken.png", WebTest::PngHeaderOnly(8, 8));

    auto fetchPicture = [&](const std::string& path) {
        WebRequest r = WebRequest::GetTexture(server.Url(path + "?t=5"));
        r.Send();
        EXPECT_TRUE(StepUntilReal(h, [&] { return r.isDone(); }));
        return r;
    };
    const WebRequest icon = fetchPicture("/res/banner/A/app_icon.png");
    ASSERT_EQ(icon.result(), WebRequestResult::Success) << icon.error();
    ASSERT_NE(icon.texture(), nullptr);
    EXPECT_EQ(icon.texture()->Size().x, 3);
    EXPECT_EQ(icon.texture()->Size().y, 2);
    // The name is the last part of the path without its extension; neither the folders nor the
    // "?t=5" query get into it.
    EXPECT_EQ(icon.texture()->name(), "app_icon");
    EXPECT_EQ(decoder.calls, 1);

    // The call count tells where a picture was refused. 100000 x 100000 would be ten thousand
    // million pixels, so the size is checked before the decoder could reserve memory for them. The
    // 8 x 8 header passes that check and fails inside the decoder, hence one call.
    const struct {
        std::string path;
        std::string error;
        int decoderCalls;
    } bad[] = {
        {"/res/banner/A/banner_bg.png", "no PNG picture", 0},
        {"/res/banner/A/huge.png", "100000 x 100000 pixels, more than 4096 each way", 0},
        {"/res/banner/A/broken.png", "could not be decoded", 1},
    };
    for (const auto& c : bad) {
        // The good picture and the earlier cases have been counted already; each case starts from
        // 0.
        decoder.calls = 0;
        const WebRequest r = fetchPicture(c.path);
        EXPECT_EQ(r.result(), WebRequestResult::DataProcessingError) << c.path;
        EXPECT_EQ(r.texture(), nullptr);
        EXPECT_NE(r.error().find(c.error), std::string::npos) << c.path << ": " << r.error();
        EXPECT_EQ(decoder.calls, c.decoderCalls) << c.path;
    }
}

TEST_F(WebRequestTest, WithoutADecoderAPictureFailsAndSaysSo) {
    ImageDecoding::Install(nullptr);
    // The picture itself is valid, so the missing decoder is the one thing that can make the
    // request fail.
    server.Serve("/p.png", WebTest::MakePng(2, 2, {}));
    WebRequest r = WebRequest::GetTexture(server.Url("/p.png"));
    r.Send();
    ASSERT_TRUE(StepUntilReal(h, [&] { return r.isDone(); }));
    // The bytes arrived without trouble, so this is an error of processing and not of connection.
    EXPECT_EQ(r.result(), WebRequestResult::DataProcessingError);
    EXPECT_EQ(r.error(), "no picture decoder is installed");
}

TEST(ScriptedWebBackendTest, AnswersFrameExactlyFromItsScriptAndStaysSilentWhereTold) {
    Runtime::Harness h;
    auto made = std::make_unique<ScriptedWebBackend>();
    // Ownership moves to the request system below. The reference stays usable for scripting as
    // long as this backend remains installed.
    ScriptedWebBackend& web = *made;
    WebRequestSystem::Current().SetBackend(std::move(made));
    // The last argument is the frame of the answer, counted from the call. Scripts are keyed by
    // the address without its query, so the requests with "?t=9" below still find them.
    web.AnswerText("http://s/list.txt", "-inter\nA", 4);
    web.Silence("http://s/silent.txt");
    web.AnswerStatus("http://s/gone.txt", 403, "<Error>AccessDenied</Error>", 1);

    WebRequest list = WebRequest::Get("http://s/list.txt?t=9");
    WebRequest silent = WebRequest::Get("http://s/silent.txt?t=9");
    WebRequest gone = WebRequest::Get("http://s/gone.txt");
    WebRequest unscripted = WebRequest::Get("http://s/other.txt");
    for (WebRequest* r : {&list, &silent, &gone, &unscripted}) {
        r->Send();
    }
    // The answer for gone.txt is scripted for frame 1, but the minimum wait holds it back to frame
    // 2.
    h.Step(1);
    EXPECT_FALSE(gone.isDone()) << "held until the second frame after the call";
    h.Step(1);
    EXPECT_TRUE(gone.isDone());
    EXPECT_EQ(gone.result(), WebRequestResult::ProtocolError);
    EXPECT_EQ(gone.responseCode(), 403);
    EXPECT_TRUE(unscripted.isDone());
    // An address without a script fails with a message, which keeps a forgotten script apart from
    // a deliberate silence.
    EXPECT_EQ(unscripted.error(), "no answer scripted for http://s/other.txt");
    // Frame 3 is one short of the scripted 4; the next step must bring the answer.
    h.Step(1);
    EXPECT_FALSE(list.isDone());
    h.Step(1);
    EXPECT_TRUE(list.isDone());
    EXPECT_EQ(list.text(), "-inter\nA");
    h.Step(100);
    EXPECT_FALSE(silent.isDone());
    // The log keeps the order of the Send calls and the full addresses with their queries,
    // including those that got no answer.
    EXPECT_EQ(web.Requested(), (std::vector<std::string>{"http://s/list.txt?t=9", "http://s/silent.txt?t=9",
                                                         "http://s/gone.txt", "http://s/other.txt"}));
}

}  // namespace
