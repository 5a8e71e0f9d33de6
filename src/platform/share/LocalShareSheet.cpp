/*
 * Present builds the overlay's objects in the current world and keeps the request, a reference to
 * the root and one to the status line. The button callbacks work on that state later: copying
 * passes the joined text to the copier and reports in the status line, closing destroys the root
 * and clears both references. Dismiss takes the same path as the close button. A shared token
 * tells callbacks whether the sheet object still exists.
 */
#include "platform/share/LocalShareSheet.h"

#include <utility>

#include "base/Log.h"
#include "engine/Button.h"
#include "engine/Graphic.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/sdl/Clipboard.h"
#include "platform/core/OverlayUi.h"

namespace Platform {

using DEZoveDaz::Util::Log;

namespace {

constexpr auto UiChild = &OverlayUi::Child;

// The shared texts are shown as they stand: colour tags in them are not read.
Runtime::Text& AddText(Runtime::GameObject& go, std::string text, int size) {
    Runtime::Text& t = OverlayUi::AddText(go, std::move(text), size);
    t.SetSupportRichText(false);
    return t;
}

// The image is both the button's background and its target graphic. The label is a child of the
// same size, so its text has the whole button as its area.
template <class F>
void AddButton(Runtime::World& w, const char* name, Runtime::Transform& parent, Runtime::Vector2 position,
               Runtime::Color colour, const char* label, F onPress) {
    Runtime::GameObject& go = UiChild(w, name, parent, {360, 110}, position);
    Runtime::Image& image = go.AddComponent<Runtime::Image>();
    image.SetColor(colour);
    Runtime::Button& button = go.AddComponent<Runtime::Button>();
    button.targetGraphic = Runtime::Ref<Runtime::Graphic>(&image);
    button.onClick.AddListener(std::move(onPress));
    AddText(UiChild(w, "Label", go.transform(), {360, 110}, {0, 0}), label, 46);
}

}  // namespace

LocalShareSheet::LocalShareSheet(Copier copier) : copier_(std::move(copier)) {
    // An empty std::function would throw when called, so the copier is filled in here and
    // OnCopyPressed can call it unchecked.
    if (!copier_) {
        copier_ = [](const std::string& text, std::string* reason) {
            return Runtime::Sdl::SetClipboardText(text, reason);
        };
    }
}

LocalShareSheet::~LocalShareSheet() {
    // The token goes first, so a button callback that runs during or after the destruction of the
    // overlay finds it expired and does not touch this object.
    alive_.reset();
    if (Runtime::GameObject* o = overlay_.Get()) {
        Runtime::Destroy(*o);
    }
}

bool LocalShareSheet::IsShowing() const {
    return !overlay_.IsNone();
}

std::string LocalShareSheet::ClipboardText(const ShareRequest& request) {
    // The line break is added only between two texts that are there: "Hi" and "there" give "Hi", a
    // break and "there", while "Hi" alone stays "Hi".
    if (request.subject.empty() || request.text.empty()) {
        return request.subject + request.text;
    }
    return request.subject + "\n" + request.text;
}

bool LocalShareSheet::Present(const ShareRequest& request) {
    // Checked before anything changes, so a share that fails here leaves a sheet already showing
    // and its request as they were.
    Runtime::World* world = Runtime::World::CurrentOrNull();
    if (world == nullptr) {
        Log::Warning("Share sheet: no world runs to draw it; nothing is shared");
        return false;
    }
    if (Runtime::GameObject* old = overlay_.Get()) {
        Runtime::Destroy(*old);
    }
    // Kept as a copy because the copy button reads it after this call has returned, when the
    // caller's request may be gone.
    request_ = request;
    Runtime::World& w = *world;

    Runtime::GameObject& root = OverlayUi::RootCanvas(w, kOverlayName, 32000);

    Runtime::GameObject& background = w.CreateUiObject("Background", &root.transform());
    background.rectTransform()->StretchToParent();
    background.AddComponent<Runtime::Image>().SetColor({0.02f, 0.02f, 0.05f, 0.85f});

    Runtime::GameObject& panel = UiChild(w, "Panel", root.transform(), {1320, 860}, {0, 0});
    panel.AddComponent<Runtime::Image>().SetColor({0.16f, 0.17f, 0.22f, 1.0f});
    AddText(UiChild(w, "Title", panel.transform(), {1200, 100}, {0, 350}), request.chooserTitle, 64);
    Runtime::Text& subject =
        AddText(UiChild(w, "Subject", panel.transform(), {1220, 400}, {0, 100}), request.subject, 38);
    subject.SetLineSpacing(1.2f);
    AddText(UiChild(w, "Text", panel.transform(), {1220, 80}, {0, -150}), request.text, 34)
        .SetColor({0.6f, 0.8f, 1.0f, 1.0f});
    // Starts empty; OnCopyPressed fills it through status_.
    Runtime::Text& status = AddText(UiChild(w, "Status", panel.transform(), {1220, 60}, {0, -235}), "", 34);
    status.SetColor({1.0f, 0.9f, 0.5f, 1.0f});
    status_ = Runtime::Ref<Runtime::Text>(&status);

    // Captured weakly, as a shared copy in the callbacks would keep the token alive and the check
    // would never fail.
    const std::weak_ptr<char> alive = alive_;
    // The two buttons are 360 wide and placed 440 apart, which leaves a gap of 80 between them.
    AddButton(w, "CopyButton", panel.transform(), {-220, -340}, {0.22f, 0.55f, 0.32f, 1.0f}, "복사하기",
              [this, alive] {
                  if (!alive.expired()) {
                      OnCopyPressed();
                  }
              });
    AddButton(w, "CloseButton", panel.transform(), {220, -340}, {0.85f, 0.25f, 0.22f, 1.0f}, "닫기",
              [this, alive] {
                  if (!alive.expired()) {
                      OnClosePressed();
                  }
              });
    overlay_ = Runtime::Ref<Runtime::GameObject>(&root);
    // Logs the size and not the message. It counts bytes, so a Hangul syllable in UTF-8 adds 3.
    Log::Info("Share sheet \"" + request.chooserTitle + "\" shows a " + request.mimeType + " message of " +
              std::to_string(ClipboardText(request).size()) + " bytes");
    return true;
}

void LocalShareSheet::OnCopyPressed() {
    std::string reason;
    const bool copied = copier_(ClipboardText(request_), &reason);
    if (copied) {
        Log::Info("Share sheet: the message is on the clipboard");
    } else {
        Log::Info("Share sheet: no clipboard (" + reason + "); nothing copied");
    }
    // The sheet stays open after a copy, whether it worked or not, so the player can read the
    // result and press again.
    if (Runtime::Text* status = status_.Get()) {
        status->SetText(copied ? kCopied : kNoClipboard);
    }
}

bool LocalShareSheet::Dismiss() {
    // Asked before closing, because OnClosePressed clears the reference that the answer depends
    // on.
    if (!IsShowing())
        return false;
    OnClosePressed();
    return true;
}

void LocalShareSheet::OnClosePressed() {
    if (Runtime::GameObject* o = overlay_.Get()) {
        Runtime::Destroy(*o);
    }
    // Cleared at once, so IsShowing is false from here on and a second close finds nothing to
    // destroy.
    overlay_.Reset();
    status_.Reset();
}

}  // namespace Platform
