// The profile popup through its own field and buttons: a new profile typed with the Korean IME, hostile
// entries refused before anything is kept, the backend's nickname check (scripted), and the hub's
// profile, where only the portrait changes.
#include <gtest/gtest.h>

#include <algorithm>

#include "ProfileTestScene.h"
#include "engine/Input.h"
#include "foundation/ui/PopupManager2.h"
#include "hub/popupscene/HubPopupScene.h"
#include "platform/backend/FakeGameBackend.h"
#include "records/ZanpoGlobalValue.h"

namespace {

using Platform::BackendResult;
using Platform::FakeGameBackend;
using Velk::Popup::ProfileEditPopup;
using Kind = Runtime::InputEvent::Kind;

// "User_" and six digits, the form of a generated nickname.
bool IsGeneratedName(const std::string& name) {
    // Five characters of prefix and six digits make 11, as in "User_204816". The length is tested
    // first, so begin() + 5 is within the string when the digits are looked at.
    return name.size() == 11 && name.starts_with("User_") &&
           std::all_of(name.begin() + 5, name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

struct ProfileScene : ProfileTest::ProfileScene {
    ProfileEditPopup& popup() { return *popups.profileEdit; }
    // The start-up scene's new profile, shown.
    void ShowNewProfile(Zanpo::ServerResponse backend, bool isGuest = false) {
        // The flag is global and an earlier test may have left it set, which would make the later
        // checks on it meaningless.
        Zanpo::ZanpoGlobalValue::isDoneNicknameChecking = false;
        auto* p = ZIDer::Popup::PopupManager2::Instance()->ShowPopup<ProfileEditPopup>(0.0f);
        p->SetNewUserPopup(true);
        p->SetTitle("프로필 입력");
        p->SetDescType(Velk::Popup::DescType::Normal);
        p->SetBackendEnable(backend);
        p->SetIsGuest(isGuest);
        // A failed ASSERT returns from this helper alone, and the calling test goes on. The helper
        // must return void for the macro to compile.
        ASSERT_TRUE(h.StepUntil([&] { return p->IsShown; }, 128));
    }
    void Type(Kind kind, const std::string& text, int cursor = 0) {
        w.Input().Queue(Runtime::InputEvent::Text(kind, text, cursor));
        h.Step();
    }
    bool Tap(const std::string& path) {
        return h.Tap("PopupCanvas/PopupRoot/ProfileEditPopup/Popup/" + path);
    }
    // A toast that is missing counts as not showing. While fading, it counts as visible down to
    // half its opacity.
    bool ToastShows() const {
        const auto* toast = popups.profileEdit->nicknameCheckToast.Get();
        return toast != nullptr && toast->alpha() > 0.5f;
    }
};

// Types 한글 the way an input method does: stages of a syllable as editing events, then the finished
// one as text. The confirmed name must hold both syllables once and none of the stages.
TEST(ProfilePopup, ANewProfileTypedWithTheImeKeepsTheComposedName) {
    ProfileScene s;
    s.ShowNewProfile(Zanpo::ServerResponse::Fail);
    // The offered name is a generated one; the field starts empty and can be typed into.
    EXPECT_TRUE(IsGeneratedName(s.popup().PlaceholderUserName()));
    ASSERT_TRUE(s.Tap("NicknameInput"));
    for (const char* step : {"ㅎ", "하", "한"}) {
        s.Type(Kind::TextEditing, step, 1);
    }
    s.Type(Kind::TextInput, "한");
    s.Type(Kind::TextEditing, "ㄱ", 1);
    // The second syllable is complete on screen but not committed, so the field's text must still
    // be the first one alone.
    s.Type(Kind::TextEditing, "글", 1);
    EXPECT_EQ(s.popup().nicknameInput->text(), "한") << "a syllable being composed is not yet typed";
    s.Type(Kind::TextInput, "글");
    // An empty composition closes the input method's work before the button is touched.
    s.Type(Kind::TextEditing, "", 0);
    ASSERT_TRUE(s.Tap("ConfirmButton"));  // the touch ends the edit; confirming keeps the filtered name
    ASSERT_TRUE(s.h.StepUntil([&] { return !s.Showing("ProfileEditPopup"); }, 64));
    EXPECT_EQ(s.user->userName.val, "한글");
    EXPECT_TRUE(Zanpo::ZanpoGlobalValue::isDoneNicknameChecking);
}

// Each entry must be refused twice, at the end of the edit and again at confirm, with the record,
// the stored text and the flag left as they were.
TEST(ProfilePopup, HostileEntriesGetTheMessageAndNeverReachTheRecord) {
    struct Entry {
        const char* why;
        std::string text;
    };
    const Entry entries[] = {
        {"quotes", "김'철\"수"},    {"SQL metacharacters", "x';DROP TABLE accounts;--"},
        {"an emoji", "철수😀"},      {"control characters", std::string("a\x1b[31mb")},
        {"broken UTF-8", "ab\xFF"},
    };
    for (const Entry& e : entries) {
        ProfileScene s;
        s.ShowNewProfile(Zanpo::ServerResponse::Fail);
        // Taken once the popup is up, so that whatever showing it did to the record is part of the
        // starting point.
        const std::string offered = s.user->userName.val;
        const std::string stored = s.store->GetString("UserData");
        // The handler is called directly, so the bytes reach the filter unchanged, broken UTF-8
        // included.
        s.popup().OnEditEndNicknameInput(e.text);  // the field's end-of-edit event
        EXPECT_TRUE(s.popup().IsError()) << e.why;
        EXPECT_EQ(s.popup().errorToastText->text(), ProfileEditPopup::kDefaultErrorText) << e.why;
        // Looks for the quotes, the escape character and the stray byte. The semicolon is not in
        // the list because the filter allows it.
        EXPECT_EQ(s.popup().nicknameInput->text().find_first_of("'\"\x1b\xFF"), std::string::npos) << e.why;
        // The first toast must be gone before confirm is pressed, or the check below could not
        // tell the two apart.
        s.h.StepSeconds(2.0);
        EXPECT_FALSE(s.ToastShows()) << e.why << ": the toast fades after its second";
        ASSERT_TRUE(s.Tap("ConfirmButton"));
        s.h.Step();
        EXPECT_TRUE(s.ToastShows()) << e.why << ": confirm shows the toast again";
        EXPECT_TRUE(s.Showing("ProfileEditPopup")) << e.why << ": confirm refuses";
        EXPECT_EQ(s.user->userName.val, offered) << e.why;
        // The stored text is compared as well as the held record, so a write that leaves the name
        // alone would also be noticed.
        EXPECT_EQ(s.store->GetString("UserData"), stored) << e.why;
        EXPECT_FALSE(Zanpo::ZanpoGlobalValue::isDoneNicknameChecking) << e.why;
    }
}

// Shortening or dropping an entry is not an error: no message is raised, and confirm accepts what
// the filter left.
TEST(ProfilePopup, SpacesOnlyOrOverTheLimitKeepTheRulesName) {
    struct Entry {
        const char* why;
        std::string typed;
        std::string kept;  // "" for the offered name
    };
    const Entry entries[] = {
        {"only spaces: the offered name", "    ", ""},
        {"seven syllables: the first six", "가나다라마바사", "가나다라마바"},
        {"fifteen letters: the first twelve", "abcdefghijklmno", "abcdefghijkl"},
    };
    for (const Entry& e : entries) {
        ProfileScene s;
        s.ShowNewProfile(Zanpo::ServerResponse::Fail);
        // Read before the edit, as this is the name expected when nothing usable was typed.
        const std::string offered = s.popup().PlaceholderUserName();
        s.popup().OnEditEndNicknameInput(e.typed);
        EXPECT_FALSE(s.popup().IsError()) << e.why;
        ASSERT_TRUE(s.Tap("ConfirmButton"));
        // An empty kept stands for the offered name. The record is read right after the tap, so
        // the name must be stored by then.
        EXPECT_EQ(s.user->userName.val, e.kept.empty() ? offered : e.kept) << e.why;
    }
}

// The backend first refuses the name as taken and then accepts another. Between the two the popup
// stays open with a newly generated name and the refused one must not reach the record.
TEST(ProfilePopup, ATakenNicknameOffersAFreshNameAndTheNextTryGoesThrough) {
    FakeGameBackend backend;
    // The backend is declared before the scene and is therefore destroyed after it, so it is there
    // for as long as the popup may call it.
    Platform::ScopedService<Platform::IGameBackend> use{backend};
    // The answers are used in the order they are scripted: 409 for the first check, 204 for the
    // second.
    backend.Script(FakeGameBackend::Op::UpdateNickname,
                   BackendResult::Failure("409", "DuplicatedParameterException", ""));
    backend.Script(FakeGameBackend::Op::UpdateNickname, BackendResult::Success("204"));
    ProfileScene s;
    s.ShowNewProfile(Zanpo::ServerResponse::Success, /*isGuest=*/true);
    s.popup().OnEditEndNicknameInput("고스톱왕");
    ASSERT_TRUE(s.Tap("ConfirmButton"));
    // The result of the tap is left unchecked, as what matters is the number of backend calls
    // counted below.
    s.Tap("ConfirmButton");  // a second press while the check runs starts no second check
    ASSERT_TRUE(s.h.StepUntil([&] { return !s.popup().IsCheckingNickname(); }, 32));
    EXPECT_EQ(backend.CountCalls(FakeGameBackend::Op::UpdateNickname), 1);
    EXPECT_EQ(s.popup().errorToastText->text(), ProfileEditPopup::kDuplicatedText);
    EXPECT_TRUE(IsGeneratedName(s.popup().WillSaveNickname()));
    EXPECT_TRUE(s.Showing("ProfileEditPopup"));
    EXPECT_NE(s.user->userName.val, "고스톱왕");

    s.popup().OnEditEndNicknameInput("고스톱여왕");
    ASSERT_TRUE(s.Tap("ConfirmButton"));
    ASSERT_TRUE(s.h.StepUntil([&] { return !s.Showing("ProfileEditPopup"); }, 64));
    // The second request must carry the new entry, not the generated name that was offered in
    // between.
    EXPECT_EQ(backend.Calls().back().args, (std::vector<std::string>{"고스톱여왕"}));
    EXPECT_EQ(s.user->userName.val, "고스톱여왕");
    EXPECT_TRUE(Zanpo::ZanpoGlobalValue::isDoneNicknameChecking) << "a guest has no referrer step";
}

// Without the new-user setup the popup opens as the hub's profile: the name is shown but cannot be
// edited, and a portrait is stored as soon as it is tapped.
TEST(ProfilePopup, TheHubsProfileTakesNoTypingAndSavesAChosenPortraitAtOnce) {
    ProfileScene s;
    // Name and portrait are set before the popup is shown, so the name in the placeholder and the
    // marked portrait must come from the record.
    s.user->userName.val = "김철수";
    s.user->portraitIndex.val = 1;
    ASSERT_TRUE(s.ShowAndWait("ProfileEditPopup"));
    EXPECT_FALSE(s.popup().nicknameInput->IsInteractable());
    EXPECT_FALSE(s.popup().editIcon->activeSelf());
    EXPECT_EQ(s.popup().placeholderText->text(), "김철수");

    ASSERT_TRUE(s.Tap("PortraitFrame"));
    s.h.StepSeconds(0.4);
    ASSERT_TRUE(s.popup().portraitBubble->IsShowing);
    const auto& buttons = s.popup().portraitBubble->Buttons();
    ASSERT_EQ(buttons.size(), 8u);
    // Portrait index 1 is the second button. The mark must move to the first one after the tap.
    EXPECT_TRUE(buttons[1]->selectedImage->gameObject().activeSelf());
    // The path carries no index and finds the first of the buttons with this name, portrait 0.
    ASSERT_TRUE(s.Tap("PortraitBubble/PortraitButton"));  // the first portrait
    // Read back from the store before confirm is pressed, so the tap itself must have saved.
    EXPECT_EQ(s.Saved().portraitIndex.val, 0) << "saved at once";
    EXPECT_FALSE(s.popup().portraitBubble->IsShowing);
    EXPECT_TRUE(buttons[0]->selectedImage->gameObject().activeSelf());
    EXPECT_FALSE(buttons[1]->selectedImage->gameObject().activeSelf());

    // Confirm has to close the popup without changing the name, although the field itself holds no
    // typed text.
    s.popup().OnPressedConfirmButton();
    ASSERT_TRUE(s.h.StepUntil([&] { return !s.Showing("ProfileEditPopup"); }, 64));
    EXPECT_EQ(s.user->userName.val, "김철수");
}

// A new player has to finish the profile, so back must not dismiss it. The half second gives a
// wrongly started closing time to show.
TEST(ProfilePopup, ANewProfileIgnoresTheBackKey) {
    ProfileScene s;
    s.ShowNewProfile(Zanpo::ServerResponse::Fail);
    s.PressBack();
    s.h.StepSeconds(0.5);
    EXPECT_TRUE(s.Showing("ProfileEditPopup"));
}

}  // namespace
