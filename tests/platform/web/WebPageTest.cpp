/*
 * Checks which addresses WebPage::Open passes on, and that the xdg-open opener hands them over
 * unchanged. Each test installs its own opener for its scope, so no real browser starts: the first
 * only records, the second runs a script placed in front on PATH.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/web/WebPage.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

using Platform::WebPage;

TEST(WebPageTest, OnlyHttpAndHttpsPagesWithAHostAreOpened) {
    Platform::RecordingWebPageOpener recorder;
    Platform::ScopedWebPageOpener installed(recorder);
    ZanpoTest::LogCapture log;
    const struct {
        std::string url;
        bool opened;
    } cases[] = {
        {"https://play.google.com/store/apps/details?id=com.example.hwatu", true},
        {"http://example.org/page", true},
        {"HTTPS://apps.apple.com/app/id123", true},
        {"market://details?id=com.example.hwatu", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https:///nohost", false},
        {"https:", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--help", false},
        {"--version", false},
        {"", false},
    };
    for (const auto& c : cases) {
        // Emptied for each case, so the size below counts this address alone.
        recorder.opened.clear();
        EXPECT_EQ(WebPage::Open(c.url), c.opened) << c.url;
        EXPECT_EQ(recorder.opened.size(), c.opened ? 1u : 0u) << c.url;
    }
    // Nine of the twelve cases are refused, each with one log line; in the line checked next, the
    // newline of the address appears as "?".
    EXPECT_EQ(log.Count("Not opening the page", false), 9);
    EXPECT_EQ(log.Count("Not opening the page \"https://example.org/?--help\": the address holds a space, a "
                        "control character or a byte outside ASCII"),
              1);
}

// xdg-open is found on PATH: a stand-in writes the arguments it was given, one a line.
TEST(WebPageTest, XdgOpenGetsTheAddressAsItsOneArgumentWithoutAShell) {
    ZanpoTest::TempFolder bin;
    const auto args = bin / "args.txt";
    const auto marker = bin / "pwned";
    {
        std::ofstream script(bin / "xdg-open");
        script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << args.string() << "'; done\n";
    }
    // The script must be executable to be found and started as a program.
    std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
    const char* oldPath = std::getenv("PATH");
    const std::string saved = oldPath != nullptr ? oldPath : "";
    ::setenv("PATH", (bin.Path().string() + ":" + saved).c_str(), 1);

    Platform::XdgOpenWebPageOpener xdg;
    Platform::ScopedWebPageOpener installed(xdg);
    // A shell would split this at ";" and run touch, creating the marker; ${IFS} stands in for the
    // blank because Open refuses addresses with a space.
    const std::string url = "https://example.org/a;touch${IFS}" + marker.string() + "&b=$(id)|`id`";
    const bool opened = WebPage::Open(url);
    ::setenv("PATH", saved.c_str(), 1);
    // Checked only after PATH is restored, since a failure here leaves the test at once.
    ASSERT_TRUE(opened);
    std::string written;
    // The script runs as its own process and may write after Open has returned, so the file is
    // polled for up to about 5 seconds.
    for (int i = 0; i < 500 && written.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(args);
        std::stringstream s;
        s << in.rdbuf();
        written = s.str();
    }
    // A second argument or a split address would add further lines and break the equality.
    EXPECT_EQ(written, url + "\n");
    EXPECT_FALSE(std::filesystem::exists(marker));
}

}  // namespace
