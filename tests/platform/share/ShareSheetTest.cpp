// The share sheet: only plain text is shared, through the installed presenter; the desktop's overlay shows
// the message, copies it to the clipboard (or says there is none) and closes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Graphic.h"
#include "engine/harness/Harness.h"
#include "platform/share/LocalShareSheet.h"
#include "platform/share/ShareSheet.h"
#include "support/LogCapture.h"

namespace {

using Platform::LocalShareSheet;
using Platform::ShareRequest;
using Platform::ShareSheet;

// Built from the class's own overlay name, so the lookups below follow if that name changes.
const std::string kPanel = std::string(LocalShareSheet::kOverlayName) + "/Panel/";

// The type has to match "text/plain" exactly: other case, a trailing space or an empty type is
// refused, with one log line and without reaching the presenter.
TEST(ShareSheet, OnlyPlainTextIsShared) {
    // `use` makes the recorder the installed presenter for this scope, so ShareText can be
    // observed without any overlay.
    Platform::RecordingShareSheet recording;
    Platform::ScopedShareSheet use(recording);
    struct Case {
        const char* mimeType;
        bool shared;
    } cases[] = {{"text/plain", true},   {"", false},         {"text/html", false}, {"TEXT/PLAIN", false},
                 {"text/plain ", false}, {"image/png", false}};
    for (const Case& c : cases) {
        // A new capture for each case starts its count at zero.
        ZanpoTest::LogCapture log;
        recording.shared.clear();
        EXPECT_EQ(ShareSheet::ShareText(c.mimeType, "subject", "text", "Share Via"), c.shared) << c.mimeType;
        EXPECT_EQ(recording.shared.size(), c.shared ? 1u : 0u) << c.mimeType;
        EXPECT_EQ(log.Count("Not sharing", false), c.shared ? 0 : 1) << c.mimeType << log.Joined();
    }
    recording.shared.clear();
    ShareSheet::ShareText("text/plain", "a\nb", "https://x", "Share Via");
    // The four texts arrive unchanged and in order, including the line break inside the subject.
    EXPECT_EQ(recording.shared,
              (std::vector<ShareRequest>{{"text/plain", "a\nb", "https://x", "Share Via"}}));
}

TEST(LocalShareSheet, ShowsTheMessageCopiesItAndCloses) {
    Runtime::Harness h;
    std::vector<std::string> clipboard;
    // Stands in for the system clipboard: it records the text and returns true, which the sheet
    // takes as a successful copy.
    LocalShareSheet sheet([&](const std::string& text, std::string*) {
        clipboard.push_back(text);
        return true;
    });
    Platform::ScopedShareSheet use(sheet);
    // A name that looks like a colour tag is shown as it stands.
    ASSERT_TRUE(
        ShareSheet::ShareText("text/plain", "추천인: <color=#FF0000>x</color>", "https://x", "Share Via"));
    h.Step();
    EXPECT_TRUE(sheet.IsShowing());
    EXPECT_EQ(h.FindComponent<Runtime::Text>(kPanel + "Title")->text(), "Share Via");
    const Runtime::Text& subject = *h.FindComponent<Runtime::Text>(kPanel + "Subject");
    EXPECT_EQ(subject.text(), "추천인: <color=#FF0000>x</color>");
    // With rich text off, the tag remains visible as characters; parsed, it would vanish and
    // colour the name.
    EXPECT_FALSE(subject.supportRichText());
    EXPECT_EQ(h.FindComponent<Runtime::Text>(kPanel + "Text")->text(), "https://x");

    ASSERT_TRUE(h.Tap(kPanel + "CopyButton"));
    // Subject and text are joined with one line break, and the title is left out.
    EXPECT_EQ(clipboard, (std::vector<std::string>{"추천인: <color=#FF0000>x</color>\nhttps://x"}));
    EXPECT_EQ(h.FindComponent<Runtime::Text>(kPanel + "Status")->text(), LocalShareSheet::kCopied);

    ASSERT_TRUE(h.Tap(kPanel + "CloseButton"));
    // The overlay is checked one frame after the tap, which gives its removal time to happen.
    h.Step();
    EXPECT_FALSE(sheet.IsShowing());
    EXPECT_EQ(h.Find(LocalShareSheet::kOverlayName), nullptr);
}

// Present still succeeds without a clipboard; only the copy fails, and the player is told so in
// the status line.
TEST(LocalShareSheet, HeadlessTheCopySaysThereIsNoClipboard) {
    Runtime::Harness h;
    LocalShareSheet sheet;  // the desktop's clipboard, which a run without SDL video does not have
    ASSERT_TRUE(sheet.Present({"text/plain", "subject", "text", "Share Via"}));
    h.Step();
    ZanpoTest::LogCapture log;
    ASSERT_TRUE(h.Tap(kPanel + "CopyButton"));
    EXPECT_EQ(log.Count("Share sheet: no clipboard (no display runs); nothing copied"), 1) << log.Joined();
    EXPECT_EQ(h.FindComponent<Runtime::Text>(kPanel + "Status")->text(), LocalShareSheet::kNoClipboard);
}

// No Harness is created here, so no world exists. Present has to return false and log the reason
// rather than count as showing.
TEST(LocalShareSheet, WithoutAWorldNothingIsShown) {
    LocalShareSheet sheet;
    ZanpoTest::LogCapture log;
    EXPECT_FALSE(sheet.Present({"text/plain", "subject", "text", "Share Via"}));
    EXPECT_FALSE(sheet.IsShowing());
    EXPECT_EQ(log.Count("no world runs to draw it", false), 1) << log.Joined();
}

}  // namespace
