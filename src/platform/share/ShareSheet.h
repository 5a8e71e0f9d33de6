#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// One share of text: what kind of content it is, the message's subject and text, and the title of the
// sheet in which the player picks where it goes.
struct ShareRequest {
    std::string mimeType;
    std::string subject;
    std::string text;
    std::string chooserTitle;

    bool operator==(const ShareRequest&) const = default;
};

// Shows the share sheet for a request.
class ShareSheetPresenter {
public:
    virtual ~ShareSheetPresenter() = default;
    // Called only with requests that ShareSheet::IsShareable accepted. True when the sheet shows.
    virtual bool Present(const ShareRequest& request) = 0;
    // Closes the sheet when it shows (the back key); true when one showed.
    virtual bool Dismiss() { return false; }
};

// Records the requests instead of showing them (tests).
class RecordingShareSheet final : public ShareSheetPresenter {
public:
    bool Present(const ShareRequest& request) override {
        shared.push_back(request);
        return true;
    }
    std::vector<ShareRequest> shared;
};

struct ShareSheet {
    static constexpr const char* kPlainText = "text/plain";

    // Only plain text ("text/plain") is shared.
    static bool IsShareable(std::string_view mimeType, std::string* reason);
    // Shows the share sheet with the installed presenter (the desktop's overlay, LocalShareSheet, unless
    // another is installed). A refused request is logged and not shown; false then and when the sheet
    // could not show.
    static bool ShareText(std::string_view mimeType, std::string_view subject, std::string_view text,
                          std::string_view chooserTitle);
    // Closes a showing sheet of the installed presenter (the back key goes to it first); true when one
    // showed.
    static bool Dismiss();
    // nullptr goes back to the overlay. The caller keeps the presenter alive while it is installed.
    static void Install(ShareSheetPresenter* presenter);
};

// Installs a presenter for the lifetime of the object (tests).
class ScopedShareSheet {
public:
    explicit ScopedShareSheet(ShareSheetPresenter& presenter);
    ~ScopedShareSheet();
    ScopedShareSheet(const ScopedShareSheet&) = delete;
    ScopedShareSheet& operator=(const ScopedShareSheet&) = delete;

private:
    ShareSheetPresenter* previous_;
};

}  // namespace Platform
