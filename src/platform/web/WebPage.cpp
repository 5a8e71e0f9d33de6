/*
 * Opens web pages in the browser, but only after the address has passed a check. WebPage::Open
 * asks IsOpenable, logs a refusal, and otherwise passes the address to the installed opener or,
 * without one, to a built-in one that starts xdg-open as a child process. The installed opener is
 * a global pointer that Install and ScopedWebPageOpener both set and neither owns.
 */
#include "platform/web/WebPage.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <thread>

#include "base/Log.h"
#include "base/TextUtil.h"
#include "platform/web/Url.h"

extern char** environ;

namespace Platform {

using DEZoveDaz::Util::Log;
namespace TextUtil = DEZoveDaz::Util::TextUtil;

namespace {
WebPageOpener* g_opener = nullptr;
}  // namespace

bool XdgOpenWebPageOpener::Open(const std::string& url) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child reads from /dev/null, so it cannot take input meant for this program.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // argv needs writable char pointers, hence the local copies, which must live until
    // posix_spawnp returns.
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // Returns the error number itself instead of setting errno, so rc goes to strerror.
    const int rc = ::posix_spawnp(&pid, "xdg-open", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        Log::Error(std::string("Cannot start xdg-open: ") + std::strerror(rc));
        return false;
    }
    // An exited child stays a zombie until it is waited for, and waiting here would block the
    // caller. The thread outlives this call, so it captures pid by value. True therefore means
    // that the program started, not that a page appeared.
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

bool WebPage::IsOpenable(std::string_view url, std::string* reason) {
    auto fail = [&](const char* why) {
        if (reason != nullptr) {
            *reason = why;
        }
        return false;
    };
    const std::string scheme = Web::SchemeOf(url);
    if (scheme != "http" && scheme != "https") {
        return fail("only http:// and https:// pages are opened");
    }
    const std::string_view rest = url.substr(scheme.size());
    if (rest.size() < 4 || rest.substr(0, 3) != "://" || rest[3] == '/' || rest[3] == '?' || rest[3] == '#') {
        return fail("the address has no host");
    }
    if (url.size() > 4096) {
        return fail("the address is too long");
    }
    for (const char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u >= 0x7F) {
            return fail("the address holds a space, a control character or a byte outside ASCII");
        }
    }
    return true;
}

bool WebPage::Open(std::string_view url) {
    std::string reason;
    if (!IsOpenable(url, &reason)) {
        Log::Warning("Not opening the page \"" + TextUtil::PrintableAscii(url, 200) + "\": " + reason);
        return false;
    }
    // The fallback is built on first use and stays for the rest of the program. The choice is made
    // on each call, so Install(nullptr) takes effect with the next page.
    static XdgOpenWebPageOpener xdg;
    WebPageOpener& opener = g_opener != nullptr ? *g_opener : xdg;
    return opener.Open(std::string(url));
}

void WebPage::Install(WebPageOpener* opener) {
    g_opener = opener;
}

// The old opener is saved before the body replaces it; nested scopes must end in reverse order to
// restore it.
ScopedWebPageOpener::ScopedWebPageOpener(WebPageOpener& opener) : previous_(g_opener) {
    g_opener = &opener;
}

ScopedWebPageOpener::~ScopedWebPageOpener() {
    g_opener = previous_;
}

}  // namespace Platform
