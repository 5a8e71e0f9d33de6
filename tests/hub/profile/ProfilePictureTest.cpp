// The profile popup of a new player drawn by the engine (software renderer, Nanum fonts) while a Korean
// syllable is being composed in the nickname field, compared with a golden PNG at 960 x 540.
#include <gtest/gtest.h>

#include <memory>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Input.h"
#include "engine/sdl/FontLibrary.h"
#include "engine/sdl/OffscreenView.h"
#include "foundation/ui/PopupManager2.h"
#include "hub/popupscene/HubPopupScene.h"
#include "hub/profile/ProfileBuilder.h"
#include "support/GoldenImage.h"

namespace {

using Kind = Runtime::InputEvent::Kind;

constexpr Runtime::Color kGround{46 / 255.0f, 112 / 255.0f, 70 / 255.0f, 1.0f};

struct Drawn {
    Runtime::Sdl::ScopedFontMetrics fonts;
    Runtime::Sdl::OffscreenView* view = nullptr;
    HubPopupTest::HubPopupScene s;

    static HubPopupTest::SceneOptions Options(Drawn* self) {
        HubPopupTest::SceneOptions o;
        o.screen = {960, 540};
        o.beforeBuild = [self](Runtime::World& w) -> std::shared_ptr<void> {
            auto v = std::make_shared<Runtime::Sdl::OffscreenView>(w);
            self->view = v.get();
            Runtime::GameObject& ground = w.CreateUiObject("Ground");
            ground.AddComponent<Runtime::Canvas>();
            ground.AddComponent<Runtime::CanvasScaler>();
            ground.AddComponent<Runtime::Image>().SetColor(kGround);
            return v;
        };
        o.prepareSave = [](Data::UserData& u) {
            u.userName.val = "User_204816";
            u.portraitIndex.val = 2;
        };
        return o;
    }
    Drawn()
        : s([](Runtime::World& w, Runtime::Transform& root) { Velk::Popup::BuildProfileEditPopup(w, root); },
            Options(this)) {}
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
    d.Type(Kind::TextEditing, "ㅇ", 1);
    d.Type(Kind::TextEditing, "와", 1);
    d.Type(Kind::TextEditing, "왕", 1);
    d.s.h.StepSeconds(0.25);
    EXPECT_EQ(popup->nicknameInput->text(), "고스톱");
    EXPECT_EQ(popup->nicknameInput->compositionString(), "왕");
    EXPECT_TRUE(
        ZanpoTest::MatchesGoldenImage("tests/hub/profile/golden/profile_composing.png", d.view->Capture()));
}

}  // namespace
