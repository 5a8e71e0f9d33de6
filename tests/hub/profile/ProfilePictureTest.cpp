// The profile popup of a new player drawn by the engine while a Korean syllable is being composed in the
// nickname field, compared with a golden PNG at 960 x 540.
#include <gtest/gtest.h>

#include "engine/Input.h"
#include "foundation/ui/PopupManager2.h"
#include "hub/popupscene/HubPopupPicture.h"
#include "hub/profile/ProfileBuilder.h"
#include "support/GoldenImage.h"

namespace {

using Kind = Runtime::InputEvent::Kind;

// A fixed name and portrait, set before the popup is built, so that the picture does not depend on
// a generated name.
HubPopupTest::SceneOptions NewPlayer() {
    HubPopupTest::SceneOptions o;
    o.prepareSave = [](Data::UserData& u) {
        u.userName.val = "User_204816";
        u.portraitIndex.val = 2;
    };
    return o;
}

struct Drawn : HubPopupTest::DrawnPopupScene {
    Drawn()
        : DrawnPopupScene([](Runtime::World& w,
                             Runtime::Transform& root) { Velk::Popup::BuildProfileEditPopup(w, root); },
                          NewPlayer()) {}
    // Steps after each event, so the field handles every stage of the composition in a frame of
    // its own.
    void Type(Kind kind, const std::string& text, int cursor = 0) {
        s.w.Input().Queue(Runtime::InputEvent::Text(kind, text, cursor));
        s.h.Step();
    }
};

TEST(ProfilePictures, ANewProfileWhileASyllableIsBeingComposed) {
    Drawn d;
    auto* popup = ZIDer::Popup::PopupManager2::Instance()->ShowPopup<Velk::Popup::ProfileEditPopup>(0.0f);
    popup->SetNewUserPopup(true);
    popup->SetTitle("프로필 입력");
    popup->SetDescType(Velk::Popup::DescType::Normal);
    popup->SetBackendEnable(Zanpo::ServerResponse::Fail);
    ASSERT_TRUE(d.s.h.StepUntil([&] { return popup->IsShown; }, 128));
    ASSERT_TRUE(d.s.h.Tap("PopupCanvas/PopupRoot/ProfileEditPopup/Popup/NicknameInput"));
    d.Type(Kind::TextInput, "고스톱");
    // Each editing event replaces the composition before it, so ㅇ, 와 and 왕 are stages of one
    // syllable. The three syllables before were committed by the text event.
    d.Type(Kind::TextEditing, "ㅇ", 1);
    d.Type(Kind::TextEditing, "와", 1);
    d.Type(Kind::TextEditing, "왕", 1);
    // The virtual clock puts the capture at the same moment in every run, so anything that moves
    // on the popup is drawn alike.
    d.s.h.StepSeconds(0.25);
    // Committed and composed text are kept apart. Checking both first tells a wrong state from a
    // wrong drawing.
    EXPECT_EQ(popup->nicknameInput->text(), "고스톱");
    EXPECT_EQ(popup->nicknameInput->compositionString(), "왕");
    EXPECT_TRUE(
        ZanpoTest::MatchesGoldenImage("tests/hub/profile/golden/profile_composing.png", d.view->Capture()));
}

}  // namespace
