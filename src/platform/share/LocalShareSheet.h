#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "platform/share/ShareSheet.h"

namespace Platform {

// The share sheet of the desktop, drawn by our engine: an overlay above every canvas
// ("[Platform] ShareSheet": a dark screen and a panel with the chooser title, the subject, the text, a
// status line, "Panel/CopyButton" and "Panel/CloseButton"). There is no other app to share with, so the
// copy button puts the subject and the text, one line apart, on the clipboard; where there is none (a
// headless run) the status line and the log say so. The close button (and the back key, through
// ShareSheet::Dismiss) removes the overlay; a new share
// replaces one that still shows. Without a running world nothing is drawn and the share fails.
class LocalShareSheet final : public ShareSheetPresenter {
public:
    // Puts text on the clipboard; false with the reason when it cannot.
    using Copier = std::function<bool(const std::string& text, std::string* reason)>;

    // The desktop's clipboard through SDL (Runtime::Sdl::SetClipboardText) unless another copier is given.
    explicit LocalShareSheet(Copier copier = {});
    ~LocalShareSheet() override;
    LocalShareSheet(const LocalShareSheet&) = delete;
    LocalShareSheet& operator=(const LocalShareSheet&) = delete;

    bool Present(const ShareRequest& request) override;
    // As the close button.
    bool Dismiss() override;
    bool IsShowing() const;

    // What the copy button puts on the clipboard.
    static std::string ClipboardText(const ShareRequest& request);

    static constexpr const char* kOverlayName = "[Platform] ShareSheet";
    static constexpr const char* kCopied = "클립보드에 복사했습니다";
    static constexpr const char* kNoClipboard = "클립보드를 쓸 수 없습니다";

private:
    void OnCopyPressed();
    void OnClosePressed();

    Copier copier_;
    ShareRequest request_;
    Runtime::Ref<Runtime::GameObject> overlay_;
    Runtime::Ref<Runtime::Text> status_;
    std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};

}  // namespace Platform
