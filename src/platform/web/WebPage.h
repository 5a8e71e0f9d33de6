#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// Opens a web page in the user's browser.
class WebPageOpener {
public:
    virtual ~WebPageOpener() = default;
    // Called only with addresses that WebPage::IsOpenable accepted.
    virtual bool Open(const std::string& url) = 0;
};

// Starts "xdg-open" with the address as its one argument (no shell is involved, so nothing in the
// address is read as a command) and reaps it in the background.
class XdgOpenWebPageOpener final : public WebPageOpener {
public:
    bool Open(const std::string& url) override;
};

// Records the addresses instead of opening them (tests).
class RecordingWebPageOpener final : public WebPageOpener {
public:
    bool Open(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    std::vector<std::string> opened;
};

struct WebPage {
    // Only http:// and https:// addresses with a host, in ASCII without spaces or control characters
    // (a link from a download is outside input: another scheme could start any program).
    static bool IsOpenable(std::string_view url, std::string* reason);
    // Opens the page with the installed opener (xdg-open unless another is installed); a refused
    // address is logged and not opened.
    static bool Open(std::string_view url);
    // nullptr goes back to xdg-open. The caller keeps the opener alive while it is installed.
    static void Install(WebPageOpener* opener);
};

// Installs an opener for the lifetime of the object (tests).
class ScopedWebPageOpener {
public:
    explicit ScopedWebPageOpener(WebPageOpener& opener);
    ~ScopedWebPageOpener();
    ScopedWebPageOpener(const ScopedWebPageOpener&) = delete;
    ScopedWebPageOpener& operator=(const ScopedWebPageOpener&) = delete;

private:
    WebPageOpener* previous_;
};

}  // namespace Platform
