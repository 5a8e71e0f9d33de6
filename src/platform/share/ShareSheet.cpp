/*
 * Checks the content type, packs the texts into a request that owns its strings, and hands it to
 * the current presenter. That is one process-wide pointer, looked up again at each call, so a
 * change of presenter affects the next share or dismissal.
 */
#include "platform/share/ShareSheet.h"

#include "base/Log.h"
#include "base/TextUtil.h"
#include "platform/share/LocalShareSheet.h"

namespace Platform {

using DEZoveDaz::Util::Log;
namespace TextUtil = DEZoveDaz::Util::TextUtil;

namespace {
// Not owned; null selects the built-in overlay.
ShareSheetPresenter* g_presenter = nullptr;

ShareSheetPresenter& Presenter() {
    // Built at the first call, even when another presenter is installed.
    static LocalShareSheet overlay;
    return g_presenter != nullptr ? *g_presenter : overlay;
}
}  // namespace

bool ShareSheet::IsShareable(std::string_view mimeType, std::string* reason) {
    if (mimeType.empty()) {
        if (reason != nullptr) {
            *reason = "no content type is given";
        }
        return false;
    }
    // The match is exact: "text/plain; charset=utf-8" or "TEXT/PLAIN" is refused.
    if (mimeType != kPlainText) {
        if (reason != nullptr) {
            *reason = std::string("only ") + kPlainText + " is shared";
        }
        return false;
    }
    return true;
}

bool ShareSheet::ShareText(std::string_view mimeType, std::string_view subject, std::string_view text,
                           std::string_view chooserTitle) {
    std::string reason;
    if (!IsShareable(mimeType, &reason)) {
        Log::Warning("Not sharing \"" + TextUtil::PrintableAscii(mimeType, 80) + "\": " + reason);
        return false;
    }
    return Presenter().Present(ShareRequest{std::string(mimeType), std::string(subject), std::string(text),
                                            std::string(chooserTitle)});
}

bool ShareSheet::Dismiss() {
    return Presenter().Dismiss();
}

void ShareSheet::Install(ShareSheetPresenter* presenter) {
    g_presenter = presenter;
}

// Remembers the presenter it replaces, so scopes can nest as long as they end in reverse order.
ScopedShareSheet::ScopedShareSheet(ShareSheetPresenter& presenter) : previous_(g_presenter) {
    g_presenter = &presenter;
}

ScopedShareSheet::~ScopedShareSheet() {
    g_presenter = previous_;
}

}  // namespace Platform
